#pragma once
// One fighter of the shop's fighter section: its plane, its flight figures and its price. A locked
// fighter asks through the yes/no popup before it is unlocked; an owned one is selected at the press.
// What the button shows (the price and its currency, "Select" on an owned fighter, the check mark on
// the selected one) is derived every frame from the save record; the button keeps only its fighter.
// The placeholder at the end of the catalog reads "Comming Soon" and does nothing when pressed.

#include <span>
#include <string_view>

#include "data/PlayerData.h"
#include "data/SaveData.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class GameObject;
class Label;
class SpriteWidget;
}  // namespace engine

namespace contrail {

class FighterGoodsButton : public engine::Component {
public:
    static constexpr const char* kTemplate = "Prefab/GameObject/UI/FighterGoodsButton";
    static constexpr const char* kPopupKey = "UIForm.SelectPopupForm";
    static constexpr std::string_view kPaths[] = {"Goods", "Price", "PriceUI", "Speed/Label", "TurnSpeed/Label",
                                                  "Check", "Select"};

    const PlayerData& FighterData() const { return fighterData; }
    // Set by the shop right after it creates the button, before the button's first frame.
    void SetFighterData(PlayerData data) { fighterData = std::move(data); }

    // The paths under the button's object that it binds (kPaths).
    static std::span<const std::string_view> BoundChildren() { return kPaths; }

    void Start() override;
    void Update() override;

    // A locked fighter: the popup with its plane and price, unlocking on YES; an owned one: selected.
    void OnClickBuyGoods();
    // Charges the fighter's price on that record, adds the fighter to it and writes it; a balance
    // that would go negative shows the "not enough" message and changes nothing.
    void BuyProduct(SaveData saveData);

private:
    // The catalog's last entry, which stands for the fighters still to come.
    bool IsPlaceholder() const;
    // Writes what the button shows when the fighter's state has changed since the last frame.
    void Show(int state);

    PlayerData fighterData;
    engine::SpriteWidget* goodsSprite = nullptr;  // the plane
    engine::Label* price = nullptr;
    engine::SpriteWidget* priceUI = nullptr;  // the currency icon
    engine::Label* speedLabel = nullptr;
    engine::Label* turnSpeedLabel = nullptr;
    engine::Button* uiButton = nullptr;
    engine::GameObject* checkUI = nullptr;     // the selected mark
    engine::GameObject* selectLabel = nullptr;  // "Select" on an owned fighter that is not selected, or "Comming Soon"
    int shownState = -1;  // the state last shown (locked, owned, selected), -1 before the first frame
};

}  // namespace contrail
