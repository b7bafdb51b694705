/*
 * Counts stars through ActiveItem and PlusItem; at five, Update marks the item as ended before it
 * starts the jet's fever.
 */
#include "items/FeverItem.h"

#include "flight/PlayField.h"
#include "flight/PlayerFighter.h"

namespace contrail {

void FeverItem::ActiveItem() {
    Item::ActiveItem();
    itemCount += 1;
}

void FeverItem::Update() {
    Item::Update();
    if (itemCount < kStarsForFever) return;
    isDestroy = true;
    if (PlayField* field = PlayField::Current())
        if (PlayerFighter* jet = field->Player()) jet->StartFever();
}

}  // namespace contrail
