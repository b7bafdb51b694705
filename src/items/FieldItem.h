#pragma once
// A pick-up on the play field: a shield, a speed-up, a fever star or a coin. It stays where its
// creator put it until the jet flies through it; then the carried item of its kind takes effect, a
// chime plays, and its creator hears of it once through destroyAction. While it is outside the view
// its edge marker points at it.

#include <cstddef>

#include "app/BaseObject.h"
#include "engine/core/Event.h"

namespace engine {
class SpriteWidget;
}

namespace contrail {

class WarningUI;

class FieldItem : public BaseObject {
public:
    // The kind; its name is also the carried item it gives and the sprite it shows.
    enum class ITEM_STATE { Shield = 0, SpeedUp = 1, FeverItem = 2, Coin = 3 };
    static constexpr std::size_t kKinds = 4;
    // The sprite (and carried-item name) of each kind.
    static constexpr const char* spriteNames[kKinds] = {"Shield", "SpeedUp", "FeverItem", "Coin"};

    static const char* Name(ITEM_STATE state) { return spriteNames[static_cast<std::size_t>(state)]; }

    ITEM_STATE ItemState() const { return itemState; }
    void SetItemState(ITEM_STATE state) { itemState = state; }
    WarningUI* Marker() const { return warningUI; }
    engine::SpriteWidget* UiSprite() const { return uiSprite; }

    void AwakeMe() override;
    // Forgets the callbacks of an earlier use of this copy.
    void Initialize() override;
    // Takes its edge marker.
    void StartMe() override;
    // Shows the sprite of its kind.
    void UpdateMe() override;
    void FixedUpdateMe() override {}
    // Its marker goes back to the marker pool at once.
    void Release() override;

    // The jet flew through it: the carried item, back to the pool, the chime, the creator's callback.
    void PickUp();
    void OnTriggerEnter(engine::Collider& other) override;

    engine::Event<> destroyAction;  // one-shot: raised on pick-up, then cleared

private:
    void ShowKind();

    ITEM_STATE itemState = ITEM_STATE::Shield;
    engine::SpriteWidget* uiSprite = nullptr;  // the item's own sprite
    WarningUI* warningUI = nullptr;            // its edge marker while handed out
};

}  // namespace contrail
