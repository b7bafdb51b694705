/*
 * Plays the game as an input source. Each Poll lets the platform's source fill the input state,
 * works out which screen is up, lets that screen's routine decide what to do, and writes the
 * pointer's or the keyboard's state on top. A change of screen drops whatever was being pressed,
 * draws a new reaction time and, where needed, plans the visit or what follows the play. The
 * screen routines share one rhythm: they wait until Ready, start a press or a swipe, then call
 * NewReaction. In keys-only mode a press on a widget is a walk of the focus over several frames,
 * and flying uses arrow keys instead of a drag.
 */
#include "bot/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "ads/AdsManager.h"
#include "ads/LocalAdClient.h"
#include "ads/LocalAdView.h"
#include "app/BaseObjectPool.h"
#include "app/ObjectManager.h"
#include "data/DataManager.h"
#include "data/ShopData.h"
#include "engine/core/Angle.h"
#include "engine/core/FloatMath.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/FocusNavigator.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/UIPanel.h"
#include "flight/DragController.h"
#include "flight/DragMovement.h"
#include "flight/EnemyFighter.h"
#include "flight/EnemyMissile.h"
#include "flight/PlayerFighter.h"
#include "game/EndMode.h"
#include "game/GameNormalMode.h"
#include "game/InGameManager.h"
#include "game/StartMode.h"
#include "items/FieldItem.h"
#include "items/FixedItemButton.h"
#include "items/Item.h"
#include "screens/GoodsButton.h"
#include "screens/InGameMainUI.h"
#include "screens/MainMenu.h"
#include "screens/PauseForm.h"
#include "screens/PlayerStore.h"
#include "screens/RbOffUIForm.h"
#include "screens/RestartMenu.h"
#include "screens/ShopUIForm.h"
#include "ui/AgreementWindow.h"
#include "ui/ChildPath.h"
#include "ui/FormFactory.h"
#include "ui/FormManager.h"
#include "ui/SelectPopupForm.h"

namespace contrail::bot {

namespace {
// The widgets it presses and watches are named by the forms' own paths, which the forms bind too and
// the data check holds to their templates; the HUD's item buttons are asked of the HUD, since they
// move to the side the player's hand setting chooses.
constexpr std::string_view kMenuStore[2] = {MainMenu::kStorePath, MainMenu::kFighterPath};
constexpr std::string_view kStoreArrows[2] = {PlayerStore::kLeftPath, PlayerStore::kRightPath};
constexpr std::string_view kPopupAnswers[2] = {SelectPopupForm::kNoPath, SelectPopupForm::kYesPath};

// A figure of 50 is 10 world units a second. Survey scales the jet and the threats by this same
// factor, so their speeds can be compared.
constexpr float kWorldSpeed = 0.2f;  // world units a second per point of a speed figure
constexpr float kCoinWeight = 0.6f, kItemWeight = 0.8f, kFeverWeight = 0.7f;  // how much each pick-up is wanted

// The interstitial or rewarded video of the local ad stand-in on screen, or null. (A real ad network
// draws its own screens, which the autopilot leaves to close by themselves.)
engine::GameObject* FullScreenAd() {
    AdsManager* ads = AdsManager::Find();
    auto* local = ads ? dynamic_cast<LocalAdClient*>(&ads->Client()) : nullptr;
    return local ? local->FullScreenView() : nullptr;
}

// Null covers three cases alike: no form manager yet, no such form, and a form that exists but is
// not open. Callers can pass the result straight to TapChild, which takes null.
const Form* OpenForm(std::string_view key) {
    if (!FormManager::HasInstance()) return nullptr;
    const Form* form = FormManager::Instance().GetWindow<Form>(key);
    return form && form->IsOpen() ? form : nullptr;
}

// The rotation is in degrees about z: 0 points along +x, 90 along +y. The sine goes to y and the
// cosine to x, so the argument order matters.
engine::Vector2 Heading(const engine::Transform& t) {
    float radians = t.rotationZ() * engine::kDeg2Rad;
    engine::Vector2 heading;
    engine::SinCos(radians, heading.y, heading.x);
    return heading;
}
}  // namespace

Autopilot::Autopilot() : Autopilot(Habits{}) {}

Autopilot::Autopilot(Habits habits, bool keysOnly)
    : habits(habits), keysOnly(keysOnly), termsKey(AgreementWindow::kKey), menuKey(MainMenu::kKey), hudKey(InGameMainUI::kKey), pauseKey(PauseForm::kKey),
      gameOverKey(RestartMenu::kKey), dragKey("UIForm.DragController"), storeKey(PlayerStore::kKey),
      shopKey(ShopUIForm::kKey), popupKey(SelectPopupForm::kKey) {
    // Survey and AffordableGood clear and refill these lists again and again, so the room reserved
    // here is reused. The sizes are starting room, not limits.
    threats.reserve(128);
    lures.reserve(16);
    goods.reserve(64);
    choices.reserve(64);
    missing.reserve(8);
}

bool Autopilot::Wrap(engine::InputSource* source) {
    platform = source;
    return true;
}

// The order counts: the platform's source goes first so that the autopilot's input is laid over
// it, and Think runs before Fill so that a press decided now is in this same state.
void Autopilot::Poll(engine::InputState& state) {
    if (platform) platform->Poll(state);  // the back key and anything else it does not drive
    Think();
    if (keysOnly) keys.Fill(state);
    else hand.Fill(state);
}

// In keys-only mode a target still being walked to counts as a press, even between two arrow taps.
// Without that, Ready would let the screen routine choose another target in the middle of the
// walk.
bool Autopilot::Pressing() const { return hand.Tapping() || keys.Tapping() || static_cast<bool>(keyTarget); }

// The order of the tests is the rule here. Adverts and forms are asked before the game mode,
// because they can be up while a mode is still current: a shop opened from the results must read
// as SHOP, not GAME_OVER, and a paused play as PAUSE, not PLAY.
Autopilot::SCREEN Autopilot::Look() const {
    if (!InGameManager::HasInstance() || !FormManager::HasInstance()) return SCREEN::NONE;
    InGameManager& game = InGameManager::Instance();
    if (AdsManager* ads = AdsManager::Find(); ads && (ads->GetAdsFront().IsAdsShowing() || ads->GetAdsRewarded().IsShowing()))
        return SCREEN::ADVERT;
    if (OpenForm(termsKey)) return SCREEN::TERMS;
    if (game.CompanyIconObject()) return SCREEN::SPLASH;
    if (OpenForm(pauseKey)) return SCREEN::PAUSE;
    // The yes/no popup is answered only over the shop: elsewhere it asks what a person would decide.
    if (OpenForm(shopKey)) return OpenForm(popupKey) ? SCREEN::POPUP : SCREEN::SHOP;
    if (OpenForm(storeKey)) return SCREEN::STORE;
    InGameMode* mode = game.CurrentGameMode().get();
    if (dynamic_cast<GameNormalMode*>(mode)) return SCREEN::PLAY;
    if (dynamic_cast<EndMode*>(mode)) return SCREEN::GAME_OVER;
    // Start mode alone is not enough: until IsCIClose holds, the answer is NONE and nothing is
    // pressed.
    if (dynamic_cast<StartMode*>(mode) && game.IsCIClose()) return SCREEN::MENU;
    return SCREEN::NONE;
}

// Sets a fresh wait of 0.35 to 0.9 seconds. It is called after a press that worked and on each
// change of screen; a press that failed leaves the old wait run out, so the next frame tries
// again.
void Autopilot::NewReaction() {
    reaction = dice.Range(0.35f, 0.9f);
    waited = 0.0f;
}

// Each call adds a frame's time, so a screen routine should ask once a frame. Callers put it last
// in their conditions, which makes the wait start when the panel has grown or the strip has
// settled, not before. Unscaled time keeps the count independent of the game's time scale. With a
// reaction of 0.5 at 60 frames a second, about 30 calls pass before it says yes.
bool Autopilot::Ready() {
    if (Pressing()) return false;
    waited += engine::Time::unscaledDeltaTime();
    return waited >= reaction;
}

void Autopilot::Think() {
    SCREEN now = Look();
    if (now != screen) {
        // PlanVisit needs the screen that was left, to tell a return from the popup from a new
        // visit.
        SCREEN before = screen;
        screen = now;
        // A press, swipe or key walk begun on the old screen must not carry on into the new one,
        // where it would land on other widgets.
        hand.Lift();
        keys.Lift();
        keyTarget = {};
        swipeFrames = 0;
        NewReaction();
        PlanMode(now);
        PlanVisit(now, before);
    }
    // While a key walk is under way it takes the whole frame. When the walk gives up, the screen's
    // routine runs in this same frame.
    if (keysOnly && StepTowardTarget()) return;
    switch (screen) {
        case SCREEN::TERMS: AtTerms(); break;
        case SCREEN::MENU: AtMenu(); break;
        case SCREEN::PLAY:
            // The cast holds because Look, earlier in this call, returned PLAY after a
            // dynamic_cast of the current mode to this type.
            InPlay(static_cast<GameNormalMode&>(*InGameManager::Instance().CurrentGameMode()));
            break;
        case SCREEN::GAME_OVER: AtGameOver(); break;
        case SCREEN::PAUSE:
            if (Ready() && TapChild(OpenForm(pauseKey), PauseForm::kResumePath)) NewReaction();
            break;
        case SCREEN::ADVERT: AtAdvert(); break;
        case SCREEN::STORE: AtStore(); break;
        case SCREEN::SHOP: AtShop(); break;
        case SCREEN::POPUP: AtPopup(); break;
        case SCREEN::SPLASH:
        case SCREEN::NONE: hand.Lift(); break;
    }
}

// True means a press was begun, not that it has landed. With the pointer the tap starts at the
// object's screen position; in keys-only mode the object is just noted as the target, and
// StepTowardTarget does the pressing over later frames. False means the object is null or hidden,
// or there is no form manager or camera to place it.
bool Autopilot::TapObject(engine::GameObject* object) {
    if (!object || !object->activeInHierarchy() || !FormManager::HasInstance()) return false;
    if (keysOnly) {
        // A handle is kept rather than the pointer, since the walk lasts several frames and the
        // object may be gone before it ends; Get is checked for null on each step.
        keyTarget = object->handle();
        keySteps = 0;
        stepFrom = {};
        return true;
    }
    engine::Camera* camera = FormManager::Instance().CurrentCamera();
    if (!camera) return false;
    engine::Vector3 at = camera->WorldToScreenPoint(object->transform().position());
    hand.Tap({at.x, at.y});
    return true;
}

// Moves the focus one arrow at a time until it is on the target, then presses Enter. True means
// the walk used this frame. A target that is gone or hidden, or more than kMaxKeySteps steps, ends
// the walk with false, and the screen's routine may then choose afresh.
bool Autopilot::StepTowardTarget() {
    engine::GameObject* target = keyTarget.Get();
    if (!target || !target->activeInHierarchy() || keySteps > kMaxKeySteps) {
        keyTarget = {};
        return false;
    }
    if (keys.Tapping()) return true;
    const engine::FocusNavigator& navigator = engine::FocusNavigator::Instance();
    engine::GameObject* focus = navigator.focused();
    if (focus == target) {
        keys.Tap(engine::Key::ENTER);
        // The target is dropped as soon as Enter is tapped; the tap itself keeps Pressing true
        // until it is over.
        keyTarget = {};
        return true;
    }
    // Counted before the focus test, so frames in which no form offers the focus use up steps too
    // and the walk cannot wait for ever.
    ++keySteps;
    if (!focus) return true;  // no form offers the focus yet
    // The longer axis goes first, and a tie goes sideways. With the target 300 to the right and
    // 120 below, d is (300, -120) and the key is RIGHT; if that leaves the focus where it was, the
    // next key is DOWN.
    engine::Vector2 d = ScreenAt(*target) - ScreenAt(*focus);
    bool horizontal = std::fabs(d.x) >= std::fabs(d.y);
    // The last arrow moved nothing although the ring was up: the way is blocked, try the other axis.
    if (stepShown && stepFrom == focus->handle()) horizontal = !stepHorizontal;
    stepFrom = focus->handle();
    // Noted before the tap. An arrow sent while the keys were not yet in use is not taken as
    // blocked if the focus stays put.
    stepShown = navigator.keysInUse();
    stepHorizontal = horizontal;
    keys.Tap(horizontal ? (d.x >= 0.0f ? engine::Key::RIGHT : engine::Key::LEFT) : (d.y >= 0.0f ? engine::Key::UP : engine::Key::DOWN));
    return true;
}

// False for a closed form, a missing part or a hidden one, so callers can chain a lookup and a
// press and fall through to their next choice.
bool Autopilot::TapChild(const Form* form, std::string_view path) {
    return form && TapObject(Part(*form, path));
}

engine::GameObject* Autopilot::Part(const Form& form, std::string_view path) {
    engine::GameObject* part = ChildAt(form.UIObject(), path);
    if (!part) Missing(form, path);
    return part;
}

// The screen routines look their widgets up again and again, so a path already reported is skipped
// to keep the log from filling with one message.
void Autopilot::Missing(const Form& form, std::string_view what) {
    if (std::find(missing.begin(), missing.end(), what.data()) != missing.end()) return;
    missing.push_back(what.data());
    engine::Log::Error("Autopilot: " + form.ClassName() + " has no \"" + std::string(what) + "\" to press or watch");
}

// Ticks one box for each reaction, the service terms first. With both ticked it presses nothing
// more and waits for the screen to change.
void Autopilot::AtTerms() {
    const auto* window = dynamic_cast<const AgreementWindow*>(OpenForm(termsKey));
    if (!window || !Ready()) return;
    if (window->ServiceTicked() && window->PrivacyTicked()) return;
    if (TapChild(window, !window->ServiceTicked() ? AgreementWindow::kServicePath : AgreementWindow::kPrivacyPath)) NewReaction();
}

void Autopilot::PlanMode(SCREEN now) {
    if (now != SCREEN::MENU && now != SCREEN::GAME_OVER) return;
    std::shared_ptr<InGameMode> mode = InGameManager::Instance().CurrentGameMode();
    if (planned.lock() == mode) return;  // back from a visit, an ad or a video: the plan stands
    // Remembering the mode ties one plan to one menu or one result screen; a new mode object
    // brings a new draw.
    planned = mode;
    float r = dice.Value();
    if (now == SCREEN::MENU) {
        // One draw is split into bands. With a store habit of 0.3 and a shop habit of 0.2, 0.25
        // goes to the store, 0.4 to the shop and 0.7 straight to play. A visit whose form cannot
        // be made is then dropped.
        menuVisit = r < habits.store ? VISIT::STORE : r < habits.store + habits.shop ? VISIT::SHOP : VISIT::NONE;
        if ((menuVisit == VISIT::STORE && !Offered(storeKey, storeKnown)) || (menuVisit == VISIT::SHOP && !Offered(shopKey, shopKnown)))
            menuVisit = VISIT::NONE;
        return;
    }
    afterPlay = r < kVideoShare ? AFTER_PLAY::VIDEO_THEN_PLAY_AGAIN : r < kVideoShare + kHomeShare ? AFTER_PLAY::HOME
                                                                                                  : AFTER_PLAY::PLAY_AGAIN;
    videoAsked = false;
    gameOverShop = dice.Value() < habits.gameOverShop && Offered(shopKey, shopKnown);
}

// Sets how long a store or shop visit browses and how it ends. Coming back from the popup is the
// same visit, so its time and moves stand; coming from elsewhere starts a new one.
void Autopilot::PlanVisit(SCREEN now, SCREEN before) {
    if (now != SCREEN::STORE && now != SCREEN::SHOP) return;
    if (now == SCREEN::SHOP && before == SCREEN::POPUP) {  // the purchase was answered: on to closing
        buy = false;
        return;
    }
    visitTime = 0.0f;
    // The upper end of an integer Range is left out, hence the + 1: this gives 1 to kMaxMoves.
    moves = dice.Range(1, kMaxMoves + 1);
    buy = now == SCREEN::SHOP && dice.Value() < habits.buy;
    selectOwned = now == SCREEN::STORE && dice.Value() < kSelectShare;
}

// A negative known means not asked yet; afterwards it holds 0 or 1, so the form is not built again
// for later plans.
bool Autopilot::Offered(const std::string& key, int& known) const {
    if (known < 0) known = FormFactory::Create(key) ? 1 : 0;  // an empty form, made and dropped once
    return known == 1;
}

// The sign-up form comes first, then the planned visit, then the start button. A visit whose
// button cannot be pressed falls through to start in the same call, so the menu is never left
// waiting on it.
void Autopilot::AtMenu() {
    if (!Ready()) return;
    // The reward-points sign-up form the menu opens by itself: it signs up.
    if (TapChild(OpenForm(RbOffUIForm::kKey), RbOffUIForm::kSignUpPath)) {
        NewReaction();
        return;
    }
    const Form* menu = OpenForm(menuKey);
    VISIT visit = menuVisit;
    menuVisit = VISIT::NONE;  // one visit a menu: back from it, the play starts
    const std::string_view button = visit == VISIT::SHOP    ? MainMenu::kShopPath
                                    : visit == VISIT::STORE ? kMenuStore[dice.Range(0, 2)]
                                                            : std::string_view{};
    if (!button.empty() && TapChild(menu, button)) {
        ++(visit == VISIT::SHOP ? shopVisits : storeVisits);
        NewReaction();
        return;
    }
    if (TapChild(menu, MainMenu::kStartPath)) NewReaction();
}

void Autopilot::AtGameOver() {
    const Form* form = OpenForm(gameOverKey);
    if (!form) return;
    // The results pop in one panel after another; the buttons come last.
    engine::GameObject* buttons = Part(*form, RestartMenu::kButtonFormPath);
    // The buttons grow as they pop in; below 0.99 of full size they are still moving and the wait
    // has not begun.
    if (!buttons || buttons->transform().localScale().x < 0.99f || !Ready()) return;
    AdsManager* ads = AdsManager::Find();
    bool videoLoaded = ads && ads->GetAdsRewarded().IsLoaded();
    if (gameOverShop) {
        // Cleared before the press, so the shop is tried once for each result screen and a failed
        // press goes on to the other buttons.
        gameOverShop = false;
        if (TapChild(form, RestartMenu::kShopPath)) {
            ++shopVisits;
            NewReaction();
            return;
        }
    }
    engine::GameObject* videoButton = Part(*form, RestartMenu::kAdRewardPath);
    // A video that is not loaded, or was already asked for, drops through to the restart button
    // below. That is also how the second half of the plan comes about: back from the video,
    // videoAsked is set and the next press is restart.
    if (afterPlay == AFTER_PLAY::VIDEO_THEN_PLAY_AGAIN && !videoAsked && videoLoaded && TapObject(videoButton)) {
        videoAsked = true;
        ++videosStarted;
        NewReaction();
        return;
    }
    if (TapChild(form, afterPlay == AFTER_PLAY::HOME ? RestartMenu::kHomePath : RestartMenu::kRestartPath)) NewReaction();
}

void Autopilot::AtAdvert() {
    // A video is watched to its reward and an interstitial until its close button shows; then closed.
    engine::GameObject* ad = FullScreenAd();
    const auto* view = ad ? ad->GetComponent<LocalAdView>() : nullptr;
    if (!view || !view->CountdownDone() || !Ready()) return;
    if (keysOnly) {  // an ad is no form: the back key closes it once its close button shows
        keys.TapBack();
        NewReaction();
        return;
    }
    if (TapObject(ChildAt(ad, LocalAdView::kClosePath))) NewReaction();
}

// Gives (0, 0) when there is no camera. It needs a form manager to exist.
engine::Vector2 Autopilot::ScreenAt(const engine::GameObject& object) {
    engine::Camera* camera = FormManager::Instance().CurrentCamera();
    engine::Vector3 at = camera ? camera->WorldToScreenPoint(object.transform().position()) : engine::Vector3{};
    return {at.x, at.y};
}

// Only puts the finger down; Swiping must then be called each frame to move and lift it. The frame
// count must be above zero, since zero is how Swiping knows there is no swipe, and the finger
// would stay down.
void Autopilot::Swipe(engine::Vector2 from, engine::Vector2 to, int frames) {
    swipeFrom = from;
    swipeTo = to;
    swipeFrame = 0;
    swipeFrames = frames;
    hand.Hold(from);  // the press, where the swipe starts
}

// True means the finger had this frame, the lifting one included, so the caller does nothing else.
// With 10 frames, calls 1 to 10 move it a tenth of the way each, ending exactly on swipeTo, and
// call 11 lifts it.
bool Autopilot::Swiping() {
    if (swipeFrames == 0) return false;
    if (++swipeFrame > swipeFrames) {  // the finger rested at the end for a frame: let go
        swipeFrames = 0;
        hand.Lift();
        NewReaction();
        return true;
    }
    float t = static_cast<float>(swipeFrame) / static_cast<float>(swipeFrames);
    hand.Hold(swipeFrom + (swipeTo - swipeFrom) * t);
    return true;
}

void Autopilot::AtStore() {
    const auto* store = dynamic_cast<const PlayerStore*>(OpenForm(storeKey));
    visitTime += engine::Time::unscaledDeltaTime();
    // Swiping is asked before Ready and the settling tests, since a swipe under way has to be
    // moved on every frame.
    if (!store || Swiping()) return;
    // Nothing is pressed while the panel still grows or the strip still runs to its card.
    engine::GameObject* front = store->FrontForm();
    engine::ScrollView* strip = store->Scroll();
    if (!front || front->transform().localScale().x < 0.99f || !Ready()) return;
    if (strip && (strip->isDragging() || strip->currentMomentum().Magnitude() > kSettled)) return;
    if (moves > 0 && visitTime < kVisitLimit) {
        --moves;
        engine::GameObject* card = store->Card(store->CenteredIndex());
        // Keys cannot drag, so keys-only mode browses by the arrow buttons alone. With the
        // pointer, half the moves are swipes, provided there is a visible card to start on.
        if (dice.Value() < 0.5f || keysOnly || !card || !card->activeInHierarchy()) {
            if (TapChild(store, kStoreArrows[dice.Range(0, 2)])) NewReaction();
            return;
        }
        engine::Vector2 at = ScreenAt(*card);
        // One draw a statement: a compiler may evaluate a call's arguments in any order.
        float reach = dice.Range(0.15f, 0.35f) * static_cast<float>(engine::Screen::width());
        const bool left = dice.Value() < 0.5f;
        const int frames = dice.Range(8, 20);
        Swipe(at, at + engine::Vector2{left ? -reach : reach, 0.0f}, frames);
        return;
    }
    const SaveData& save = DataManager::Instance().CurrentRecord();
    // Read now, with the strip settled and the moves spent, so that it is the fighter finally
    // chosen. Select is pressed just for one in the unlock list; otherwise the store is closed.
    const PlayerData fighter = store->GetDataFromIndex();
    bool owned = std::find(save.fighterUnlockList.begin(), save.fighterUnlockList.end(), fighter.id) != save.fighterUnlockList.end();
    if (TapChild(store, selectOwned && owned ? PlayerStore::kSelectPath : PlayerStore::kClosePath)) NewReaction();
}

// Picks at random among the goods that are in view, can be paid for and still fit in the save.
// Null when none qualifies or the view's clip is unknown.
engine::GameObject* Autopilot::AffordableGood(const Form& shop) {
    const auto* form = dynamic_cast<const ShopUIForm*>(&shop);
    engine::ScrollView* scroll = form ? form->Scroll() : nullptr;
    engine::UIPanel* panel = scroll ? scroll->panel() : nullptr;
    engine::Vector2 center, size;
    if (!panel || !panel->LocalClip(center, size)) return nullptr;
    const SaveData& save = DataManager::Instance().CurrentRecord();
    goods.clear();
    choices.clear();
    shop.UIObject()->GetComponentsInChildren(goods);
    constexpr float kMargin = 90.0f;  // UI units a good stays inside the view's edges, so the press lands on it
    for (GoodsButton* good : goods) {
        const ShopData& data = good->Data();
        engine::GameObject& object = good->gameObject();
        // Measured in the panel's own space from the middle of its clip, the same space as size.
        // With a view 900 high, a good may lie at most 450 - 90 = 360 above or below the middle.
        engine::Vector2 local = panel->gameObject().transform().InverseTransformPoint(object.transform().position()).XY() - center;
        if (!object.activeInHierarchy() || std::fabs(local.x) > size.x * 0.5f - kMargin || std::fabs(local.y) > size.y * 0.5f - kMargin)
            continue;
        std::int32_t price = ShopData::ChargedPrice(data.price);
        // Goods priced in neither coins nor diamonds count as payable, as there is no balance here
        // to hold them against.
        bool paid = data.priceType == ShopData::PRICE_TYPE::COIN      ? save.coin >= price
                    : data.priceType == ShopData::PRICE_TYPE::DIAMOND ? save.diamond >= price
                                                                      : true;
        bool room = true;
        for (const ShopItem& item : kShopItems)
            if (data.goodsType == ShopData::GOODS_TYPE::ITEM && data.name == item.name) room = save.*item.field + data.count <= item.cap;
        if (paid && room) choices.push_back(&object);
    }
    // The empty case is handled first because a draw from an empty range has no valid index.
    return choices.empty() ? nullptr : choices[static_cast<std::size_t>(dice.Range(0, static_cast<int>(choices.size())))];
}

// A visit runs in three stages: scrolls until the moves are spent, then at most one purchase, then
// the close button. Running out of time or using keys cuts the scrolls; running out of time also
// drops the purchase.
void Autopilot::AtShop() {
    const auto* shop = dynamic_cast<const ShopUIForm*>(OpenForm(shopKey));
    visitTime += engine::Time::unscaledDeltaTime();
    if (!shop || Swiping() || !Ready()) return;
    engine::ScrollView* scroll = shop->Scroll();
    if (scroll && (scroll->isDragging() || scroll->currentMomentum().Magnitude() > kSettled)) return;
    if (visitTime >= kVisitLimit) {
        moves = 0;
        buy = false;
    }
    if (keysOnly) moves = 0;  // a scroll is a drag
    if (moves > 0) {
        --moves;
        // A drag starts in the middle of the view, on whatever good is there: moved past a few pixels
        // it scrolls and buys nothing.
        engine::UIPanel* panel = scroll ? scroll->panel() : nullptr;
        engine::Vector2 center, size;
        engine::Camera* camera = FormManager::Instance().CurrentCamera();
        if (!panel || !camera || !panel->LocalClip(center, size)) return;
        engine::Vector3 at = camera->WorldToScreenPoint(panel->gameObject().transform().TransformPoint(center));
        // On a screen 1280 high this is 192 to 512, and six drags in ten go upward.
        float reach = dice.Range(0.15f, 0.4f) * static_cast<float>(engine::Screen::height());
        const bool up = dice.Value() < 0.6f;
        const int frames = dice.Range(8, 20);
        Swipe({at.x, at.y}, {at.x, at.y + (up ? reach : -reach)}, frames);
        return;
    }
    if (buy) {
        // Cleared before looking, so a visit with nothing affordable goes straight on to closing
        // instead of searching again each frame.
        buy = false;
        if (engine::GameObject* good = AffordableGood(*shop); good && TapObject(good)) {
            // Counts presses on a good; the popup may still be answered with no.
            ++purchasesAsked;
            NewReaction();
            return;
        }
    }
    if (TapChild(shop, ShopUIForm::kClosePath)) NewReaction();
}

void Autopilot::AtPopup() {
    const Form* popup = OpenForm(popupKey);
    engine::GameObject* window = popup ? Part(*popup, SelectPopupForm::kWindowPath) : nullptr;
    if (!window || window->transform().localScale().x < 0.99f || !Ready()) return;
    // Index 1 is yes, so kConfirmShare is the share of purchases confirmed.
    if (TapChild(popup, kPopupAnswers[dice.Value() < kConfirmShare ? 1 : 0])) NewReaction();
}

// Rebuilds the picture that steering and item use work from: the jet, the threats with their
// velocities, and the weighted pick-ups. It needs a player in the game, so both callers wait for
// the play to start.
void Autopilot::Survey(JetView& jet) {
    InGameManager& game = InGameManager::Instance();
    PlayerFighter* player = game.Player();
    jet.position = player->transform().position().XY();
    jet.heading = Heading(player->transform());
    jet.speed = player->FighterStatusNow().moveSpeed * kWorldSpeed;
    threats.clear();
    ObjectManager& objects = ObjectManager::Instance();
    for (const EnemyMissile* m : objects.GetPool<BaseObjectPool<EnemyMissile>>("MissilePool").activeObjects()) {
        // Missiles out of fuel, and below them fighters already falling, are not steered away
        // from.
        if (m->IsNoFuel() || !m->gameObject().activeInHierarchy()) continue;
        threats.push_back({m->transform().position().XY(), m->DirVector() * (m->GetTrackingStatus().moveSpeed * kWorldSpeed)});
    }
    for (const EnemyFighter* f : objects.GetPool<BaseObjectPool<EnemyFighter>>("EnemyFighterPool").activeObjects()) {
        if (f->State() == EnemyFighter::FIGHTER_STATE::FALLDOWN || !f->gameObject().activeInHierarchy()) continue;
        threats.push_back({f->transform().position().XY(), f->DirVector() * (f->GetTrackingStatus().moveSpeed * kWorldSpeed)});
    }
    lures.clear();
    auto add = [this](const std::vector<engine::GameObject*>& items, float weight) {
        for (const engine::GameObject* item : items)
            if (item && item->activeInHierarchy()) lures.push_back({item->transform().position().XY(), weight});
    };
    add(game.CoinItemList(), kCoinWeight);
    add(game.CurrentItemList(), kItemWeight);
    add(game.FeverItemList(), kFeverWeight);
}

// True means an item was used. The wait between items runs on scaled game time, and nothing is
// spent while the danger is under kItemDanger.
bool Autopilot::UseItem(GameNormalMode& mode, const JetView& jet) {
    itemWait -= engine::Time::deltaTime();
    if (itemWait > 0.0f || Steering::Danger(jet, threats) < kItemDanger) return false;
    const auto* hud = dynamic_cast<const InGameMainUI*>(OpenForm(hudKey));
    Item* flare = mode.FixedItem(0);
    Item* emp = mode.FixedItem(1);
    bool flareLeft = flare && flare->usageCount > 0, empLeft = emp && emp->usageCount > 0;
    if (!hud || (!flareLeft && !empLeft)) return false;
    // The flare is left behind the jet, so it meets a missile from behind; the EMP's blast is all round.
    int slot = empLeft && (!flareLeft || dice.Value() < 0.5f) ? 1 : 0;
    if (keysOnly) keys.Tap(slot == 0 ? engine::Key::SPACE : engine::Key::E);
    else if (!TapItemButton(*hud, slot)) return false;
    ++(slot == 0 ? flaresUsed : empsUsed);
    itemWait = kItemCoolDown;
    return true;
}

bool Autopilot::TapItemButton(const InGameMainUI& hud, int slot) {
    FixedItemButton* button = hud.ItemUi(slot);
    if (!button) Missing(hud, kItemButtonNames[slot]);
    return button && TapObject(&button->gameObject());
}

void Autopilot::InPlay(GameNormalMode& mode) {
    const auto* drag = dynamic_cast<const DragController*>(OpenForm(dragKey));
    // A different mode object means a new play, so the item wait of the last one is dropped.
    if (play.lock().get() != &mode) {  // a new play: nothing pressed yet
        play = InGameManager::Instance().CurrentGameMode();
        itemWait = 0.0f;
    }
    if (keysOnly) {
        KeysInPlay(mode, drag);
        return;
    }
    // An item tap under way has the finger, so steering waits until it is over.
    if (!mode.IsStart() || !drag || !drag->Movement() || hand.Tapping()) return;
    // A finger held since before the steering opened does not steer: lift it and press again.
    if (hand.Down() && drag->Movement()->PcKeyState() == DragMovement::KEY_STATE::KEY_NONE) {
        hand.Lift();
        return;
    }
    JetView jet;
    Survey(jet);
    // The one finger cannot tap an item and steer in the same frame, so steering gives way.
    if (UseItem(mode, jet)) return;
    engine::Vector2 want = Steering::Choose(jet, threats, lures);
    if (!hand.Down()) {  // a new press: it becomes the drag's anchor
        // On a 720 by 1280 screen the anchor is (360, 576).
        anchor = {static_cast<float>(engine::Screen::width()) * 0.5f, static_cast<float>(engine::Screen::height()) * 0.45f};
        hand.Hold(anchor);
        return;
    }
    // The finger is placed from the fixed anchor, not from where it last was, so offsets do not
    // add up from frame to frame.
    hand.Hold(anchor + want * kSteerRadius);
}

// Until the play has started and the steering exists, the keys are let go, so that no arrow is
// held from before.
void Autopilot::KeysInPlay(GameNormalMode& mode, const DragController* drag) {
    if (!mode.IsStart() || !drag || !drag->Movement()) {
        keys.Lift();
        return;
    }
    JetView jet;
    Survey(jet);
    // The result is not needed: the item has a key of its own, so the arrows are set in the same
    // frame.
    UseItem(mode, jet);
    keys.Hold(BotKeys::ArrowsToward(Steering::Choose(jet, threats, lures)));
}

}  // namespace contrail::bot
