#pragma once
// Drag steering: where the finger (or the mouse) goes down becomes the anchor, and the direction from
// the anchor to the finger is the requested direction, sent every frame while the press lasts. Presses
// that start on a HUD button ("UIButton") do not steer. The arrow keys and WASD (eight ways) or the
// controller's left stick outside its dead zone send their direction the same way, every frame they
// are held.

#include <vector>

#include "engine/core/Vector.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"
#include "flight/JoyStickMovement.h"

namespace contrail {

class DragMovement : public engine::Component {
public:
    using DirectionDelegate = JoyStickMovement::DirectionDelegate;
    // KEY_DOWN is never entered.
    enum class KEY_STATE { KEY_NONE = 0, KEY_DOWN = 1, KEY_PRESS = 2 };

    static constexpr float kDeadZone = 0.01f;  // world units: a finger this close to the anchor sends nothing

    KEY_STATE PcKeyState() const { return pcKeyState; }
    KEY_STATE MobileKeyState() const { return mobileKeyState; }
    // True if the pointer is over a collider tagged "UIButton".
    bool IsMouseOnButton();

    // Both paths back to KEY_NONE and every handler removed: the play subscribes the jet again.
    void OnEnable() override;
    // The mouse path, the touch path, then the keys and the stick.
    void Update() override;

    DirectionDelegate moveEvent;

private:
    void PcStickMove();
    void MobileStickMove();
    void KeyStickMove();
    // The anchor moves to the pointer.
    void KeyDown();
    // Sends the direction from the anchor to the pointer.
    void KeyPress();

    KEY_STATE pcKeyState = KEY_STATE::KEY_NONE;      // the mouse path
    KEY_STATE mobileKeyState = KEY_STATE::KEY_NONE;  // the touch path
    std::vector<engine::RaycastHit> hits;            // kept between frames: the button test allocates nothing
};

}  // namespace contrail
