/*
 * Fills the widgets of one shop good from its shop data, then turns a press into a store payment
 * and a successful answer into a reward flight. Start reads the data once, so the data has to be
 * set before it runs; Update afterwards touches only the count of an item found in the item table.
 * A press pays at once for diamonds and items, while coins go through the popup, whose YES pays
 * with a copy of the data. Both ways hand the store the same kind of callback, which ends in
 * BuySuccess.
 */
#include "screens/GoodsButton.h"

#include <algorithm>
#include <charconv>

#include "data/DataManager.h"
#include "engine/core/FloatChars.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectHandle.h"
#include "engine/widgets/Button.h"
#include "engine/core/TextFormat.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Localization.h"
#include "engine/widgets/SpriteWidget.h"
#include "screens/ShopUIForm.h"
#include "ui/ChildPath.h"
#include "ui/FormManager.h"
#include "ui/SelectPopupForm.h"

namespace contrail {

// FloatToChars returns the end of what it wrote, so the string is built from that range and needs
// no terminator in the buffer.
std::string GoodsButton::PriceText(float value) {
    char buffer[32];
    return std::string(buffer, engine::FloatToChars(buffer, buffer + sizeof buffer, value));
}

// Whole tens of the pack count, held between 0 and the cap: a pack of 80 gives 8, one of 500 gives
// 50 cut to 15, and one below 10 gives none.
int GoodsButton::RewardParticles(std::int32_t packCount) { return std::clamp(packCount / 10, 0, kMaxRewardParticles); }

void GoodsButton::Start() {
    engine::GameObject* self = &gameObject();
    goods = ChildAt(self, "Goods");
    goodsSprite = ComponentAt<engine::SpriteWidget>(self, "Goods");
    backgroundSprite = ComponentAt<engine::SpriteWidget>(self, "Background");
    priceUI = ComponentAt<engine::SpriteWidget>(self, "PriceUI");
    price = ComponentAt<engine::Label>(self, "Price");
    count = ComponentAt<engine::Label>(self, "Count");
    removeAds = ChildAt(self, "RemoveAds");
    buttonSprite = self->GetComponent<engine::SpriteWidget>();
    button = self->GetComponent<engine::Button>();

    // An item wears its own name as the button's face; packs of one type share the face named
    // after that type. The plate goes by type in both cases.
    bool item = shopData.goodsType == ShopData::GOODS_TYPE::ITEM;
    std::string typeName = ShopData::GoodsTypeName(shopData.goodsType);
    std::string face = item ? shopData.name : typeName;
    if (goodsSprite) goodsSprite->SetSpriteName(shopData.name);
    if (buttonSprite) buttonSprite->SetSpriteName(face);
    if (button) button->SetNormalSprite(face);
    if (backgroundSprite) backgroundSprite->SetSpriteName(typeName + kPlateSuffix);
    ShowPrice();
    if (count) count->SetText(std::to_string(shopData.count));
    // A name that is not in the table leaves ownedField null, and Update then leaves the plain
    // count written above in place.
    if (item)
        for (const ShopItem& shopItem : kShopItems)
            if (shopData.name == shopItem.name) ownedField = shopItem.field, itemCap = shopItem.cap;
    if (button) button->onClick.Add([this] { OnClickBuyGoods(); });
}

// Must run once per button: the shift for money prices is taken from the label's current position,
// so a second call would move it left again.
void GoodsButton::ShowPrice() {
    bool money = shopData.priceType == ShopData::PRICE_TYPE::MONEY;
    if (priceUI) priceUI->SetSpriteName(ShopData::PriceTypeName(shopData.priceType));
    // Both conditions count: a pack of 500 priced in coins or diamonds gets no badge.
    if (removeAds) removeAds->SetActive(money && shopData.count >= kRemoveAdsCount);
    if (!price) return;
    price->SetText(PriceText(shopData.price));
    if (money) {
        if (priceUI) priceUI->gameObject().SetActive(false);
        engine::Vector3 at = price->transform().localPosition();
        price->transform().SetLocalPosition({at.x - kMoneyPriceShift, at.y, at.z});
        price->SetAlignment(engine::Label::Alignment::CENTER);
    }
    engine::Color color = price->color();
    switch (shopData.priceType) {
        case ShopData::PRICE_TYPE::COIN: color = {kCoinColor[0], kCoinColor[1], kCoinColor[2], 1.0f}; break;
        case ShopData::PRICE_TYPE::DIAMOND: color = {kDiamondColor[0], kDiamondColor[1], kDiamondColor[2], 1.0f}; break;
        case ShopData::PRICE_TYPE::MONEY: color = {1.0f, 1.0f, 1.0f, 1.0f}; break;
        case ShopData::PRICE_TYPE::NONE: break;
    }
    // A good without a currency keeps the label's own colour, but its alpha is still raised to
    // full.
    color.a = 1.0f;
    price->SetColor(color);
}

// shownOwned starts at -1, so the first frame replaces the count from Start for any owned number
// from 0 up. With 3 owned and a cap of 5 the label reads "3/5".
void GoodsButton::Update() {
    if (!ownedField || !count) return;
    std::int32_t owned = DataManager::Instance().CurrentRecord().*ownedField;
    if (owned == shownOwned) return;
    shownOwned = owned;
    count->SetText(std::to_string(owned) + "/" + std::to_string(itemCap));
}

void GoodsButton::OnClickBuyGoods() {
    switch (shopData.goodsType) {
        case ShopData::GOODS_TYPE::COIN: SelectFormBuyProduct(); break;
        case ShopData::GOODS_TYPE::DIAMOND:
        case ShopData::GOODS_TYPE::ITEM: ShopData::PayAtStore(shopData, Receipt()); break;
    }
}

std::function<void(bool)> GoodsButton::Receipt() {
    // A store may answer after the shop has gone: the answer reaches the button only while it lives.
    engine::ComponentRef<GoodsButton> self(this);
    return [self](bool ok) {
        if (GoodsButton* button = self.Get()) button->BuySuccess(ok);
    };
}

void GoodsButton::SelectFormBuyProduct() {
    FormManager& forms = FormManager::Instance();
    // The popup is fetched only after it is opened; if there is none, the press ends here and
    // nothing is paid.
    forms.OpenWindow(kPopupKey);
    auto* popup = forms.GetWindow<SelectPopupForm>(kPopupKey);
    if (!popup) return;
    // YES pays for this pack as it was when the popup opened; the popup drops the action with any
    // other answer.
    popup->AddOkAction([good = shopData, receipt = Receipt()] {
        // Works on the captured copies and not on the button, so YES can still pay after the
        // button is gone.
        ShopData::PayAtStore(good, receipt);
        FormManager::Instance().CloseWindow(kPopupKey);
    });
    popup->SetProductWindow(shopData.name, shopData.priceType, PriceText(shopData.price));
    popup->SetProductAmount(AmountText(shopData.count));
}

// Puts the grouped number in place of the three characters "{0}" wherever the language has them. A
// text without that mark gets the number and a space in front.
std::string GoodsButton::AmountText(std::int32_t coins) {
    std::string shape = engine::Localization::Get(kCoinAmountKey);
    std::string digits = engine::GroupedDigits(coins);
    std::size_t at = shape.find("{0}");
    return at == std::string::npos ? digits + " " + shape : shape.replace(at, 3, digits);
}

// Only the show of the reward: no balance is changed here. An item, a failed purchase or a shop
// window that cannot be found sends nothing flying.
void GoodsButton::BuySuccess(bool isSuccess) {
    if (!isSuccess) return;
    auto* shop = FormManager::Instance().GetWindow<ShopUIForm>(ShopUIForm::kKey);
    if (!shop) return;
    int particles = RewardParticles(shopData.count);
    engine::Vector3 from = transform().position();
    if (shopData.goodsType == ShopData::GOODS_TYPE::DIAMOND) shop->ReceiveDiamondReward(from, particles);
    else if (shopData.goodsType == ShopData::GOODS_TYPE::COIN) shop->ReceiveCoinReward(from, particles);
}

}  // namespace contrail
