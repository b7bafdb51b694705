/*
 * Points from the screen edge to targets out of view. Attach takes a marker from the pool and sets
 * its kind and target; UIUpdate then either places and shows it, or hides it and may return it to
 * the pool. The target is resolved from its handle on each use, so a null result simply ends the
 * marking.
 */
#include "flight/WarningUI.h"

#include <algorithm>
#include <cmath>

#include "app/ObjectManager.h"
#include "engine/core/Angle.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/UIPanel.h"
#include "flight/PlayField.h"
#include "ui/FormManager.h"

namespace contrail {

namespace {
constexpr int kDepths[] = {2, 2, 3, 4};

int Index(WarningUI::WARNING_STATE state) { return static_cast<int>(state); }
}  // namespace

WarningUI* WarningUI::Attach(WARNING_STATE state, engine::GameObject& target) {
    if (!ObjectManager::HasInstance() || !ObjectManager::Instance().HasPool("WarningUI")) return nullptr;
    engine::GameObject* marker = ObjectManager::Instance().GetPoolValue("WarningUI").PopObject();
    auto* warning = marker->GetComponent<WarningUI>();
    if (!warning) return nullptr;
    warning->SetState(state);
    warning->SetTargetObject(&target);
    // Needs the kind and target set above: UIUpdate places the marker by the target, and the kind
    // decides whether it may go back to the pool at once.
    warning->UIUpdate();
    return warning;
}

void WarningUI::SetTargetObject(engine::GameObject* target) {
    targetObject = target ? target->handle() : engine::ObjectHandle{};
}

void WarningUI::SetState(WARNING_STATE value) {
    state = value;
    ApplyLook();
}

void WarningUI::ApplyLook() {
    if (!texture) return;
    texture->SetSpriteName(kSpriteNames[Index(state)]);
    texture->SetDepth(kDepths[Index(state)]);
}

void WarningUI::Awake() {
    texture = gameObject().GetComponentInChildren<engine::SpriteWidget>(true);
    if (texture) texture->SetEnabled(false);
    // A kind set before the sprite was found still shows.
    ApplyLook();
}

void WarningUI::UIUpdate() {
    engine::GameObject* target = targetObject.Get();
    PlayField* field = PlayField::Current();
    // The marker shows only while its target is active and outside the visible area; in every
    // other case it is put away.
    if (target && field && target->activeInHierarchy() &&
        !field->IsInLinePanel(0.5f, target->transform().localPosition())) {
        UITracking();
        if (texture) texture->SetEnabled(true);
        return;
    }
    PushUI();
    if (texture) texture->SetEnabled(false);
}

void WarningUI::UITracking() {
    engine::GameObject* target = targetObject.Get();
    PlayField* field = PlayField::Current();
    engine::Camera* camera = field ? field->MainCamera() : nullptr;
    if (!target || !camera) return;
    engine::Vector2 p = target->transform().localPosition().XY();
    engine::Vector2 c = camera->transform().localPosition().XY();
    // Half the view size, used when there is no UI panel to ask; it stands for a view of 720 by
    // 1280.
    engine::Vector2 h{360.0f, 640.0f};
    if (FormManager::HasInstance())
        if (engine::UIPanel* panel = FormManager::Instance().CurrentUIPanel()) h = panel->GetViewSize() * 0.5f;
    engine::Vector2 r = p - c;
    // The offset from the camera is held inside the view by the margin: with a half width of 360
    // and a margin of 40, a target 900 to the right puts the marker at 320. The margin must not
    // exceed the half size, as std::clamp needs ordered bounds.
    r.x = std::clamp(r.x, -h.x + uiRange.x, h.x - uiRange.x);
    r.y = std::clamp(r.y, -h.y + uiRange.y, h.y - uiRange.y);
    engine::Vector3 own = transform().localPosition();
    transform().SetLocalPosition({r.x, r.y, own.z});
    engine::Vector2 d = (p - (c + r)).Normalized();
    // Rotation 0 means pointing up, so a target straight to the right, heading 0, needs -90.
    transform().SetLocalEulerAngles({0.0f, 0.0f, d.HeadingDegrees() - 90.0f});
}

void WarningUI::PushUI() {
    // Only these two kinds return to the pool; a marker of another kind is just hidden by UIUpdate
    // and can show again later.
    if (state != WARNING_STATE::MISSILE && state != WARNING_STATE::ENEMY) return;
    if (ObjectManager::HasInstance() && ObjectManager::Instance().HasPool("WarningUI"))
        ObjectManager::Instance().GetPoolValue("WarningUI").PushObject(&gameObject());
}

}  // namespace contrail
