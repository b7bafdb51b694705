#pragma once
// A coin picked up: 100 points of coin score, and the item ends at once (the next item walk drops it).

#include "items/Item.h"

namespace contrail {

class Coin : public Item {
public:
    static constexpr int kCoinScore = 100;

    Coin() { itemName = "Coin"; }
    void ActiveItem() override;
};

}  // namespace contrail
