#pragma once
// The component of each HUD item button: the usable item it fires and the button's sprite, which
// shows the item's name. The HUD fills both; a press calls the item's ActiveItem.

#include "engine/scene/Component.h"

namespace engine {
class SpriteWidget;
}

namespace contrail {

class Item;

class FixedItemButton : public engine::Component {
public:
    Item* GetItem() const { return item; }
    // The item, shown on the button by its name.
    void SetItem(Item* value);
    engine::SpriteWidget* UiSprite() const { return uiSprite; }

    void Awake() override;

private:
    Item* item = nullptr;                      // owned by the play mode
    engine::SpriteWidget* uiSprite = nullptr;  // the button's sprite
};

}  // namespace contrail
