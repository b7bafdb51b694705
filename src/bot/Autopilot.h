#pragma once
// The autopilot (`--bot`): it plays the game through the input a person gives it, a pointer pressed,
// moved and released at screen positions. Before every frame it looks at the screen as the previous
// frame left it and decides what a player would do: tick both boxes of the terms window, wait for the
// splash, press sign-up on the reward-points form the menu opens by itself, press start on the main
// menu, steer the jet by dragging away from the missiles and enemy
// fighters closing in and toward pick-ups and coins, press the flare or the EMP when a missile is
// about to hit and uses are left, resume a pause, and after a game over play again, now and then
// through the rewarded video first or by way of the main menu. Now and then it looks round the menu
// first: it opens the fighter store, turns the strip by its arrows or a swipe and selects an owned
// fighter or closes, or opens the shop, scrolls it by dragging, sometimes buys a good it can afford
// (answering the yes/no popup), and closes; a game over sometimes leads to the shop first, by the
// form's shop button. A store or shop whose form class the build lacks is never visited. Its reaction
// times and choices come
// from its own random source seeded with the run's seed, so a seeded headless run repeats exactly. In a window it
// wraps the window's own source, which keeps the back key and the window's quit.
//
// With keys only (`--bot-keys`) it never touches the pointer: it steers with the arrow keys held
// toward the heading it wants (eight ways), fires the flare with Space and the EMP with E, walks the
// focus of a form to the button it means with arrow taps and presses it with Enter, and closes a
// full-screen ad with the back key. It does not scroll the shop then (a scroll is a drag).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bot/BotDice.h"
#include "bot/BotHand.h"
#include "bot/BotKeys.h"
#include "bot/Steering.h"
#include "engine/input/Input.h"
#include "engine/scene/ObjectHandle.h"

namespace engine {
class GameObject;
}

namespace contrail {
class DragController;
class Form;
class GameNormalMode;
class GoodsButton;
class InGameMainUI;
class InGameMode;
}  // namespace contrail

namespace contrail::bot {

class Autopilot : public engine::InputSource {
public:
    // What the autopilot sees on the screen.
    enum class SCREEN { NONE, TERMS, SPLASH, MENU, PLAY, GAME_OVER, PAUSE, ADVERT, STORE, SHOP, POPUP };
    // Where it goes from the menu before it starts a play.
    enum class VISIT { NONE, STORE, SHOP };
    // What it does after a game over.
    enum class AFTER_PLAY { PLAY_AGAIN, VIDEO_THEN_PLAY_AGAIN, HOME };

    static constexpr float kSteerRadius = 90.0f;    // pixels between the drag's anchor and the finger
    static constexpr float kItemCoolDown = 1.5f;    // seconds between two presses of an item button
    static constexpr float kItemDanger = 3.0f;      // Steering::Danger at which an item is used
    static constexpr float kVideoShare = 0.3f;      // share of game overs that go through the video
    static constexpr float kHomeShare = 0.25f;      // share of game overs that go home instead
    static constexpr float kConfirmShare = 0.7f;    // share of yes/no popups answered YES
    static constexpr float kSelectShare = 0.6f;     // share of store visits ending on an owned fighter that select it
    static constexpr int kMaxMoves = 4;             // strip turns or shop scrolls in a visit, at most
    static constexpr float kVisitLimit = 20.0f;     // seconds in the store or shop after which it only closes
    static constexpr float kSettled = 30.0f;        // UI units a second below which a scroll counts as still
    static constexpr int kMaxKeySteps = 24;         // arrow taps toward one button before it gives up on it

    // How often it looks round the store and the shop.
    struct Habits {
        float store = 0.25f;         // share of menus that open the fighter store before the play
        float shop = 0.25f;          // and that open the shop
        float gameOverShop = 0.2f;   // share of game overs that look into the shop first
        float buy = 0.5f;            // share of shop visits that buy a good
    };

    Autopilot();
    explicit Autopilot(Habits habits, bool keysOnly = false);

    void Poll(engine::InputState& state) override;
    bool Wrap(engine::InputSource* platform) override;
    // Seeds the autopilot's own random source (its reaction times and choices).
    void Seed(std::uint32_t seed) { dice.Seed(seed); }

    SCREEN Screen() const { return screen; }
    const BotHand& Hand() const { return hand; }
    const BotKeys& Keys() const { return keys; }
    bool KeysOnly() const { return keysOnly; }
    // Item presses made so far (flare, EMP).
    int FlaresUsed() const { return flaresUsed; }
    int EmpsUsed() const { return empsUsed; }
    // Rewarded videos started after a game over.
    int VideosStarted() const { return videosStarted; }
    // Openings of the fighter store and of the shop it asked for, and goods it pressed to buy.
    int StoreVisits() const { return storeVisits; }
    int ShopVisits() const { return shopVisits; }
    int PurchasesAsked() const { return purchasesAsked; }

private:
    BotDice dice;  // its reaction times and choices, apart from the game's random source
    SCREEN Look() const;
    void Think();
    // Counts the reaction time down; true once it has passed (a new one is drawn for the next act).
    bool Ready();
    void NewReaction();
    // Taps the object where it is on the screen (with keys only: walks the focus to it and presses
    // Enter, over the next frames); false when it is not on show.
    bool TapObject(engine::GameObject* object);
    // With keys only: the next arrow or Enter tap toward the button asked for; false when none is.
    bool StepTowardTarget();
    // A tap, of the finger or of the keys, is under way.
    bool Pressing() const;
    // Taps the object at `path` under an open form's visual; false when the form is not open or the
    // object is not on show.
    bool TapChild(const Form* form, std::string_view path);
    // The object at `path` under the form's visual, or null. The paths it asks for are the forms'
    // own, so one the template lacks is a broken build: it is logged, once per path.
    engine::GameObject* Part(const Form& form, std::string_view path);
    // Logs, once per name, a widget the form lacks.
    void Missing(const Form& form, std::string_view what);
    // Taps the HUD's flare (slot 0) or EMP (slot 1) button, wherever the hand setting put it.
    bool TapItemButton(const InGameMainUI& hud, int slot);

    void AtTerms();
    void AtMenu();
    void InPlay(GameNormalMode& mode);
    void AtGameOver();
    void AtAdvert();
    void AtStore();
    void AtShop();
    void AtPopup();
    // What a new menu or game over is met with, drawn once per game mode.
    void PlanMode(SCREEN now);
    // What a new visit to the store or shop does.
    void PlanVisit(SCREEN now, SCREEN before);
    // Presses at `from` and drags to `to` over `frames` frames, then lets go.
    void Swipe(engine::Vector2 from, engine::Vector2 to, int frames);
    // Moves the finger of a swipe under way one frame on; false when none is.
    bool Swiping();
    // Where the object is on the screen, pixels.
    static engine::Vector2 ScreenAt(const engine::GameObject& object);
    // A good of the open shop shown inside its scroll view that it can pay for and hold more of,
    // drawn at random, or null.
    engine::GameObject* AffordableGood(const Form& shop);
    // Whether a form of that key can be made in this build (asked once per key).
    bool Offered(const std::string& key, int& known) const;
    // The threats and pick-ups of the field as the steering sees them.
    void Survey(JetView& jet);
    // Presses the flare or the EMP when a hit is near; true when it did.
    bool UseItem(GameNormalMode& mode, const JetView& jet);
    // With keys only: holds the arrows toward the heading and taps the item keys.
    void KeysInPlay(GameNormalMode& mode, const DragController* drag);

    Habits habits;
    bool keysOnly = false;                    // plays with the keyboard alone
    BotHand hand;
    BotKeys keys;
    engine::ObjectHandle keyTarget;           // with keys only: the button the focus is walked to
    int keySteps = 0;                         // arrow taps made toward it
    engine::ObjectHandle stepFrom;            // the focus when the last arrow was tapped
    bool stepShown = false;                   // the ring was on show then (so the arrow moved, or was blocked)
    bool stepHorizontal = false;              // the last arrow was left or right
    engine::InputSource* platform = nullptr;  // the window's own source, polled first
    SCREEN screen = SCREEN::NONE;             // seen in the last frame
    float reaction = 0.0f;                    // seconds to wait before the next tap on this screen
    float waited = 0.0f;                      // seconds waited of it
    float itemWait = 0.0f;                    // seconds until an item button may be pressed again
    std::weak_ptr<InGameMode> play;           // the play last flown
    AFTER_PLAY afterPlay = AFTER_PLAY::PLAY_AGAIN;  // drawn once per game over
    bool videoAsked = false;                  // this game over's video button has been pressed
    engine::Vector2 anchor;                   // where a drag goes down, pixels
    std::vector<Threat> threats;              // kept between frames: a survey allocates nothing
    std::vector<Lure> lures;
    int flaresUsed = 0, empsUsed = 0, videosStarted = 0;
    std::weak_ptr<InGameMode> planned;        // the menu or game over whose plan is drawn
    VISIT menuVisit = VISIT::NONE;            // this menu's visit, until its button is pressed
    bool gameOverShop = false;                // this game over looks into the shop before its choice
    int moves = 0;                            // strip turns or shop scrolls left in this visit
    bool buy = false;                         // this shop visit still means to buy a good
    bool selectOwned = false;                 // this store visit selects the fighter it ends on if owned
    float visitTime = 0.0f;                   // seconds in this store or shop visit
    engine::Vector2 swipeFrom, swipeTo;       // a swipe's press and release, pixels
    int swipeFrame = 0, swipeFrames = 0;      // frames of it played and in all (0: no swipe)
    std::vector<GoodsButton*> goods;          // the shop's goods buttons, gathered when buying
    std::vector<engine::GameObject*> choices; // those it may buy now
    int storeVisits = 0, shopVisits = 0, purchasesAsked = 0;
    mutable int storeKnown = -1, shopKnown = -1;  // the form class is built in (1), not (0), unknown (-1)
    std::vector<const char*> missing;         // the paths already logged as missing, by their text's address
    static constexpr std::string_view kItemButtonNames[2] = {"the flare's item button", "the EMP's item button"};
    // The keys of the forms it looks at, made once (a key built every frame would allocate).
    const std::string termsKey, menuKey, hudKey, pauseKey, gameOverKey, dragKey, storeKey, shopKey, popupKey;
};

}  // namespace contrail::bot
