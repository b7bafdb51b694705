#pragma once
// Fever stars collected in a play: the fifth starts the jet's fever and the item ends; the next
// star starts a new count.

#include "items/Item.h"

namespace contrail {

class FeverItem : public Item {
public:
    static constexpr int kStarsForFever = 5;

    void ActiveItem() override;
    void PlusItem() override { itemCount += 1; }
    void Update() override;

    int itemCount = 0;  // stars picked up
};

}  // namespace contrail
