#pragma once
// The virtual joystick's knob: while a press that began on its bounds is held, the knob eases toward
// the finger within a circle of radius 0.1 around its rest point, and its offset is the requested
// direction. Registered as a form, though no part of the game opens it.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace contrail {

class JoyStickMovement : public engine::Component {
public:
    // Receives each new requested direction.
    using DirectionDelegate = engine::Event<engine::Vector2>;
    enum class MOUSE_STATE { KEY_ENABLE = 0, KEY_DISABLE = 1 };

    static constexpr float kRadius = 0.1f;  // world units the knob may leave its rest point

    MOUSE_STATE PcKeyState() const { return pcKeyState; }
    void SetPcKeyState(MOUSE_STATE state) { pcKeyState = state; }
    MOUSE_STATE MobileKeyState() const { return mobileKeyState; }
    void SetMobileKeyState(MOUSE_STATE state) { mobileKeyState = state; }
    engine::Vector2 PivotPos() const { return pivotPos; }

    // Any press or release of "StickBounds" enables both paths.
    void ActiveKeyAble(engine::GameObject* object, bool isPressed);
    // The knob eases toward the finger, stays within the circle, and sends its direction.
    void StickMove();
    // The knob back at rest; nothing is sent.
    void StickReset();

    // The screen anchor above the knob uses the UI camera and the UI root.
    void Awake() override;
    // Listens to "StickBounds" and takes the rest point.
    void Start() override;
    void Update() override;

    DirectionDelegate moveEvent;

private:
    MOUSE_STATE pcKeyState = MOUSE_STATE::KEY_DISABLE;
    MOUSE_STATE mobileKeyState = MOUSE_STATE::KEY_DISABLE;
    engine::Vector2 pivotPos;  // world position of the knob at rest
};

}  // namespace contrail
