#pragma once
// The fighter store: a pop-up over the main menu with a strip of large fighter cards that snaps so one
// card sits in the middle, and one action button under it for the centred fighter: its price (an
// unlock, paid at once without a question), "SELECT" for an owned one, or "Comming Soon" on the
// placeholder card at the end. Selecting writes the save's playerID, shows the fighter on the menu and
// closes the store after its scale-out. Each card shows its fighter's state (locked with its price,
// owned, selected with a check mark), derived every frame from the save record.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/PlayerData.h"
#include "ui/Form.h"

namespace engine {
class GameObject;
class Grid;
class Label;
class ScrollView;
class SpriteWidget;
}  // namespace engine

namespace contrail {

class PlayerStore : public Form {
public:
    static constexpr const char* kKey = "UIForm.PlayerStore";
    static constexpr const char* kFighterButtonTemplate = "Prefab/GameObject/UI/FighterButton";  // one card
    static constexpr const char* kComingSoonSprite = "CommingSoon";  // the placeholder's plane
    static constexpr const char* kSelectKey = "StoreSelect";         // the action button on an owned fighter
    static constexpr const char* kComingSoonKey = "StoreComingSoon";  // the action button on the placeholder
    static constexpr const char* kBuyPlayerEvent = "buy_player";      // analytics: + the id in three digits
    static constexpr float kOpenScale = 0.1f;    // the front panel grows from this on opening
    static constexpr float kCloseScale = 0.2f;   // and shrinks to this before a selection closes the store
    static constexpr float kTweenSeconds = 0.3f;
    static constexpr float kArrowSpring = 10.0f;  // how fast an arrow press brings the next card in
    static constexpr float kLockedDim = 0.35f;    // brightness of a locked fighter's plane on its card
    static constexpr float kFitHeight = 1100.0f;  // UI units of height the front panel needs, with a margin
    // The action button (buy or select), the arrows that turn the strip, and the close button.
    static constexpr std::string_view kSelectPath = "FrontForm/Select";
    static constexpr std::string_view kLeftPath = "FrontForm/Left";
    static constexpr std::string_view kRightPath = "FrontForm/Right";
    static constexpr std::string_view kClosePath = "FrontForm/Close";
    static constexpr std::string_view kPaths[] = {
        "FrontForm",           kSelectPath,                  "FrontForm/Select/PriceOrSelect",
        "FrontForm/Select/PriceType", "FrontForm/Scroll View", "FrontForm/Scroll View/Grid",
        kClosePath,            kLeftPath,                    kRightPath,
        "FrontForm/Wallet/Coin/Label", "FrontForm/Wallet/Diamond/Label"};
    // What every card binds under itself.
    static constexpr std::string_view kCardPaths[] = {"Plane", "Speed", "TurnSpeed", "Lock", "Price",
                                                      "Price/PriceType", "Owned", "Check"};

    std::string ClassName() const override { return "PlayerStore"; }
    std::string_view FocusStart() const override { return kSelectPath; }
    std::span<const std::string_view> BoundChildren() const override { return kPaths; }
    void Start() override;
    // The action button and the cards follow the centred fighter and the save record.
    void Update() override;
    void FixedUpdate() override {}

    // Builds one card per catalog fighter under the grid; the last one shows the placeholder.
    void LoadFighterButton();
    // The front panel's scale-in, on every opening.
    void OpenTweening();
    // The action button: selects an owned fighter, unlocks any other one when it can be paid.
    void OnSelectButton();
    // The catalog fighter whose card is centred in the strip.
    PlayerData GetDataFromIndex() const;
    // The position in the catalog of the centred card (what GetDataFromIndex looks up).
    int CenteredIndex() const;
    // Brings the card at that catalog position to the middle (an arrow, or a test).
    void ScrollToIndex(int index, bool instant);

    // The flight figures relative to the reference jet: "20%" for move speed 4.2, "-14%" for 3.0.
    static std::string SpeedText(float moveSpeed);
    static std::string TurnText(float turnSpeed);
    // The analytics name of an unlock: "buy_player" and the id in at least three digits.
    static std::string BuyPlayerEvent(int id);
    // The percentage text of a figure over its reference value, "{0:f0}%".
    static std::string RelativeText(float value, float reference);

    engine::GameObject* FrontForm() const { return frontForm; }
    engine::ScrollView* Scroll() const { return scrollView; }
    engine::Label* SelectLabel() const { return selectLabel; }
    engine::SpriteWidget* SelectPriceSprite() const { return selectPriceSprite; }
    // The card built for the catalog fighter at that position, or null.
    engine::GameObject* Card(int index) const;

private:
    // What the action button shows, so its label is rewritten only when that changes.
    enum class SHOWN { NOTHING, PRICE, SELECT, COMING_SOON };
    // One card and the pieces it shows its state with.
    struct CardView {
        engine::GameObject* card = nullptr;
        engine::SpriteWidget* plane = nullptr;
        engine::GameObject* lock = nullptr;
        engine::GameObject* price = nullptr;
        engine::GameObject* owned = nullptr;
        engine::GameObject* check = nullptr;
        int state = -1;  // the CARD_STATE shown, -1 before the first frame
    };
    enum CARD_STATE { LOCKED, OWNED, SELECTED, PLACEHOLDER };

    void ShowAction(const PlayerData& fighter, bool owned);
    void ShowCards();
    void ShowWallet();
    // The arrows show only where there is a card to go to: no "<" on the first, no ">" on the last.
    void ShowArrows(int index);
    // Unlocks a fighter on the record as it is now; false when it cannot be paid.
    bool Unlock(const PlayerData& fighter);
    void Select(const PlayerData& fighter);
    void OnArrow(int step);
    // The menu gets its fighter back however the store closes.
    void OnClosed();
    // Calls `action` on each click of the button at that path under the front panel.
    void OnClick(std::string_view path, void (PlayerStore::*action)());
    void OnLeft() { OnArrow(-1); }
    void OnRight() { OnArrow(1); }
    void OnClose();

    engine::GameObject* frontForm = nullptr;   // scaled when the store opens and closes
    engine::GameObject* selectButton = nullptr;
    engine::ScrollView* scrollView = nullptr;  // the strip of cards
    engine::Grid* grid = nullptr;              // its cell width finds the centred card
    engine::Label* selectLabel = nullptr;      // price, "SELECT" or "Comming Soon"
    engine::SpriteWidget* selectPriceSprite = nullptr;  // the currency of the shown price
    engine::Label* coinLabel = nullptr;
    engine::Label* diamondLabel = nullptr;
    engine::GameObject* leftArrow = nullptr;
    engine::GameObject* rightArrow = nullptr;
    std::vector<CardView> cards;  // in catalog order
    SHOWN shown = SHOWN::NOTHING;
    int shownIndex = -1;           // the fighter the action button was last written for
    std::int64_t shownCoin = -1, shownDiamond = -1;  // the balances on the wallet labels
    bool closing = false;          // the scale-out of a selection runs: further presses are ignored
};

}  // namespace contrail
