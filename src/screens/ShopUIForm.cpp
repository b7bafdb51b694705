/*
 * Builds the shop as one scrolling column of sections, fighters first and then the catalog's
 * goods, and keeps the coin and diamond balances on show. Start measures the resting positions and
 * creates the sections, each placed below the one before; TopY and SectionY later turn those
 * positions into scroll targets. Update copies the balances from the save record to the labels
 * when they change. An opening resets the column, and MoveScrollView may then send it to a
 * section. Rewards are only animated here, by icons that fly to a balance and bump it.
 */
#include "screens/ShopUIForm.h"

#include <algorithm>
#include <cmath>

#include "ads/AdsManager.h"
#include "data/DataManager.h"
#include "data/JsonDataParser.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/UIPanel.h"
#include "game/InGameManager.h"
#include "screens/FighterGoodsButton.h"
#include "screens/GoodsButton.h"
#include "ui/ChildPath.h"
#include "ui/FormManager.h"
#include "ui/RewardParticle.h"

namespace contrail {

// Rounds the entries up to full rows, with at least one, so an empty section keeps the template's
// height. Were kPerRow 3 and kRowTrim 40, seven entries in a template 300 high would take (7 + 2)
// / 3 = 3 rows and 300 + 260 x 2 = 820.
float ShopUIForm::SectionHeight(float templateHeight, int entries) {
    int rows = std::max(1, (entries + kPerRow - 1) / kPerRow);
    return templateHeight + (templateHeight - kRowTrim) * static_cast<float>(rows - 1);
}

void ShopUIForm::Start() {
    Form::Start();
    isPopUpWindow = true;
    anchor = ChildAt(uiObject, "Anchor");
    effects = ChildAt(uiObject, "Effects");
    engine::GameObject* scroll = ChildAt(anchor, "Scroll View");
    scrollView = scroll ? scroll->GetComponent<engine::ScrollView>() : nullptr;
    scrollPanel = scroll ? scroll->GetComponent<engine::UIPanel>() : nullptr;
    // Taken before anything scrolls: TopY and every spring measure from this position.
    if (scroll) scrollRest = scroll->transform().localPosition();
    grid = ChildAt(scroll, "Grid");
    coinGroup = ChildAt(uiObject, "TopLeft/Coin");
    diamondGroup = ChildAt(uiObject, "TopLeft/Diamond");
    coinLabel = ComponentAt<engine::Label>(coinGroup, "Label");
    diamondLabel = ComponentAt<engine::Label>(diamondGroup, "Label");
    coinObject = ChildAt(coinGroup, "CoinSprite");
    diamondObject = ChildAt(diamondGroup, "DiamondSprite");
    // The balances' resting places must be read before the first bump moves them, since each bump
    // starts from and returns to them.
    if (coinGroup) coinPosition = coinGroup->transform().localPosition();
    if (diamondGroup) diamondPosition = diamondGroup->transform().localPosition();

    ReadAndCreateData();

    for (std::string_view closer : {std::string_view("Mask"), kClosePath})
        if (auto* button = ComponentAt<engine::Button>(uiObject, closer)) button->onClick.Add([this] { CloseForm(); });
    // Leaves the first scroll to the next Update, after the sections have been built.
    isStart = true;
    OpenEvent.Add([this] { OpenTweening(); });
}

// Each section is handed to the next as the one to hang below, so the catalog's own order decides
// both the layout and the indexes MoveScrollView counts on.
void ShopUIForm::ReadAndCreateData() {
    ShopDataDictionary catalog = JsonDataParser::ReadShopData(kCatalog);
    engine::GameObject* previous = CreateFighterWidget(nullptr);
    for (const auto& [type, list] : catalog) previous = CreateShopWidget(type, list, previous);
}

engine::GameObject* ShopUIForm::CreateSection(const char* typeName, const char* titleKey, int entries,
                                              engine::GameObject* previous) {
    engine::GameObject* section = engine::Instantiate(kWidgetTemplate, grid);
    if (previous) {
        auto* above = previous->GetComponent<engine::SpriteWidget>();
        engine::Vector3 at = previous->transform().localPosition();
        // The section above already has its final height, because CreateSection stretches the
        // background before returning. Local y falls down the column: below a section at 0 that is
        // 500 high, the next starts at -(500 + kSectionGap). The first section stays where the
        // template puts it.
        at.y -= (above ? above->height() : 0.0f) + kSectionGap;
        section->transform().SetLocalPosition(at);
    }
    if (auto* title = ComponentAt<engine::SpriteWidget>(section, "WidgetSprite"))
        title->SetSpriteName(std::string(typeName) + kTitleSuffix);
    if (auto* label = ComponentAt<engine::Label>(section, "WidgetSprite/Label")) label->SetKey(titleKey);
    if (auto* background = section->GetComponent<engine::SpriteWidget>()) {
        background->SetSpriteName(std::string(typeName) + kBackgroundSuffix);
        // The height read here is still the template's, which is what SectionHeight expects;
        // stretching a second time would start from the wrong base.
        background->SetHeight(SectionHeight(background->height(), entries));
    }
    sections.push_back(section);
    return section;
}

// Without an InGameManager the section is still made, just empty, so the fighters keep index 0 and
// the goods' indexes do not shift.
engine::GameObject* ShopUIForm::CreateFighterWidget(engine::GameObject* previous) {
    const PlayerDataDictionary* fighters =
        InGameManager::HasInstance() ? &InGameManager::Instance().GetPlayerDataDictionary() : nullptr;
    int entries = fighters ? static_cast<int>(fighters->size()) : 0;
    engine::GameObject* section = CreateSection(kFighterType, kSectionTitleKeys[0], entries, previous);
    engine::GameObject* holder = ChildAt(section, "Grid");
    if (fighters)
        for (const PlayerData& fighter : *fighters) {
            engine::GameObject* button = engine::Instantiate(FighterGoodsButton::kTemplate, holder);
            if (auto* goods = button->GetComponent<FighterGoodsButton>()) goods->SetFighterData(fighter);
        }
    // The grid is laid out once all the buttons are in it.
    if (auto* layout = holder ? holder->GetComponent<engine::Grid>() : nullptr) layout->Reposition();
    return section;
}

engine::GameObject* ShopUIForm::CreateShopWidget(ShopData::GOODS_TYPE type, const std::vector<ShopData>& list,
                                                 engine::GameObject* previous) {
    // The type's numeric value picks the title, so the title table must follow the order of
    // GOODS_TYPE, with entry 0 being the one the fighters use.
    const char* titleKey = kSectionTitleKeys[static_cast<std::size_t>(type)];
    engine::GameObject* section =
        CreateSection(ShopData::GoodsTypeName(type), titleKey, static_cast<int>(list.size()), previous);
    engine::GameObject* holder = ChildAt(section, "Grid");
    for (const ShopData& good : list) {
        engine::GameObject* button = engine::Instantiate(GoodsButton::kTemplate, holder);
        if (auto* goods = button->GetComponent<GoodsButton>()) goods->SetShopData(good);
    }
    if (auto* layout = holder ? holder->GetComponent<engine::Grid>() : nullptr) layout->Reposition();
    return section;
}

void ShopUIForm::Update() {
    if (isStart) {
        // The first opening's snap to the top, unless a shortcut already sent the column elsewhere.
        if (scrollView && !shortcutSpring) scrollView->SpringTo({scrollRest.x, TopY(), scrollRest.z}, kSpringStrength);
        isStart = false;
    }
    const SaveData& save = DataManager::Instance().CurrentRecord();
    ShowNumber(coinLabel, save.coin, shownCoin);
    ShowNumber(diamondLabel, save.diamond, shownDiamond);
}

// Each label needs its own remembered number, passed as shown, so that text is built only on a
// change. Without a label nothing is remembered either.
void ShopUIForm::ShowNumber(engine::Label* label, int value, int& shown) {
    if (!label || value == shown) return;
    shown = value;
    label->SetText(std::to_string(value));
}

// Clears the shortcut's mark on every opening, so a shortcut has to be called after the open event
// to hold.
void ShopUIForm::OpenTweening() {
    shortcutSpring = false;
    if (scrollView) scrollView->SetDragAmount(0.0f, 0.0f);
}

// The form is closed first and the ad asked for afterwards; the mask and the close button both
// come through here.
void ShopUIForm::CloseForm() {
    Form::CloseForm();
    AdsManager::Instance().GetAdsFront().ShowAds();
}

// Gives the scroll view's y at which the grid's top meets the view's top edge. With a rest of 0, a
// clip region centred at -50 and 800 high, and the grid at 300, it is 0 - 50 + 400 - 300 = 50.
float ShopUIForm::TopY() const {
    // The view's top edge in the scroll view's parent stays put while the column moves; the column's
    // top is the grid's top, where the first section starts.
    engine::ClipRegion view = scrollPanel ? scrollPanel->baseClipRegion() : engine::ClipRegion{};
    float gridY = grid ? grid->transform().localPosition().y : 0.0f;
    return scrollRest.y + view.y + view.h * 0.5f - gridY;
}

// A larger y moves the column up. With a top of 50, a section at -520 gives 570. The result is
// capped so that the column's end does not rise above the view's bottom: for a length of 1540 in a
// view of 800 the cap is 50 + 740 = 790, so a section at -1040 stops there instead of at 1090. A
// column shorter than the view stays at the top, and an index past the end means the last section.
float ShopUIForm::SectionY(std::size_t index) const {
    if (sections.empty()) return TopY();
    index = std::min(index, sections.size() - 1);
    float top = TopY();
    float target = top - sections[index]->transform().localPosition().y;
    // The column's length: down to the last section's bottom.
    const engine::GameObject* last = sections.back();
    auto* lastSprite = last->GetComponent<engine::SpriteWidget>();
    float length = -last->transform().localPosition().y + (lastSprite ? lastSprite->height() : 0.0f);
    float viewHeight = scrollPanel ? scrollPanel->baseClipRegion().h : 0.0f;
    return std::min(target, top + std::max(0.0f, length - viewHeight));
}

// One is added to pass the fighters at index 0, so phase 1 goes to sections[2]. A negative phase
// is ignored, and one too large ends at the last section.
void ShopUIForm::MoveScrollView(int phase) {
    if (!scrollView || phase < 0) return;
    // The sections follow the fighters: phase 1 is the coin packs' section, phase 2 the diamonds'.
    scrollView->SpringTo({scrollRest.x, SectionY(static_cast<std::size_t>(phase) + 1), scrollRest.z}, kSpringStrength);
    // Keeps the first Update from springing the column back to the top over this move.
    shortcutSpring = true;
}

// Shows the icons only and credits nothing: the balance label follows the save record in Update.
// The count is the number of icons, and from is a world position.
void ShopUIForm::ReceiveCoinReward(engine::Vector3 from, int count) {
    Reward(from, count, kCoinMaterial, coinObject, coinGroup, coinPosition);
}

void ShopUIForm::ReceiveDiamondReward(engine::Vector3 from, int count) {
    Reward(from, count, kDiamondMaterial, diamondObject, diamondGroup, diamondPosition);
}

void ShopUIForm::Reward(engine::Vector3 from, int count, const char* material, engine::GameObject* target,
                        engine::GameObject* group, engine::Vector3 rest) {
    if (!effects || !target || count <= 0) return;
    // Over the column, and part of the shop: the icons go with it.
    engine::GameObject* burst = engine::Instantiate(RewardParticle::kTemplate, effects);
    burst->transform().SetPosition(from);
    auto* particle = burst->GetComponent<RewardParticle>();
    if (!particle) return;
    particle->SetTargetPos(target->transform().position());
    particle->SetParticleCount(count);
    particle->SetParticleMaterial(material);
    // Called as icons arrive. The previous bump is stopped first so that two tweens do not pull at
    // the group together, and heights are measured from the resting place rather than the current
    // one, so quick arrivals or overlapping bursts cannot make it drift. The last icon puts the
    // group exactly at rest without a bump.
    particle->arrivalEvent.Add([group, rest](bool last) {
        if (!group) return;
        engine::Tween::KillAll(group, false);
        if (last) {
            group->transform().SetLocalPosition(rest);
            return;
        }
        group->transform().SetLocalPosition({rest.x, rest.y + kBumpHeight, rest.z});
        engine::Tween::MoveLocalY(group, rest.y, kBumpSeconds).SetEase(engine::Ease::InBack).SetUpdate(true);
    });
}

}  // namespace contrail
