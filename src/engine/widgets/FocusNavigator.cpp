/*
 * Lets keys and a controller work the buttons of one open form at a time. Tick drives it all: it
 * collects the scope's buttons, keeps the focus on one of them, moves it on a direction, turns the
 * confirm key into press, release and click calls, and last of all places the ring. The other
 * methods lean on what was stored just before: ScreenRect needs camera_, while Move and
 * FirstFocusable read buttons_, so Tick or Offers must fill both first. Objects are held across
 * frames as handles, which are looked up again at each use.
 */
#include "engine/widgets/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawGroup.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/PointerHandler.h"
#include "engine/widgets/PointerRouter.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/UIPanel.h"
#include "engine/widgets/UIRoot.h"

namespace engine {

namespace {
// Indexed by the numbers DirectionDown returns: 0 up, 1 down, 2 left, 3 right, with y pointing up.
// Move relies on these being unit vectors.
constexpr Vector2 kDirections[4] = {{0.0f, 1.0f}, {0.0f, -1.0f}, {-1.0f, 0.0f}, {1.0f, 0.0f}};

// The point lies inside what every clipping panel above the object lets through.
bool Unclipped(const GameObject& object, Vector3 world) {
    // Each clip rectangle is tested in its own object's local space, so moved or scaled panels
    // need no special care. Objects without an enabled, clipping group are passed over, and one
    // failed test is enough to reject the point.
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const DrawGroup* group = t->gameObject().GetComponent<DrawGroup>();
        Vector2 center, size;
        if (!group || !group->enabled() || !group->LocalClip(center, size)) continue;
        Vector2 local = t->InverseTransformPoint(world).XY() - center;
        if (std::fabs(local.x) > size.x * 0.5f || std::fabs(local.y) > size.y * 0.5f) return false;
    }
    return true;
}
// The scope itself counts as within, and a null object, such as a hit test that found nothing,
// gives false.
bool Within(const GameObject* object, const GameObject& scope) {
    for (; object; object = object->parent())
        if (object == &scope) return true;
    return false;
}
}  // namespace

FocusNavigator& FocusNavigator::Instance() {
    static FocusNavigator navigator;
    return navigator;
}

void FocusNavigator::SetRingSprite(std::string_view sprite, float border) {
    // Calling this again with the same look keeps the existing ring. A changed look destroys it,
    // and PlaceRing builds a new one when it next has something to show.
    if (sprite == ringSpriteName_ && border == ringBorder_) return;
    ringSpriteName_ = sprite;
    ringBorder_ = border;
    if (GameObject* ring = ring_.Get()) engine::Destroy(ring);
    ring_ = {};
    ringSprite_ = nullptr;
}

// world_ and lastFrame_ keep their values, so a Tick of the same world later in this frame still
// returns at once.
void FocusNavigator::Reset() {
    if (GameObject* ring = ring_.Get()) engine::Destroy(ring);
    ring_ = scope_ = focus_ = pressed_ = {};
    ringSprite_ = nullptr;
    scopeOpen_ = false;
    keysInUse_ = false;
    stickArmed_ = true;
    camera_ = nullptr;
}

// A direction counts as acting even when the focus did not move, and so do the press and the
// release of the confirm key.
bool FocusNavigator::actedThisFrame() const { return actedFrame_ == Time::frameCount(); }

bool FocusNavigator::ringShown() const {
    const GameObject* ring = ring_.Get();
    return ring && ring->activeSelf();
}

int FocusNavigator::DirectionDown() {
    using K = Key;
    using P = PadButton;
    if (Input::GetKeyDown(K::UP) || Input::GetKeyDown(K::W) || Input::GetPadButtonDown(P::DPAD_UP)) return 0;
    if (Input::GetKeyDown(K::DOWN) || Input::GetKeyDown(K::S) || Input::GetPadButtonDown(P::DPAD_DOWN)) return 1;
    if (Input::GetKeyDown(K::LEFT) || Input::GetKeyDown(K::A) || Input::GetPadButtonDown(P::DPAD_LEFT)) return 2;
    if (Input::GetKeyDown(K::RIGHT) || Input::GetKeyDown(K::D) || Input::GetPadButtonDown(P::DPAD_RIGHT)) return 3;
    Vector2 stick{Input::GetPadAxis(PadAxis::LEFT_X), Input::GetPadAxis(PadAxis::LEFT_Y)};
    float reach = std::max(std::fabs(stick.x), std::fabs(stick.y));
    // One flick gives one step: the stick must fall back below kStickRest before it can reach
    // kStickFlick to any effect again. Holding it over therefore does not repeat.
    if (reach < kStickRest) stickArmed_ = true;
    if (!stickArmed_ || !(reach >= kStickFlick)) return -1;
    stickArmed_ = false;
    // The larger part of the tilt decides, and a tie goes to the vertical: equally far up and
    // right is 0, up.
    if (std::fabs(stick.y) >= std::fabs(stick.x)) return stick.y > 0.0f ? 0 : 1;
    return stick.x < 0.0f ? 2 : 3;
}

// With both the key and the pad button down, the press lasts until both are up.
bool FocusNavigator::ConfirmHeld() const { return Input::GetKey(Key::ENTER) || Input::GetPadButton(PadButton::A); }

bool FocusNavigator::ScreenRect(const Button& button, Vector2& min, Vector2& max) const {
    const GameObject& object = button.gameObject();
    const auto* box = object.GetComponent<BoxCollider>();
    // Besides the component flags, the collider's own flag must be on, since that is what a
    // disabled button switches off.
    if (!camera_ || !box || !button.isActiveAndEnabled() || !box->enabled() || !object.activeInHierarchy()) return false;
    const Transform& t = object.transform();
    Vector2 half = box->size() * 0.5f;
    Vector3 a = camera_->WorldToScreenPoint(t.TransformPoint(Vector3{box->center().x - half.x, box->center().y - half.y, 0.0f}));
    Vector3 b = camera_->WorldToScreenPoint(t.TransformPoint(Vector3{box->center().x + half.x, box->center().y + half.y, 0.0f}));
    // Two opposite corners are projected, and sorting them keeps min below max when a negative
    // scale or a turn swaps them.
    min = {std::min(a.x, b.x), std::min(a.y, b.y)};
    max = {std::max(a.x, b.x), std::max(a.y, b.y)};
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Both sides must reach the screen's size: on a 1280 x 720 screen a 1280 x 80 bar stays
    // focusable, a 1280 x 720 collider does not.
    if (max.x - min.x >= w && max.y - min.y >= h) return false;  // a mask over everything
    if (object.GetComponentInParent<ScrollView>()) return true;  // scrolled into view when it takes the focus
    Vector2 mid = (min + max) * 0.5f;
    if (mid.x < 0.0f || mid.y < 0.0f || mid.x > w || mid.y > h) return false;
    return Unclipped(object, t.TransformPoint(Vector3{box->center().x, box->center().y, 0.0f}));
}

bool FocusNavigator::Focusable(const GameObject* object) const {
    const Button* button = object ? object->GetComponent<Button>() : nullptr;
    Vector2 min, max;
    return button && ScreenRect(*button, min, max);
}

// Replaces camera_ and buttons_ but leaves the focus alone; Tick sets both afresh before it uses
// them for an open scope.
bool FocusNavigator::Offers(GameObject& scope, Camera* camera) {
    camera_ = camera;
    Gather(scope);
    return FirstFocusable() != nullptr;
}

bool FocusNavigator::Uncovered(World& world, GameObject& scope) const {
    const GameObject* focus = focus_.Get();
    const Button* button = focus ? focus->GetComponent<Button>() : nullptr;
    Vector2 min, max;
    if (!button || !ScreenRect(*button, min, max)) return false;
    // Only the centre of the button is probed. A hit on any object of the scope counts as
    // uncovered, not just one on the button itself.
    return Within(PointerRouter::Instance().HitTest(world, (min + max) * 0.5f), scope);
}

void FocusNavigator::Gather(GameObject& scope) {
    // These are plain pointers, so they are collected anew on each Tick with an open scope rather
    // than trusted across frames.
    buttons_.clear();
    scope.GetComponentsInChildren(buttons_);
}

ObjectHandle FocusNavigator::StartOf(GameObject* start) const {
    // The main action holds the focus even while it cannot take a press yet (a form zooming in).
    GameObject* first = start && start->activeInHierarchy() && start->GetComponent<Button>() ? start : FirstFocusable();
    return first ? first->handle() : ObjectHandle{};
}

GameObject* FocusNavigator::FirstFocusable() const {
    // The order of buttons_ decides, not the place on screen.
    for (Button* b : buttons_)
        if (Focusable(&b->gameObject())) return &b->gameObject();
    return nullptr;
}

void FocusNavigator::Move(int direction) {
    GameObject* from = focus_.Get();
    const Button* own = from ? from->GetComponent<Button>() : nullptr;
    Vector2 min, max;
    if (!own || !ScreenRect(*own, min, max)) return;
    // The centre is taken here because the loop below reuses min and max for the candidates.
    const Vector2 at = (min + max) * 0.5f, d = kDirections[direction];
    GameObject* best = nullptr;
    float bestScore = 0.0f;
    for (Button* b : buttons_) {
        if (&b->gameObject() == from || !ScreenRect(*b, min, max)) continue;
        Vector2 v = (min + max) * 0.5f - at;
        float along = Vector2::Dot(v, d);
        if (along < 1.0f) continue;  // not in that direction
        // Nearest along the direction, and strongly preferring buttons in line with the focus.
        float across = std::fabs(v.x * d.y - v.y * d.x);
        // From (100, 100) going right, a button at (300, 100) scores 200 + 0 = 200 and one at
        // (200, 180) scores 100 + 2 * 80 = 260, so the first wins although it is farther away. On
        // equal scores the earlier button stays.
        float score = along + 2.0f * across;
        if (!best || score < bestScore) best = &b->gameObject(), bestScore = score;
    }
    // Nothing lies that way: the focus stays put and does not wrap round.
    if (!best) return;
    focus_ = best->handle();
    ScrollIntoView(*best);
}

void FocusNavigator::ScrollIntoView(GameObject& object) {
    ScrollView* scroll = object.GetComponentInParent<ScrollView>();
    UIPanel* panel = scroll ? scroll->panel() : nullptr;
    const auto* box = object.GetComponent<BoxCollider>();
    Vector2 center, size;
    if (!panel || !box || !panel->LocalClip(center, size)) return;
    // The button's box and the scroll view's window, both in the scroll view's own units.
    const Transform& t = object.transform();
    const Transform& view = scroll->transform();
    Vector2 half = box->size() * 0.5f;
    Vector3 a = view.InverseTransformPoint(t.TransformPoint(Vector3{box->center().x - half.x, box->center().y - half.y, 0.0f}));
    Vector3 b = view.InverseTransformPoint(t.TransformPoint(Vector3{box->center().x + half.x, box->center().y + half.y, 0.0f}));
    // The offset that brings a span into the window along one axis. With a window of -100..100, a
    // span of 90..130 gives -30 and one of -130..-90 gives 30; a span already inside gives 0.
    auto shift = [](float low, float high, float windowLow, float windowHigh) {
        if (high - low > windowHigh - windowLow) return 0.0f;  // larger than the window: leave it
        if (low < windowLow) return windowLow - low;          // the content moves up (or right) to show it
        if (high > windowHigh) return windowHigh - high;
        return 0.0f;
    };
    const float margin = 2.0f * kRingMargin;  // room for the ring
    Vector2 move{shift(std::min(a.x, b.x), std::max(a.x, b.x), center.x - size.x * 0.5f + margin, center.x + size.x * 0.5f - margin),
                 shift(std::min(a.y, b.y), std::max(a.y, b.y), center.y - size.y * 0.5f + margin, center.y + size.y * 0.5f - margin)};
    if (move.x != 0.0f || move.y != 0.0f) scroll->MoveRelative(move);
}

template <typename F>
void FocusNavigator::Send(GameObject& object, F&& call) {
    // Handlers are collected before the first call, so one that adds a component to the object
    // does not disturb the walk over components(). The cast goes sideways, from Component to a
    // separate base class, hence dynamic_cast.
    handlers_.clear();
    for (const auto& c : object.components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled()) handlers_.push_back(h);
    for (PointerHandler* h : handlers_) call(*h);
}

void FocusNavigator::Confirm() {
    const bool down = Input::GetKeyDown(Key::ENTER) || Input::GetPadButtonDown(PadButton::A);
    if (down && !pressed_ && Focusable(focus_.Get())) {
        // Remembers which button was pressed, as the focus may move on before the key is released.
        pressed_ = focus_;
        Send(*focus_.Get(), [](PointerHandler& h) { h.OnPointerPress(true); });
        actedFrame_ = Time::frameCount();
        return;
    }
    GameObject* pressed = pressed_.Get();
    if (!pressed || ConfirmHeld()) return;
    // Cleared before the handlers run, so they already find the press over.
    pressed_ = {};
    actedFrame_ = Time::frameCount();
    Send(*pressed, [](PointerHandler& h) { h.OnPointerPress(false); });
    // The click comes after the release, and only if the focus is still on the pressed button and
    // the release left it active. Moving away while holding the key thus cancels the click.
    if (pressed == focus_.Get() && pressed->activeInHierarchy()) Send(*pressed, [](PointerHandler& h) { h.OnPointerClick(); });
}

void FocusNavigator::PlaceRing(GameObject* scope) {
    GameObject* ring = ring_.Get();
    GameObject* focus = focus_.Get();
    const Button* button = focus ? focus->GetComponent<Button>() : nullptr;
    Vector2 min, max;
    const bool show = keysInUse_ && scope && uncovered_ && button && !ringSpriteName_.empty() && ScreenRect(*button, min, max);
    UIRoot* root = show ? UIRoot::Find(*scope) : nullptr;
    // The button's collider corners in the root's units, so the ring follows a zoom or a slide.
    Vector3 a, b;
    if (root) {
        const auto* box = focus->GetComponent<BoxCollider>();
        const Transform& t = focus->transform();
        Vector2 half = box->size() * 0.5f;
        a = root->transform().InverseTransformPoint(t.TransformPoint(Vector3{box->center().x - half.x, box->center().y - half.y, 0.0f}));
        b = root->transform().InverseTransformPoint(t.TransformPoint(Vector3{box->center().x + half.x, box->center().y + half.y, 0.0f}));
    }
    // The margin is added on both sides of each axis, so the ring stands off the button evenly.
    const Vector2 size{std::fabs(b.x - a.x) + 2.0f * kRingMargin, std::fabs(b.y - a.y) + 2.0f * kRingMargin};
    // A button still popping in gets its ring once the ring's corners fit round it: a ring round a
    // dot would hang alone where the button is about to be.
    if (!root || std::min(size.x, size.y) < 2.0f * ringBorder_) {
        if (ring) ring->SetActive(false);
        return;
    }
    // The ring is a child of the root its position is measured in, so a scope under another root
    // needs a new one. ringSprite_ belongs to that ring and is replaced together with ring_.
    if (!ring || &ring->transform().parent()->gameObject() != &root->gameObject()) {
        if (ring) engine::Destroy(ring);
        ring = scope->world().CreateObject("FocusRing", &root->gameObject());
        ring->SetLayer(Layer::UI);
        ring->AddComponent<UIPanel>()->SetDepth(kRingDepth);
        GameObject* sprite = scope->world().CreateObject("Ring", ring);
        sprite->SetLayer(Layer::UI);
        ringSprite_ = sprite->AddComponent<SpriteWidget>();
        ringSprite_->SetSpriteName(ringSpriteName_);
        ringSprite_->SetType(SpriteWidget::Type::SLICED);
        ringSprite_->SetBorder({ringBorder_, ringBorder_, ringBorder_, ringBorder_});
        ring_ = ring->handle();
    }
    ring->SetActive(true);
    ring->transform().SetLocalPosition({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, 0.0f});
    ringSprite_->SetSize(size);
}

void FocusNavigator::Tick(World& world, GameObject* scope, GameObject* start, Camera* camera) {
    // Further calls for the same world in one frame do nothing, whatever scope they pass;
    // otherwise a single key press would be handled twice.
    if (world_ == &world && lastFrame_ == Time::frameCount()) return;
    if (world_ != &world || Time::frameCount() < lastFrame_) {  // another world, or a new run in one at the same address
        ring_ = scope_ = focus_ = pressed_ = {};
        ringSprite_ = nullptr;
        world_ = &world;
    }
    lastFrame_ = Time::frameCount();
    camera_ = camera;
    const bool open = scope && scope->activeInHierarchy();
    if (!open) scope = nullptr;
    if (scope) Gather(*scope);
    // A closed form leaves scope_ empty, so opening the same one again also begins at its start
    // button. The pressed button is forgotten here, so a key still held cannot click in the newly
    // opened form.
    if (!scope || scope->handle() != scope_ || !scopeOpen_) {
        focus_ = pressed_ = {};
        if (scope) focus_ = StartOf(start);
    }
    scope_ = scope ? scope->handle() : ObjectHandle{};
    scopeOpen_ = open;
    if (Input::pointerUsed()) keysInUse_ = false;
    // Read after the pointer has cleared the flag and before a key sets it. After pointer use, the
    // first Down key turns the ring on without moving, and the second one moves.
    const bool wasInUse = keysInUse_;
    if (Input::anyKeyDown()) keysInUse_ = true;  // the controller's Start that opened a form, say
    if (scope) {
        // A focus that has gone (hidden, disabled, slid away) gives way to the start again.
        if (GameObject* f = focus_.Get(); !f || !f->activeInHierarchy()) focus_ = StartOf(start);
        int direction = DirectionDown();
        if (direction >= 0) {
            if (wasInUse) Move(direction);  // the first key only shows where the focus is
            actedFrame_ = Time::frameCount();
        }
        // Something drawn over the focus (an ad, say) takes its presses, as it would the pointer's.
        uncovered_ = Uncovered(world, *scope);
        // Tested after the move, so it concerns the new focus. A press already under way still
        // gets its release when something has come to cover the button.
        if (uncovered_ || pressed_) Confirm();
    } else {
        DirectionDown();  // keeps the stick's flick in step
    }
    // Runs last so that the ring matches this frame's focus, and also without a scope, which hides
    // it.
    PlaceRing(scope);
}

}  // namespace engine
