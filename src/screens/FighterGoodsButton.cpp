/*
 * Shows one fighter of the shop and handles the press that buys or selects it. Start binds the
 * children and fills in the fixed figures, then Update works out a state from the save record and
 * Show writes it to the widgets when it changes. A press on a locked fighter leads through the
 * popup to BuyProduct, and a press on an owned one writes the new choice and updates the main
 * menu. Neither path touches the price or the marks, which follow from the record at a later
 * Update.
 */
#include "screens/FighterGoodsButton.h"

#include <algorithm>
#include <string>

#include "data/DataManager.h"
#include "engine/scene/AssetError.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/SpriteWidget.h"
#include "screens/MainMenu.h"
#include "screens/PlayerStore.h"
#include "services/AnalyticsManager.h"
#include "ui/ChildPath.h"
#include "ui/FormManager.h"
#include "ui/SelectPopupForm.h"

namespace contrail {

namespace {
// Unscoped so that the values convert to the int that Show takes and shownState keeps. None of
// them equals -1, so the first Show always writes.
enum STATE { LOCKED, OWNED, SELECTED, PLACEHOLDER };

bool Owns(const SaveData& save, std::int32_t id) {
    return std::find(save.fighterUnlockList.begin(), save.fighterUnlockList.end(), id) != save.fighterUnlockList.end();
}

// Accepts null and leaves an object alone that is already in the wanted state.
void SetActive(engine::GameObject* object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}
}  // namespace

void FighterGoodsButton::Start() {
    engine::GameObject* root = &gameObject();
    // A template lacking one of the bound paths stops here with the path named. This proves the
    // child objects exist but not their components, so the pointers fetched below are still tested
    // before use.
    for (std::string_view path : kPaths)
        if (!ChildAt(root, path))
            throw engine::AssetError(kTemplate, "the fighter goods button", "the template has no child \"" + std::string(path) + "\"");
    goodsSprite = ComponentAt<engine::SpriteWidget>(root, "Goods");
    price = ComponentAt<engine::Label>(root, "Price");
    priceUI = ComponentAt<engine::SpriteWidget>(root, "PriceUI");
    speedLabel = ComponentAt<engine::Label>(root, "Speed/Label");
    turnSpeedLabel = ComponentAt<engine::Label>(root, "TurnSpeed/Label");
    uiButton = root->GetComponent<engine::Button>();
    checkUI = ChildAt(root, "Check");
    selectLabel = ChildAt(root, "Select");
    // Hidden until the first Show decides whether the label applies.
    SetActive(selectLabel, false);

    if (goodsSprite) goodsSprite->SetSpriteName(fighterData.spriteName);
    if (priceUI) priceUI->SetSpriteName(ShopData::PriceTypeName(fighterData.paymentOption));
    if (speedLabel) speedLabel->SetText(PlayerStore::SpeedText(fighterData.fighterStatus.moveSpeed));
    if (turnSpeedLabel) turnSpeedLabel->SetText(PlayerStore::TurnText(fighterData.fighterStatus.turnSpeed));
    if (price) price->SetText(std::to_string(fighterData.price));
    if (uiButton) uiButton->onClick.Add([this] { OnClickBuyGoods(); });
    // The placeholder announces fighters to come where the others show their state.
    if (auto* label = selectLabel ? selectLabel->GetComponent<engine::Label>() : nullptr; label && IsPlaceholder())
        label->SetKey(PlayerStore::kComingSoonKey);
    // Runs after the figures were set above, so the question marks replace them.
    if (IsPlaceholder())
        for (engine::Label* figure : {speedLabel, turnSpeedLabel})
            if (figure) figure->SetText("?");
}

bool FighterGoodsButton::IsPlaceholder() const { return fighterData.spriteName == PlayerStore::kComingSoonSprite; }

void FighterGoodsButton::Update() {
    const SaveData& save = DataManager::Instance().CurrentRecord();
    if (IsPlaceholder()) Show(PLACEHOLDER);
    else Show(fighterData.id == save.playerID ? SELECTED : Owns(save, fighterData.id) ? OWNED : LOCKED);
}

void FighterGoodsButton::Show(int state) {
    // Update calls this every frame; the early return keeps the texts and sprites from being
    // written again while nothing has changed.
    if (state == shownState) return;
    shownState = state;
    SetActive(checkUI, state == SELECTED);
    SetActive(selectLabel, state == OWNED || state == PLACEHOLDER);
    // The price text is emptied once the fighter is no longer for sale, and the currency icon
    // below is switched off with it.
    if (price) price->SetText(state == LOCKED ? std::to_string(fighterData.price) : std::string());
    if (priceUI) {
        priceUI->SetEnabled(state == LOCKED);
        if (state == LOCKED) priceUI->SetSpriteName(ShopData::PriceTypeName(fighterData.paymentOption));
    }
}

void FighterGoodsButton::OnClickBuyGoods() {
    if (IsPlaceholder()) return;  // nothing to buy or fly yet
    FormManager& forms = FormManager::Instance();
    SaveData save = DataManager::Instance().CurrentData();
    if (!Owns(save, fighterData.id)) {
        forms.OpenWindow(kPopupKey);
        auto* popup = forms.GetWindow<SelectPopupForm>(kPopupKey);
        // Without the popup there is nobody to confirm the purchase, so the press ends with
        // nothing bought.
        if (!popup) return;
        // The record is read again at YES: coins won or fighters bought while the popup was up stay.
        popup->AddOkAction([this] {
            BuyProduct(DataManager::Instance().CurrentData());
            FormManager::Instance().CloseWindow(kPopupKey);
        });
        popup->SetProductWindow(fighterData.spriteName, fighterData.paymentOption, std::to_string(fighterData.price));
        return;
    }
    // Reached when the fighter is already owned. Buying leaves playerID alone, so a newly bought
    // fighter takes a second press to be selected.
    save.playerID = fighterData.id;
    DataManager::Instance().WriteDataJson(save);
    // The choice is already written at this point; the menu, if there is one, is then told to show
    // the new plane.
    if (auto* menu = forms.GetWindow<MainMenu>(MainMenu::kKey)) {
        menu->FighterActive(true);
        menu->SelectFighter(fighterData);
    }
}

// Works on its own copy of the record, so returning before WriteDataJson leaves the stored balance
// and unlock list as they were.
void FighterGoodsButton::BuyProduct(SaveData saveData) {
    if (Owns(saveData, fighterData.id)) return;  // unlocked meanwhile (the store): never charged twice
    if (fighterData.paymentOption == ShopData::PRICE_TYPE::DIAMOND) {
        saveData.diamond -= fighterData.price;
        // The price is taken off first and the result tested: 50 diamonds against a price of 80
        // gives -30 and the message, while an exact 80 gives 0 and goes through.
        if (saveData.diamond < 0) return ShopData::CreateResourcesMessage(ShopData::PRICE_TYPE::DIAMOND);
    } else if (fighterData.paymentOption == ShopData::PRICE_TYPE::COIN) {
        saveData.coin -= fighterData.price;
        if (saveData.coin < 0) return ShopData::CreateResourcesMessage(ShopData::PRICE_TYPE::COIN);
    }
    saveData.fighterUnlockList.push_back(fighterData.id);
    // The purchase is reported to analytics after the write has succeeded, so a failed write is
    // not counted as a sale.
    if (!DataManager::Instance().WriteDataJson(saveData)) return;
    AnalyticsManager::Instance().SendMessage(PlayerStore::BuyPlayerEvent(fighterData.id));
}

}  // namespace contrail
