#include "bot/Autopilot.h"

#include <cmath>

#include "ads/AdsManager.h"
#include "ads/LocalAdClient.h"
#include "ads/LocalAdView.h"
#include "app/BaseObjectPool.h"
#include "app/ObjectManager.h"
#include "engine/core/Angle.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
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
#include "items/Item.h"
#include "screens/InGameMainUI.h"
#include "screens/MainMenu.h"
#include "screens/PauseForm.h"
#include "screens/RestartMenu.h"
#include "ui/AgreementWindow.h"
#include "ui/ChildPath.h"
#include "ui/FormManager.h"

namespace contrail::bot {

namespace {
// The widgets it presses, by their paths under each form's visual.
constexpr const char* kServiceBox = "Terms of Service/Button";
constexpr const char* kPrivacyBox = "Privacy Policy/Button";
constexpr const char* kStartButton = "BottomForm/Bottom/StartButton";
constexpr const char* kResumeButton = "Bottom/PauseMain/Resume";
constexpr const char* kAgainButton = "ButtonForm/ReStart";
constexpr const char* kHomeButton = "ButtonForm/Home";
constexpr const char* kButtonForm = "ButtonForm";
constexpr const char* kVideoButton = "AdReward";
constexpr const char* kCloseButton = "Close";  // of a full-screen ad
constexpr const char* kItemButtons[2] = {"BottomRight/ItemButtons/ItemButton1", "BottomRight/ItemButtons/ItemButton2"};

constexpr float kWorldSpeed = 0.2f;  // world units a second per point of a speed figure
constexpr float kCoinWeight = 0.6f, kItemWeight = 0.8f, kFeverWeight = 0.7f;  // how much each pick-up is wanted

// The interstitial or rewarded video of the local ad stand-in on screen, or null. (A real ad network
// draws its own screens, which the autopilot leaves to close by themselves.)
engine::GameObject* FullScreenAd() {
    AdsManager* ads = AdsManager::Find();
    auto* local = ads ? dynamic_cast<LocalAdClient*>(&ads->Client()) : nullptr;
    return local ? local->FullScreenView() : nullptr;
}

const Form* OpenForm(const std::string& key) {
    if (!FormManager::HasInstance()) return nullptr;
    const Form* form = FormManager::Instance().GetWindow<Form>(key);
    return form && form->IsOpen() ? form : nullptr;
}

engine::Vector2 Heading(const engine::Transform& t) {
    float radians = t.rotationZ() * engine::kDeg2Rad;
    return {std::cos(radians), std::sin(radians)};
}
}  // namespace

Autopilot::Autopilot()
    : termsKey(AgreementWindow::kKey), menuKey(MainMenu::kKey), hudKey(InGameMainUI::kKey), pauseKey(PauseForm::kKey),
      gameOverKey(RestartMenu::kKey), dragKey("UIForm.DragController") {
    threats.reserve(128);
    lures.reserve(16);
}

bool Autopilot::Wrap(engine::InputSource* source) {
    platform = source;
    return true;
}

void Autopilot::Poll(engine::InputState& state) {
    if (platform) platform->Poll(state);  // the back key and anything else it does not drive
    Think();
    hand.Fill(state);
}

Autopilot::SCREEN Autopilot::Look() const {
    if (!InGameManager::HasInstance() || !FormManager::HasInstance()) return SCREEN::NONE;
    InGameManager& game = InGameManager::Instance();
    if (AdsManager* ads = AdsManager::Find(); ads && (ads->GetAdsFront().IsAdsShowing() || ads->GetAdsRewarded().IsShowing()))
        return SCREEN::ADVERT;
    if (OpenForm(termsKey)) return SCREEN::TERMS;
    if (game.CompanyIconObject()) return SCREEN::SPLASH;
    if (OpenForm(pauseKey)) return SCREEN::PAUSE;
    InGameMode* mode = game.CurrentGameMode().get();
    if (dynamic_cast<GameNormalMode*>(mode)) return SCREEN::PLAY;
    if (dynamic_cast<EndMode*>(mode)) return SCREEN::GAME_OVER;
    if (dynamic_cast<StartMode*>(mode) && game.IsCIClose()) return SCREEN::MENU;
    return SCREEN::NONE;
}

void Autopilot::NewReaction() {
    reaction = engine::Random::Range(0.35f, 0.9f);
    waited = 0.0f;
}

bool Autopilot::Ready() {
    if (hand.Tapping()) return false;
    waited += engine::Time::unscaledDeltaTime();
    return waited >= reaction;
}

void Autopilot::Think() {
    SCREEN now = Look();
    if (now != screen) {
        screen = now;
        hand.Lift();
        NewReaction();
        if (now == SCREEN::GAME_OVER) {
            float r = engine::Random::Value();
            afterPlay = r < kVideoShare ? AFTER_PLAY::VIDEO_THEN_PLAY_AGAIN : r < kVideoShare + kHomeShare ? AFTER_PLAY::HOME
                                                                                                          : AFTER_PLAY::PLAY_AGAIN;
            videoAsked = false;
        }
    }
    switch (screen) {
        case SCREEN::TERMS: AtTerms(); break;
        case SCREEN::MENU: AtMenu(); break;
        case SCREEN::PLAY:
            InPlay(static_cast<GameNormalMode&>(*InGameManager::Instance().CurrentGameMode()));
            break;
        case SCREEN::GAME_OVER: AtGameOver(); break;
        case SCREEN::PAUSE:
            if (Ready() && TapChild(OpenForm(pauseKey), kResumeButton)) NewReaction();
            break;
        case SCREEN::ADVERT: AtAdvert(); break;
        case SCREEN::SPLASH:
        case SCREEN::NONE: hand.Lift(); break;
    }
}

bool Autopilot::TapObject(engine::GameObject* object) {
    if (!object || !object->activeInHierarchy() || !FormManager::HasInstance()) return false;
    engine::Camera* camera = FormManager::Instance().CurrentCamera();
    if (!camera) return false;
    engine::Vector3 at = camera->WorldToScreenPoint(object->transform().position());
    hand.Tap({at.x, at.y});
    return true;
}

bool Autopilot::TapChild(const Form* form, const char* path) {
    return form && TapObject(ChildAt(form->UIObject(), path));
}

void Autopilot::AtTerms() {
    const auto* window = dynamic_cast<const AgreementWindow*>(OpenForm(termsKey));
    if (!window || !Ready()) return;
    const char* box = !window->ServiceTicked() ? kServiceBox : !window->PrivacyTicked() ? kPrivacyBox : nullptr;
    if (box && TapChild(window, box)) NewReaction();
}

void Autopilot::AtMenu() {
    if (Ready() && TapChild(OpenForm(menuKey), kStartButton)) NewReaction();
}

void Autopilot::AtGameOver() {
    const Form* form = OpenForm(gameOverKey);
    if (!form) return;
    // The results pop in one panel after another; the buttons come last.
    engine::GameObject* buttons = ChildAt(form->UIObject(), kButtonForm);
    if (!buttons || buttons->transform().localScale().x < 0.99f || !Ready()) return;
    AdsManager* ads = AdsManager::Find();
    bool videoLoaded = ads && ads->GetAdsRewarded().IsLoaded();
    engine::GameObject* videoButton = ChildAt(form->UIObject(), kVideoButton);
    if (afterPlay == AFTER_PLAY::VIDEO_THEN_PLAY_AGAIN && !videoAsked && videoLoaded && TapObject(videoButton)) {
        videoAsked = true;
        ++videosStarted;
        NewReaction();
        return;
    }
    if (TapChild(form, afterPlay == AFTER_PLAY::HOME ? kHomeButton : kAgainButton)) NewReaction();
}

void Autopilot::AtAdvert() {
    // A video is watched to its reward and an interstitial until its close button shows; then closed.
    engine::GameObject* ad = FullScreenAd();
    const auto* view = ad ? ad->GetComponent<LocalAdView>() : nullptr;
    if (!view || !view->CountdownDone() || !Ready()) return;
    if (TapObject(ChildAt(ad, kCloseButton))) NewReaction();
}

void Autopilot::Survey(JetView& jet) {
    InGameManager& game = InGameManager::Instance();
    PlayerFighter* player = game.Player();
    jet.position = player->transform().position().XY();
    jet.heading = Heading(player->transform());
    jet.speed = player->FighterStatusNow().moveSpeed * kWorldSpeed;
    threats.clear();
    ObjectManager& objects = ObjectManager::Instance();
    for (const EnemyMissile* m : objects.GetPool<BaseObjectPool<EnemyMissile>>("MissilePool").activeObjects()) {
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

bool Autopilot::UseItem(GameNormalMode& mode, const JetView& jet) {
    itemWait -= engine::Time::deltaTime();
    if (itemWait > 0.0f || Steering::Danger(jet, threats) < kItemDanger) return false;
    const Form* hud = OpenForm(hudKey);
    Item* flare = mode.FixedItem(0);
    Item* emp = mode.FixedItem(1);
    bool flareLeft = flare && flare->usageCount > 0, empLeft = emp && emp->usageCount > 0;
    if (!hud || (!flareLeft && !empLeft)) return false;
    // The flare is left behind the jet, so it meets a missile from behind; the EMP's blast is all round.
    int slot = empLeft && (!flareLeft || engine::Random::Value() < 0.5f) ? 1 : 0;
    if (!TapChild(hud, kItemButtons[slot])) return false;
    ++(slot == 0 ? flaresUsed : empsUsed);
    itemWait = kItemCoolDown;
    return true;
}

void Autopilot::InPlay(GameNormalMode& mode) {
    const auto* drag = dynamic_cast<const DragController*>(OpenForm(dragKey));
    if (play.lock().get() != &mode) {  // a new play: nothing pressed yet
        play = InGameManager::Instance().CurrentGameMode();
        itemWait = 0.0f;
    }
    if (!mode.IsStart() || !drag || !drag->Movement() || hand.Tapping()) return;
    // A finger held since before the steering opened does not steer: lift it and press again.
    if (hand.Down() && drag->Movement()->PcKeyState() == DragMovement::KEY_STATE::KEY_NONE) {
        hand.Lift();
        return;
    }
    JetView jet;
    Survey(jet);
    if (UseItem(mode, jet)) return;
    engine::Vector2 want = Steering::Choose(jet, threats, lures);
    if (!hand.Down()) {  // a new press: it becomes the drag's anchor
        anchor = {static_cast<float>(engine::Screen::width()) * 0.5f, static_cast<float>(engine::Screen::height()) * 0.45f};
        hand.Hold(anchor);
        return;
    }
    hand.Hold(anchor + want * kSteerRadius);
}

}  // namespace contrail::bot
