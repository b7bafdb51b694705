#pragma once
// The shop: one scrolling column of sections built from the catalogs, fighters first, then items, coin
// packs and diamond packs, each section three buttons to a row and as tall as its rows. The player's
// coins and diamonds show at the top left and bump as bought coins or diamonds fly in; every opening
// starts at the top, and the menu's coin and diamond shortcuts spring the column to their sections.
// The mask and the close button close it, and closing offers an interstitial. A pop-up window: the
// back key closes it when it is the first open pop-up in registration order.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/ShopData.h"
#include "engine/core/Vector.h"
#include "ui/Form.h"

namespace engine {
class GameObject;
class Label;
class ScrollView;
class UIPanel;
}  // namespace engine

namespace contrail {

class ShopUIForm : public Form {
public:
    static constexpr const char* kKey = "UIForm.ShopUIForm";
    static constexpr const char* kWidgetTemplate = "Prefab/GameObject/UI/ShopWidget";
    static constexpr const char* kCatalog = "Data/ShopData";
    static constexpr const char* kFighterType = "FIGHTER";  // the fighter section's type name
    static constexpr const char* kTitleSuffix = "_TYPE";
    static constexpr const char* kBackgroundSuffix = "_BACKGROUND";
    // The section headings' text keys: fighters, items, coins, diamonds.
    static constexpr std::array<const char*, 4> kSectionTitleKeys = {"ShopFighter", "ShopItem", "ShopCoin", "ShopDiamond"};
    static constexpr const char* kCoinMaterial = "COIN";        // the icons that fly to the coin counter
    static constexpr const char* kDiamondMaterial = "DIAMOND";  // and to the diamond counter
    static constexpr float kSectionGap = 20.0f;   // between two sections
    static constexpr float kRowTrim = 110.0f;     // a section's height minus one row's pitch
    static constexpr int kPerRow = 3;
    static constexpr float kSpringStrength = 10.0f;
    static constexpr float kBumpHeight = 10.0f;   // a counter's jump per landed icon
    static constexpr float kBumpSeconds = 0.4f;
    // What the shop binds in each section it makes from the section template.
    static constexpr std::string_view kWidgetPaths[] = {"WidgetSprite", "WidgetSprite/Label", "Grid"};
    // The close button in the top-right corner.
    static constexpr std::string_view kClosePath = "TopRight/Close";

    std::string ClassName() const override { return "ShopUIForm"; }
    std::span<const std::string_view> BoundChildren() const override { return kBoundPaths; }
    void Start() override;
    // First frame: to the top; every frame: the counters, rewritten only when a balance changed.
    void Update() override;
    void CloseForm() override;

    // Every opening: back to the top.
    void OpenTweening();
    void ReadAndCreateData();
    engine::GameObject* CreateFighterWidget(engine::GameObject* previous);
    engine::GameObject* CreateShopWidget(ShopData::GOODS_TYPE type, const std::vector<ShopData>& list,
                                         engine::GameObject* previous);
    // Springs the column to a section: 1 the coin packs, 2 the diamond packs (0 the items), never past
    // the column's end.
    void MoveScrollView(int phase);
    // Coins (diamonds) fly from a world position to their counter, `count` of them.
    void ReceiveCoinReward(engine::Vector3 from, int count);
    void ReceiveDiamondReward(engine::Vector3 from, int count);

    // A section's height for that many entries, from the height of the template's one row.
    static float SectionHeight(float templateHeight, int entries);
    // The sections in column order: fighters, items, coins, diamonds.
    std::span<engine::GameObject* const> Sections() const { return sections; }
    engine::ScrollView* Scroll() const { return scrollView; }
    // The scroll view's local y that shows the column's top at the top of the view.
    float TopY() const;
    // The scroll view's local y that shows that section's top at the top of the view, or the column's
    // end at the bottom when the rest is shorter than the view.
    float SectionY(std::size_t index) const;

private:
    static constexpr std::string_view kBoundPaths[] = {
        "Mask",        "Anchor",          "Anchor/Scroll View",       "Anchor/Scroll View/Grid",
        "TopLeft/Coin", "TopLeft/Coin/Label", "TopLeft/Coin/CoinSprite", "TopLeft/Diamond",
        "TopLeft/Diamond/Label", "TopLeft/Diamond/DiamondSprite", kClosePath, "Effects"};

    // A new section under the grid, below the previous one, titled and tinted for its type.
    engine::GameObject* CreateSection(const char* typeName, const char* titleKey, int entries, engine::GameObject* previous);
    // The icons fly to `target`; each landing bumps `group` from its rest position.
    void Reward(engine::Vector3 from, int count, const char* material, engine::GameObject* target,
                engine::GameObject* group, engine::Vector3 rest);
    static void ShowNumber(engine::Label* label, int value, int& shown);

    engine::GameObject* grid = nullptr;    // the sections' parent
    engine::GameObject* anchor = nullptr;
    engine::GameObject* effects = nullptr;  // the panel over the column where the reward icons fly
    engine::ScrollView* scrollView = nullptr;
    engine::UIPanel* scrollPanel = nullptr;  // the scroll view's clipping panel
    engine::Label* coinLabel = nullptr;
    engine::Label* diamondLabel = nullptr;
    engine::GameObject* coinObject = nullptr;     // the coin icon: where bought coins fly
    engine::GameObject* diamondObject = nullptr;  // the diamond icon
    engine::GameObject* coinGroup = nullptr;      // "TopLeft/Coin", bumped per landed coin
    engine::GameObject* diamondGroup = nullptr;
    engine::Vector3 coinPosition;     // rest local positions of the counter groups
    engine::Vector3 diamondPosition;
    engine::Vector3 scrollRest;       // the scroll view's local position in the template
    std::vector<engine::GameObject*> sections;
    bool isStart = false;         // from the start until the first frame
    bool shortcutSpring = false;  // a shortcut sprang the column since the opening
    int shownCoin = -1;           // the balances last written to the counters
    int shownDiamond = -1;
};

}  // namespace contrail
