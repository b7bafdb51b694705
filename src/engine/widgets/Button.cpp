/*
 * Gives a button its feedback and its clicks. A press recolours the target widget and starts a
 * scale dip that Update plays on real time; a click plays the sound and then raises onClick. Awake
 * has to run first, because it resolves the target and adds the collider if there is none. The
 * enabled state lives in the collider alone, so the colour choices ask it instead of a copy.
 */
#include "engine/widgets/Button.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetCollider.h"

namespace engine {

namespace {
// Seconds for a full dip or a full return: a frame of 0.02 s moves dip_ by 0.25, so either takes
// four frames.
constexpr float kDipSeconds = 0.08f;

// A static inside a function is built at the first call, so a player can be installed before this
// file's own globals exist.
Button::ClickSoundPlayer& SoundPlayer() {
    static Button::ClickSoundPlayer player;
    return player;
}
}  // namespace

void Button::SetClickSoundPlayer(ClickSoundPlayer player) { SoundPlayer() = std::move(player); }

BoxCollider* Button::collider() const { return gameObject().GetComponent<BoxCollider>(); }

Widget* Button::target() const {
    GameObject* t = target_.Get();
    return t ? t->GetComponent<Widget>() : nullptr;
}

// A button without a BoxCollider counts as disabled.
bool Button::isEnabled() const {
    BoxCollider* box = collider();
    return box && box->enabled();
}

void Button::SetIsEnabled(bool enabled) {
    if (BoxCollider* box = collider()) box->SetEnabled(enabled);
    // Dropping the press here lets Update ease the scale back, and the release that follows
    // changes nothing, so the disabled colour stays.
    if (!enabled) pressed_ = false;
    ShowColor(enabled ? defaultColor_ : disabledColor_);
}

void Button::SetNormalSprite(std::string name) {
    normalSprite_ = std::move(name);
    if (auto* sprite = dynamic_cast<SpriteWidget*>(target())) sprite->SetSpriteName(normalSprite_);
}

void Button::SetDefaultColor(Color color) {
    defaultColor_ = color;
    hasDefaultColor_ = true;
    if (!pressed_ && isEnabled()) ShowColor(color);
}

void Button::ShowColor(Color color) {
    if (Widget* w = target()) w->SetColor(color);
}

void Button::Awake() {
    GameObject& self = gameObject();
    self.SetLayer(Layer::UI);
    Transform* path = targetPath_.empty() ? nullptr : self.transform().Find(targetPath_);
    GameObject* t = path ? &path->gameObject() : nullptr;
    if (!t) {
        Widget* w = self.GetComponent<Widget>();
        if (!w) w = self.GetComponentInChildren<Widget>(true);
        t = w ? &w->gameObject() : nullptr;
    }
    target_ = t ? t->handle() : ObjectHandle{};
    Widget* widget = target();
    // Has to come before SetIsEnabled(false) below, which tints the widget: read later, the
    // disabled colour would become the colour at rest.
    if (!hasDefaultColor_ && widget) defaultColor_ = widget->color();
    if (BoxCollider* added = AddBoxIfMissing(self)) {
        autoCollider_ = added;
        FitCollider();
    }
    if (!normalSprite_.empty()) SetNormalSprite(normalSprite_);
    if (!startEnabled_) SetIsEnabled(false);
}

void Button::FitCollider() {
    BoxCollider* box = autoCollider_;
    if (!box) return;
    // The area of the button's own widget, or of its target below it when it has none.
    Widget* area = gameObject().GetComponent<Widget>();
    if (!area) area = target();
    if (!area) return;
    if (&area->gameObject() == &gameObject()) {
        FitBoxToWidget(*box, *area);
        return;
    }
    // Going through world space takes in the child's offset and scale: corners at x -10 and 30
    // give centre 10 and width 40.
    Vector3 a = transform().InverseTransformPoint(area->transform().TransformPoint(area->localMin()));
    Vector3 b = transform().InverseTransformPoint(area->transform().TransformPoint(area->localMax()));
    box->SetCenter((a.XY() + b.XY()) * 0.5f);
    box->SetSize({std::fabs(b.x - a.x), std::fabs(b.y - a.y)});
}

void Button::OnPointerPress(bool pressed) {
    // A release passes even when the button is disabled.
    if (pressed == pressed_ || (pressed && !isEnabled())) return;
    pressed_ = pressed;
    if (pressed) {
        restScale_ = transform().localScale();
        dip_ = 0.0f;
    }
    // The collider may have been switched off directly during the press, so a release asks it
    // again.
    ShowColor(pressed ? pressedColor_ : (isEnabled() ? defaultColor_ : disabledColor_));
}

void Button::OnPointerClick() {
    if (!isEnabled()) return;
    if (clickSoundOn_ && SoundPlayer()) SoundPlayer()(clickSound_);
    onClick.Invoke();
}

void Button::Update() {
    FitCollider();
    // At rest the scale is left alone, so other code may animate it; during a dip it is
    // overwritten each frame.
    if (!pressed_ && dip_ <= 0.0f) return;
    float step = Time::unscaledDeltaTime() / kDipSeconds;
    dip_ = pressed_ ? std::min(1.0f, dip_ + step) : std::max(0.0f, dip_ - step);
    // With pressedScale_ 0.95, a dip_ of 0.5 gives 0.975, and 0 gives back exactly restScale_.
    float k = 1.0f + (pressedScale_ - 1.0f) * dip_;
    transform().SetLocalScale(restScale_ * k);
}

void Button::OnDisable() {
    if (pressed_ || dip_ > 0.0f) transform().SetLocalScale(restScale_);
    pressed_ = false;
    dip_ = 0.0f;
}

void Button::Read(FieldReader& fields) {
    fields.Read("normalSprite", ASSET_KIND::SPRITE, normalSprite_);
    if (fields.Read("defaultColor", defaultColor_)) hasDefaultColor_ = true;
    fields.Read("pressedColor", pressedColor_);
    fields.Read("disabledColor", disabledColor_);
    fields.Read("pressedScale", pressedScale_);
    fields.Read("tweenTarget", targetPath_);
    fields.Read("isEnabled", startEnabled_);
    fields.Read("clickSound", clickSound_);
    fields.Read("clickSoundOn", clickSoundOn_);
}

}  // namespace engine
