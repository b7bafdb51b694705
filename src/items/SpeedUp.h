#pragma once
// A speed-up: while it is held the jet flies half as fast again. It lasts 7 seconds from its last
// pick-up.

#include "items/Item.h"

namespace contrail {

class SpeedUp : public Item {
public:
    SpeedUp() { itemName = "SpeedUp"; }
    void Update() override;
    // Another pick-up starts the 7 seconds again.
    void PlusItem() override { itemTime = 0.0f; }

    float maxLifeTime = 7.0f;  // seconds from the last pick-up
};

}  // namespace contrail
