#pragma once
// The virtual joystick form ("UIForm.JoyStick"): its visual holds the knob with JoyStickMovement. It is
// registered like the drag controller; no part of the game opens it.

#include <string>

#include "ui/Form.h"

namespace contrail {

class JoyStickMovement;
class PlayerFighter;

class JoyStick : public Form {
public:
    std::string ClassName() const override { return "JoyStick"; }
    // Binds the visual, then finds the knob's JoyStickMovement.
    void Start() override;
    // The jet receives every direction of the knob.
    void SetPlayer(PlayerFighter* player);
    JoyStickMovement* Movement() const { return moveMent; }

private:
    JoyStickMovement* moveMent = nullptr;  // the knob's steering component
};

}  // namespace contrail
