/*
 * Moves the camera with the jet and shakes it on request. Each Update first follows, which sets x
 * and y outright in the tracking and menu states, and then adds any shake on top. In that order
 * the next follow removes the last kick, so kicks do not add up while the jet is followed.
 */
#include "flight/CameraController.h"

#include <string_view>

#include "engine/core/Angle.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "flight/PlayField.h"
#include "flight/PlayerFighter.h"
#include "services/DesktopSettings.h"
#include "ui/FormManager.h"

namespace contrail {

namespace {
// The first descendant of that name, depth first, inactive ones included.
engine::GameObject* FindDescendant(engine::GameObject& object, std::string_view name) {
    for (engine::GameObject* child : object.children()) {
        // A child is tested before its own descendants, and its whole subtree before the next
        // sibling.
        if (child->name() == name) return child;
        if (engine::GameObject* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}
}  // namespace

void CameraController::Start() {
    if (!FormManager::HasInstance()) return;
    Form* menu = FormManager::Instance().GetWindow<Form>("UIForm.MainMenu");
    engine::GameObject* visual = menu ? menu->UIObject() : nullptr;
    engine::GameObject* button = visual ? FindDescendant(*visual, "FighterButton") : nullptr;
    if (!button) return;
    // Adds the parent's offset to get the button's height one level further up: 30 within a parent
    // at 200 gives 230. If anything above is missing, the distance keeps its earlier value.
    float parentY = button->parent() ? button->parent()->transform().localPosition().y : 0.0f;
    menuPlayerDistance = button->transform().localPosition().y + parentY;
}

// A new shake replaces the strength and time of a running one, but the wait left before the next
// kick carries over.
void CameraController::CameraShake(float time, float delay, float scale) {
    shakeScale = scale;
    shakeTime = time;
    maxShakeDelay = delay;
    isCameraShaking = true;
}

void CameraController::Update() {
    Follow();
    CameraShakeUpdate();
}

void CameraController::Follow() {
    PlayField* field = PlayField::Current();
    PlayerFighter* player = field ? field->Player() : nullptr;
    engine::Transform& own = transform();
    switch (cameraState) {
        case CAMERA_STATE::INGAME_TRACKING: {
            // With no jet the camera stays where it is; its z is kept in both following states.
            if (!player) return;
            engine::Vector3 jet = player->transform().position();
            own.SetPosition({jet.x, jet.y + heightPivot, own.position().z});
            break;
        }
        case CAMERA_STATE::INGAME_SWITCHING:
            cameraState = CAMERA_STATE::INGAME_TRACKING;  // the camera moves from the next frame on
            break;
        case CAMERA_STATE::MAIN_MENU: {
            if (!player) return;
            engine::Vector3 jet = player->transform().localPosition();
            // The camera sits below the jet by the button's height, so the jet appears that far
            // above the middle of the view.
            own.SetLocalPosition({jet.x, jet.y - menuPlayerDistance, own.localPosition().z});
            break;
        }
    }
}

void CameraController::CameraShakeUpdate() {
    if (!isCameraShaking) return;
    if (shakeTime <= 0.0f) {
        isCameraShaking = false;
        return;
    }
    const float dt = engine::Time::deltaTime();
    shakeDelay -= dt;
    shakeTime -= dt;
    // Time runs down on every frame, but the camera is kicked only when the wait is over.
    if (shakeDelay > 0.0f) return;
    shakeDelay = maxShakeDelay;
    // The kick uses the strength from before the decay, so the first one has full force.
    float s = shakeScale;
    // The strength fades only on frames with a kick: at 60 frames a second the share is 0.1, so 10
    // becomes 9. The cap of 1 keeps a long frame from taking it past zero.
    shakeScale = engine::Lerp(shakeScale, 0.0f, std::min(1.0f, dt * 6.0f));
    engine::Transform& own = transform();
    engine::Vector3 p = own.position();
    // The draw is made whatever the player's shake setting, so a seeded play repeats under any of them.
    p.x += (engine::Random::Range(0, 2) == 1 ? s : -s) * DesktopSettings::Instance().ShakeScale();
    own.SetPosition(p);
}

void CameraController::Read(engine::FieldReader& fields) { fields.Read("heightPivot", heightPivot); }

}  // namespace contrail
