#pragma once
// One good of the shop: an item, a coin pack or a diamond pack, with its icon, its plate, its price with
// the currency icon and its count. Items and diamond packs are bought at the press; a coin pack asks
// through the yes/no popup first. An item's count shows what the player owns against its cap, read
// from the save record and rewritten only when it changes; a pack of 500 diamonds or more wears the
// badge that it also removes advertising. A purchase that went through sends coins or diamonds flying
// to the shop's counters.

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "data/ShopData.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class GameObject;
class Label;
class SpriteWidget;
}  // namespace engine

namespace contrail {

class GoodsButton : public engine::Component {
public:
    static constexpr const char* kTemplate = "Prefab/GameObject/UI/GoodsButton";
    static constexpr const char* kPopupKey = "UIForm.SelectPopupForm";
    static constexpr const char* kPlateSuffix = "_PLATE";
    static constexpr const char* kCoinAmountKey = "ShopCoinAmount";  // "{0} coins": what a coin pack's question sells
    static constexpr float kMoneyPriceShift = 20.0f;  // units the price moves left when no currency icon shows
    static constexpr std::int32_t kRemoveAdsCount = 500;  // packs from this count also remove advertising
    static constexpr int kMaxRewardParticles = 15;
    // Price label colours by currency.
    static constexpr float kCoinColor[3] = {1.0f, 0.68235296f, 0.0f};
    static constexpr float kDiamondColor[3] = {0.5647059f, 0.98039216f, 1.0f};
    static constexpr std::string_view kPaths[] = {"Goods", "Background", "PriceUI", "Price", "Count", "RemoveAds"};

    // The paths under the button's object that it binds (kPaths).
    static std::span<const std::string_view> BoundChildren() { return kPaths; }

    const ShopData& Data() const { return shopData; }
    // Set by the shop right after it creates the button, before the button's first frame.
    void SetShopData(ShopData data) { shopData = std::move(data); }

    void Start() override;
    // Items only: the owned count against the cap.
    void Update() override;

    void OnClickBuyGoods();
    // The coin pack's confirmation: the popup shows the pack and its price; YES pays and closes it.
    void SelectFormBuyProduct();
    // After a purchase that went through: coins or diamonds fly to the shop's counters.
    void BuySuccess(bool isSuccess);

    // The price as the button shows it: the shortest decimal form of the float (300 shows as 300).
    static std::string PriceText(float price);
    // What a coin pack gives, in the language shown: "1,600 coins".
    static std::string AmountText(std::int32_t coins);
    // How many coins or diamonds fly for a pack of that count.
    static int RewardParticles(std::int32_t count);

private:
    void ShowPrice();
    // The purchase's callback: BuySuccess on this button if it still exists.
    std::function<void(bool)> Receipt();

    ShopData shopData;
    engine::SpriteWidget* goodsSprite = nullptr;
    engine::SpriteWidget* buttonSprite = nullptr;      // the button's own sprite
    engine::SpriteWidget* backgroundSprite = nullptr;  // the plate
    engine::GameObject* goods = nullptr;
    engine::SpriteWidget* priceUI = nullptr;  // the currency icon
    engine::Label* price = nullptr;
    engine::Label* count = nullptr;
    engine::Button* button = nullptr;
    engine::GameObject* removeAds = nullptr;  // the badge of packs that also remove advertising
    std::int32_t SaveData::*ownedField = nullptr;  // an item's count in the save record, or null
    std::int32_t itemCap = 0;
    std::int32_t shownOwned = -1;  // the owned count last written to the label
};

}  // namespace contrail
