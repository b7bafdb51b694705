#include "items/FixedItemButton.h"

#include "engine/scene/GameObject.h"
#include "engine/widgets/SpriteWidget.h"
#include "items/Item.h"

namespace contrail {

void FixedItemButton::Awake() { uiSprite = gameObject().GetComponentInChildren<engine::SpriteWidget>(true); }

void FixedItemButton::SetItem(Item* value) {
    item = value;
    if (item && uiSprite && !item->itemName.empty()) uiSprite->SetSpriteName(item->itemName);
}

}  // namespace contrail
