/*
 * Turns a held press into a steering direction. A press or release on the bounds arms both key
 * states; Update then moves the knob while the mouse button or a touch is down, and otherwise
 * recentres it and disarms that state. StickMove sends its direction through moveEvent.
 */
#include "flight/JoyStickMovement.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/EventListener.h"
#include "engine/widgets/UIAnchor.h"
#include "engine/widgets/UIRoot.h"
#include "flight/SteeringPointer.h"
#include "ui/FormManager.h"

namespace contrail {

void JoyStickMovement::Awake() {
    auto* anchor = gameObject().GetComponentInParent<engine::UIAnchor>();
    if (!anchor || !FormManager::HasInstance()) return;
    FormManager& forms = FormManager::Instance();
    anchor->SetCamera(forms.CurrentCamera());
    if (engine::UIRoot* root = forms.CurrentUIRoot()) anchor->SetContainer(&root->gameObject());
}

void JoyStickMovement::Start() {
    if (engine::GameObject* parent = gameObject().parent())
        if (engine::GameObject* bounds = parent->FindChild("StickBounds"))
            engine::EventListener::Get(*bounds).onPress.Add(
                [this](engine::GameObject* object, bool pressed) { ActiveKeyAble(object, pressed); });
    pivotPos = transform().position().XY();
}

void JoyStickMovement::ActiveKeyAble(engine::GameObject* /*object*/, bool /*isPressed*/) {
    // A release arms the states too, which is harmless: with nothing held, the next Update resets
    // the knob and disarms them again.
    pcKeyState = MOUSE_STATE::KEY_ENABLE;
    mobileKeyState = MOUSE_STATE::KEY_ENABLE;
}

void JoyStickMovement::Update() {
    if (pcKeyState == MOUSE_STATE::KEY_ENABLE) {
        if (engine::Input::GetMouseButton(0)) {
            StickMove();
        } else {
            StickReset();
            pcKeyState = MOUSE_STATE::KEY_DISABLE;
        }
    }
    if (mobileKeyState == MOUSE_STATE::KEY_ENABLE) {
        if (engine::Input::touchCount() > 0) {
            StickMove();
        } else {
            StickReset();
            mobileKeyState = MOUSE_STATE::KEY_DISABLE;
        }
    }
}

void JoyStickMovement::StickMove() {
    engine::Vector2 p = PointerWorldPosition(gameObject());
    engine::Vector2 k = transform().position().XY();
    // With a fixed step of 0.02 s the knob covers 0.4 of the remaining way per call; the cap at 1
    // keeps it from overshooting the pointer.
    k = k + (p - k) * std::min(1.0f, engine::Time::fixedDeltaTime() * 20.0f);
    // Beyond the circle only the length is cut, not the heading: an offset of (0.3, 0.4) becomes
    // (0.06, 0.08).
    if (engine::Vector2::Distance(k, pivotPos) > kRadius) k = pivotPos + (k - pivotPos).Normalized() * kRadius;
    engine::Vector3 own = transform().position();
    transform().SetPosition({k.x, k.y, own.z});
    moveEvent.Invoke(transform().localPosition().XY().Normalized());
}

void JoyStickMovement::StickReset() {
    engine::Vector3 own = transform().localPosition();
    transform().SetLocalPosition({0.0f, 0.0f, own.z});
}

}  // namespace contrail
