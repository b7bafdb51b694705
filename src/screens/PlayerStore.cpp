/*
 * Builds the strip of fighter cards once at start, then works out each frame which card is centred
 * from the strip's position and brings the action button, cards, wallet and arrows in line with
 * the save record. Presses don't touch the labels: they move the strip or write a changed copy of
 * the save through DataManager, and the next Update shows the result. Cards, centred index and
 * catalog lookups share one numbering, so fighter ids have to match catalog order. A selection
 * sets a closing flag that blocks further presses until the close event clears it.
 */
#include "screens/PlayerStore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/DataManager.h"
#include "engine/scene/AssetError.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/UIRoot.h"
#include "flight/PlayerFighter.h"
#include "game/InGameManager.h"
#include "screens/MainMenu.h"
#include "services/AnalyticsManager.h"
#include "ui/ChildPath.h"
#include "ui/FormManager.h"

namespace contrail {

namespace {
bool Owns(const SaveData& save, std::int32_t id) {
    return std::find(save.fighterUnlockList.begin(), save.fighterUnlockList.end(), id) != save.fighterUnlockList.end();
}

const PlayerDataDictionary& Catalog() { return InGameManager::Instance().GetPlayerDataDictionary(); }

// Takes null, so optional pieces can be passed straight in, and skips the call when the state
// already matches, which matters because the arrows come through here every frame.
void SetActive(engine::GameObject* object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}
}  // namespace

void PlayerStore::Start() {
    Form::Start();
    isPopUpWindow = true;
    frontForm = ChildAt(uiObject, "FrontForm");
    selectButton = ChildAt(uiObject, kSelectPath);
    scrollView = ComponentAt<engine::ScrollView>(frontForm, "Scroll View");
    grid = ComponentAt<engine::Grid>(frontForm, "Scroll View/Grid");
    selectLabel = ComponentAt<engine::Label>(selectButton, "PriceOrSelect");
    selectPriceSprite = ComponentAt<engine::SpriteWidget>(selectButton, "PriceType");
    coinLabel = ComponentAt<engine::Label>(frontForm, "Wallet/Coin/Label");
    diamondLabel = ComponentAt<engine::Label>(frontForm, "Wallet/Diamond/Label");
    leftArrow = ChildAt(frontForm, "Left");
    rightArrow = ChildAt(frontForm, "Right");
    // Needs `grid`, so it has to come after the lookups above.
    LoadFighterButton();
    OpenEvent.Add([this] { OpenTweening(); });
    CloseEvent.Add([this] { OnClosed(); });
    OnClick(kSelectPath, &PlayerStore::OnSelectButton);
    OnClick(kLeftPath, &PlayerStore::OnLeft);
    OnClick(kRightPath, &PlayerStore::OnRight);
    OnClick(kClosePath, &PlayerStore::OnClose);
}

void PlayerStore::OnClick(std::string_view path, void (PlayerStore::*action)()) {
    // A path without a button is skipped silently; the press then simply does nothing.
    if (auto* button = ComponentAt<engine::Button>(uiObject, path)) button->onClick.Add([this, action] { (this->*action)(); });
}

void PlayerStore::LoadFighterButton() {
    if (!grid) return;
    cards.clear();
    for (const PlayerData& fighter : Catalog()) {
        engine::GameObject* card = engine::Instantiate(kFighterButtonTemplate, &grid->gameObject());
        // Checked before any piece is used, so a template lacking a child fails with that child's
        // name.
        for (std::string_view path : kCardPaths)
            if (!ChildAt(card, path))
                throw engine::AssetError(kFighterButtonTemplate, "the fighter store's card",
                                         "the template has no child \"" + std::string(path) + "\"");
        card->SetName("Fighter" + std::to_string(fighter.id));
        ComponentAt<engine::Label>(card, "Speed")->SetText(SpeedText(fighter.fighterStatus.moveSpeed));
        ComponentAt<engine::Label>(card, "TurnSpeed")->SetText(TurnText(fighter.fighterStatus.turnSpeed));
        CardView view{card, ComponentAt<engine::SpriteWidget>(card, "Plane"), ChildAt(card, "Lock"),
                      ChildAt(card, "Price"), ChildAt(card, "Owned"), ChildAt(card, "Check")};
        if (view.plane) view.plane->SetSpriteName(fighter.spriteName);
        if (auto* price = ComponentAt<engine::Label>(card, "Price")) price->SetText(std::to_string(fighter.price));
        if (auto* icon = ComponentAt<engine::SpriteWidget>(card, "Price/PriceType"))
            icon->SetSpriteName(ShopData::PriceTypeName(fighter.paymentOption));
        cards.push_back(view);
    }
    // The last card is a placeholder by position, whatever its catalog entry holds, while
    // ShowAction and OnSelectButton recognise the placeholder by its sprite name. The last catalog
    // entry therefore needs the kComingSoonSprite name for card and button to agree.
    if (!cards.empty()) {
        // The last card always stands for the fighters still to come.
        engine::GameObject* last = cards.back().card;
        ComponentAt<engine::Label>(last, "Speed")->SetText("?");
        ComponentAt<engine::Label>(last, "TurnSpeed")->SetText("?");
        if (cards.back().plane) cards.back().plane->SetSpriteName(kComingSoonSprite);
    }
    // Lays the cards out once all of them hang under the grid.
    grid->Reposition();
}

void PlayerStore::OpenTweening() {
    closing = false;
    // The saved playerID serves directly as a card position, so the store opens on the selected
    // fighter.
    ScrollToIndex(DataManager::Instance().CurrentRecord().playerID, true);
    if (!frontForm) return;
    // A screen shorter than the panel gets the whole store scaled down to fit.
    const float fit = std::min(1.0f, engine::UIRoot::ScreenHeightUnits() / kFitHeight);
    // The fit goes on the form's root and the zoom on the front panel below it, so the tween can
    // end at 1 and the two scales multiply. A screen 880 units high gives 880 / 1100 = 0.8; taller
    // ones stay at 1, never enlarged.
    uiObject->transform().SetLocalScale({fit, fit, 1.0f});
    // Stops a scale tween left from before, which would otherwise pull against the new one.
    engine::Tween::KillAll(frontForm, false);
    frontForm->transform().SetLocalScale({kOpenScale, kOpenScale, kOpenScale});
    engine::Tween::Scale(frontForm, {1.0f, 1.0f, 1.0f}, kTweenSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
}

// Rounds the strip's offset to the nearest card. The strip moves left as the index grows, so x is
// negative: with cells 400 wide, x = -400 gives (-400 - 200) / 400, truncated to -1, so card 1.
// The switch falls halfway: -199 still gives 0, -200 gives 1. Overscrolling past either end is
// clamped.
int PlayerStore::CenteredIndex() const {
    if (!grid || !scrollView) return 0;
    const int w = static_cast<int>(grid->cellWidth());
    const float x = scrollView->transform().localPosition().x;
    int index = w > 0 ? -(static_cast<int>(x - static_cast<float>(w) * 0.5f) / w) : 0;
    const int count = static_cast<int>(Catalog().size());
    // The inner max keeps the upper bound at 0 for an empty catalog, as clamp needs bounds in
    // order.
    return std::clamp(index, 0, std::max(0, count - 1));
}

// Falls back to the first catalog entry when the lookup finds nothing, and to a default PlayerData
// when the catalog is empty.
PlayerData PlayerStore::GetDataFromIndex() const {
    const PlayerData* fighter = Catalog().Find(CenteredIndex());
    if (fighter) return *fighter;
    return Catalog().empty() ? PlayerData{} : *Catalog().begin();
}

void PlayerStore::ScrollToIndex(int index, bool instant) {
    // The empty check also protects the clamp below, whose upper bound would be -1.
    if (!grid || !scrollView || cards.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(cards.size()) - 1);
    engine::Vector3 at = scrollView->transform().localPosition();
    const float x = -static_cast<float>(index) * grid->cellWidth();
    // MoveRelative takes a distance, hence the subtraction of the current x; SpringTo takes the
    // target position itself.
    if (instant) scrollView->MoveRelative({x - at.x, 0.0f});
    else scrollView->SpringTo({x, at.y, at.z}, kArrowSpring);
}

engine::GameObject* PlayerStore::Card(int index) const {
    return index >= 0 && index < static_cast<int>(cards.size()) ? cards[static_cast<std::size_t>(index)].card : nullptr;
}

void PlayerStore::Update() {
    const SaveData& save = DataManager::Instance().CurrentRecord();
    const int index = CenteredIndex();
    if (const PlayerData* fighter = Catalog().Find(index)) ShowAction(*fighter, Owns(save, fighter->id));
    ShowCards();
    ShowWallet();
    ShowArrows(index);
}

void PlayerStore::ShowArrows(int index) {
    SetActive(leftArrow, index > 0);
    // With three cards, index 2 gives 3 < 3, so the right arrow hides on the last one.
    SetActive(rightArrow, index + 1 < static_cast<int>(cards.size()));
}

// The button is rewritten when either its kind or the fighter changes. Both are needed: scrolling
// between two locked fighters keeps PRICE but changes the price, and an unlock keeps the fighter
// but turns PRICE into SELECT.
void PlayerStore::ShowAction(const PlayerData& fighter, bool owned) {
    SHOWN now = fighter.spriteName == kComingSoonSprite ? SHOWN::COMING_SOON : owned ? SHOWN::SELECT : SHOWN::PRICE;
    if (now == shown && fighter.id == shownIndex) return;
    shown = now;
    shownIndex = fighter.id;
    if (!selectLabel) return;
    if (now == SHOWN::COMING_SOON) {
        selectLabel->SetKey(kComingSoonKey);
        SetActive(selectPriceSprite ? &selectPriceSprite->gameObject() : nullptr, false);
    } else if (now == SHOWN::SELECT) {
        selectLabel->SetKey(kSelectKey);
        SetActive(selectPriceSprite ? &selectPriceSprite->gameObject() : nullptr, false);
    } else {
        selectLabel->SetText(std::to_string(fighter.price));
        if (selectPriceSprite) {
            SetActive(&selectPriceSprite->gameObject(), true);
            selectPriceSprite->SetSpriteName(ShopData::PriceTypeName(fighter.paymentOption));
        }
    }
}

void PlayerStore::ShowCards() {
    const SaveData& save = DataManager::Instance().CurrentRecord();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        CardView& view = cards[i];
        const PlayerData* fighter = Catalog().Find(static_cast<std::int32_t>(i));
        int state = PLACEHOLDER;
        // The last card stays PLACEHOLDER even though the catalog has an entry for it, so its
        // lock, price, owned and check pieces are all hidden. Selected is tested before owned, so
        // a card shows one mark, not both.
        if (fighter && i + 1 < cards.size())
            state = fighter->id == save.playerID ? SELECTED : Owns(save, fighter->id) ? OWNED : LOCKED;
        // The state starts at -1, which matches no CARD_STATE, so the first frame sets up each
        // card.
        if (state == view.state) continue;
        view.state = state;
        SetActive(view.lock, state == LOCKED);
        SetActive(view.price, state == LOCKED);
        SetActive(view.owned, state == OWNED);
        SetActive(view.check, state == SELECTED);
        if (view.plane) {
            const float light = state == LOCKED ? kLockedDim : 1.0f;
            view.plane->SetColor({light, light, light, 1.0f});
        }
    }
}

void PlayerStore::ShowWallet() {
    const SaveData& save = DataManager::Instance().CurrentRecord();
    // The assignment inside the call remembers the balance as it is written, so the text is
    // rebuilt only when the balance moves.
    if (coinLabel && save.coin != shownCoin) coinLabel->SetText(std::to_string(shownCoin = save.coin));
    if (diamondLabel && save.diamond != shownDiamond) diamondLabel->SetText(std::to_string(shownDiamond = save.diamond));
}

void PlayerStore::OnSelectButton() {
    // The instance is checked before the lookup because the catalog is reached through
    // InGameManager.
    if (closing || !InGameManager::HasInstance()) return;
    const PlayerData fighter = GetDataFromIndex();
    // The placeholder only announces fighters to come: there is nothing to buy or fly.
    if (fighter.spriteName == kComingSoonSprite) return;
    if (Owns(DataManager::Instance().CurrentRecord(), fighter.id)) Select(fighter);
    else Unlock(fighter);
}

// Works on a copy of the save, so returning early leaves the stored record as it was: 500 coins
// against a price of 800 gives -300 and returns before anything is written. The caller has already
// ruled out owned fighters, which keeps an id from being listed twice. Unlocking does not select;
// that takes a second press.
bool PlayerStore::Unlock(const PlayerData& fighter) {
    SaveData save = DataManager::Instance().CurrentData();
    if (fighter.paymentOption == ShopData::PRICE_TYPE::DIAMOND) {
        save.diamond -= fighter.price;
        if (save.diamond < 0) return false;
    } else if (fighter.paymentOption == ShopData::PRICE_TYPE::COIN) {
        save.coin -= fighter.price;
        if (save.coin < 0) return false;
    }
    save.fighterUnlockList.push_back(fighter.id);
    if (!DataManager::Instance().WriteDataJson(save)) return false;
    // Sent only after the write succeeded, so a failed save is not counted as a purchase.
    AnalyticsManager::Instance().SendMessage(BuyPlayerEvent(fighter.id));
    return true;
}

void PlayerStore::Select(const PlayerData& fighter) {
    SaveData save = DataManager::Instance().CurrentData();
    save.playerID = fighter.id;
    DataManager::Instance().WriteDataJson(save);
    if (auto* menu = FormManager::Instance().GetWindow<MainMenu>(MainMenu::kKey)) {
        menu->FighterActive(true);
        menu->SelectFighter(fighter);
    }
    // Without a panel there is no tween whose end could close the form, so it closes at once.
    if (!frontForm) {
        FormManager::Instance().CloseWindow(kKey);
        return;
    }
    // Set before the scale-out starts; from here the select, arrow and close handlers return
    // without acting until OnClosed resets it.
    closing = true;
    engine::Tween::KillAll(frontForm, false);
    engine::Tween::Scale(frontForm, {kCloseScale, kCloseScale, kCloseScale}, kTweenSeconds)
        .SetEase(engine::Ease::InBack)
        .SetUpdate(true)
        .OnComplete([this] {
            // The form may have been closed some other way while the tween ran.
            if (IsOpen()) FormManager::Instance().CloseWindow(kKey);
        });
}

void PlayerStore::OnArrow(int step) {
    // Steps from the card nearest the middle right now, so a press during a running spring counts
    // from where the strip has got to, not from the earlier target. ScrollToIndex clamps a step
    // past the ends.
    if (!closing) ScrollToIndex(CenteredIndex() + step, false);
}

void PlayerStore::OnClose() {
    if (!closing) FormManager::Instance().CloseWindow(kKey);
}

void PlayerStore::OnClosed() {
    closing = false;
    // Stops a scale-out still running, so it doesn't carry on after the form has closed.
    if (frontForm) engine::Tween::KillAll(frontForm, false);
    auto* menu = FormManager::Instance().GetWindow<MainMenu>(MainMenu::kKey);
    if (menu && menu->IsOpen()) menu->FighterActive(true);
}

// The difference from the reference, not the ratio: with a reference of 3.5, 4.2 gives 120 - 100 =
// "20%" and 3.0 gives 85.7 - 100, rounded to "-14%". Gains carry no plus sign. The reference must
// not be zero.
std::string PlayerStore::RelativeText(float value, float reference) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f%%", static_cast<double>(value / reference * 100.0f - 100.0f));
    return text;
}

std::string PlayerStore::SpeedText(float moveSpeed) { return RelativeText(moveSpeed, PlayerFighter::fixStatus.moveSpeed); }

std::string PlayerStore::TurnText(float turnSpeed) { return RelativeText(turnSpeed, PlayerFighter::fixStatus.turnSpeed); }

// Three digits is a minimum width: 7 becomes "buy_player007", while 1234 keeps all four digits.
std::string PlayerStore::BuyPlayerEvent(int id) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", id);
    return std::string(kBuyPlayerEvent) + digits;
}

}  // namespace contrail
