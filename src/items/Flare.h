#pragma once
// The flare, fired from its HUD button: each press with a flare left spends one (written to the save
// at once) and, in the next item pass, drops a burning decoy 70 UI units behind the jet that destroys
// the missiles and fighters touching it for 3 seconds.

#include "items/Item.h"

namespace contrail {

class Flare : public Item {
public:
    static constexpr const char* kItemName = "Flare";  // also the sprite of its HUD button

    // The count comes from the save.
    Flare();
    // A press: nothing without a flare left.
    void ActiveItem() override;
    // Launches the decoy and waits for the next press.
    void Update() override;
};

}  // namespace contrail
