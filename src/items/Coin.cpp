/*
 * Credits the coin's points when a play field is current, and marks the item ended either way.
 */
#include "items/Coin.h"

#include "flight/PlayField.h"

namespace contrail {

void Coin::ActiveItem() {
    Item::ActiveItem();
    if (PlayField* field = PlayField::Current()) field->AddCoinScore(kCoinScore);
    isDestroy = true;
}

}  // namespace contrail
