#pragma once
// The component of each HUD item button: the usable item it fires and the button's sprite, which
// shows the item's name. The HUD fills both; a press calls the item's ActiveItem. The item's keys
// press the button as a tap would (its dip, its sound, its click and so the item's use, count and
// save): Space, the controller's A or right trigger for the flare; E, Shift, X or the left trigger
// for the EMP. They do nothing while the game stands still (paused, or an ad over it) or when the
// same press has just moved or pressed the focus of a form.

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
    // Presses the button when its item's key goes down; lets go once no such key is held.
    void Update() override;

private:
    // One of the item's keys (or triggers) went down this frame.
    bool KeyDown() const;
    bool KeyHeld() const;

    Item* item = nullptr;                      // owned by the play mode
    engine::SpriteWidget* uiSprite = nullptr;  // the button's sprite
    bool keyPressed = false;                   // a key holds the button down
};

}  // namespace contrail
