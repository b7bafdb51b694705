/*
 * Runs the main menu: it binds the widgets, routes each press to a form, service or setting, and
 * keeps the display in step with the save record. Start wires everything once; the open event
 * refreshes the score and starts the fighter's hover, and the close event stops it and folds the
 * settings. Update reads the record every frame, so code that changes coins or diamonds need not
 * touch the labels. A rewarded video passes through three events: the reward saves the diamonds
 * and dims the button, the close sends the burst, and the next load lights the button again.
 */
#include "screens/MainMenu.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "ads/AdsManager.h"
#include "data/DataManager.h"
#include "data/SaveData.h"
#include "data/ShopData.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Localization.h"
#include "engine/widgets/SpriteWidget.h"
#include "game/GameNormalMode.h"
#include "game/InGameManager.h"
#include "screens/ControlsHint.h"
#include "screens/ShopUIForm.h"
#include "services/AnalyticsManager.h"
#include "services/GooglePlayManager.h"
#include "services/RewardPoints.h"
#include "services/SoundManager.h"
#include "services/VibratorManager.h"
#include "ui/ChildPath.h"
#include "ui/FormManager.h"
#include "ui/RewardParticle.h"

namespace contrail {

namespace {
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

// The order matters: widgets are looked up before the helpers that use them run, the reward
// button's collider before AdRewardOff, and the settings column before ActiveSettings.
void MainMenu::Start() {
    Form::Start();
    bottomForm = ChildAt(uiObject, "BottomForm");
    topForm = ChildAt(uiObject, "TopForm");
    startUI = ChildAt(uiObject, kStartPath);
    shopUI = ChildAt(uiObject, kShopPath);
    fighterButton = ChildAt(uiObject, kFighterPath);
    fighterSprite = ComponentAt<engine::SpriteWidget>(fighterButton, "Sprite");
    storeButton = ChildAt(uiObject, kStorePath);
    settingCaption = ComponentAt<engine::Label>(bottomForm, "Bottom/SettingCaption");
    rankingButton = ChildAt(bottomForm, "Bottom/RankButton");
    achieveButton = ChildAt(bottomForm, "Bottom/AchieveButton");
    setting = ChildAt(bottomForm, "Bottom/Setting");
    vibration = ChildAt(bottomForm, "Bottom/Vibration");
    sound = ChildAt(bottomForm, "Bottom/Sound");
    handSetting = ChildAt(bottomForm, "Bottom/HandSetting");
    mask = ComponentAt<engine::SpriteWidget>(uiObject, "Mask");
    vibrationSprite = ComponentAt<engine::SpriteWidget>(vibration, "Icon");
    soundSprite = ComponentAt<engine::SpriteWidget>(sound, "Icon");
    handSprite = ComponentAt<engine::SpriteWidget>(handSetting, "Icon");
    adRewardButton = ChildAt(bottomForm, "BottomLeft/AdReward");
    adRewardSprite = ComponentAt<engine::SpriteWidget>(adRewardButton, "Icon");
    rbBtn_on = ChildAt(bottomForm, "BottomLeft/RB_On");
    rbBtn_off = ChildAt(bottomForm, "BottomLeft/RB_Off");
    adsButton = ChildAt(bottomForm, "BottomLeft/AdButton");
    bestScore = ComponentAt<engine::Label>(topForm, "Top/BestScore/Label");
    coinCounter = ChildAt(topForm, "Top/Coin");
    diamondCounter = ChildAt(topForm, "Top/Diamond");
    coinLabel = ComponentAt<engine::Label>(coinCounter, "Label");
    diamondLabel = ComponentAt<engine::Label>(diamondCounter, "Label");
    if (adRewardButton) {
        // The button's own collider is its click area; waking the button makes it if the template has none.
        if (auto* button = adRewardButton->GetComponent<engine::Button>()) button->SetDisabledColor(kDimColor);
        rewardButtonCollider = adRewardButton->GetComponent<engine::BoxCollider>();
    }
    // The button starts dim; the menu's opening or the slot's loaded event lights it.
    AdRewardOff();

    ShowSavedFighter();
    FighterActive(true);
    OnClick(startUI, &MainMenu::OnStartEvent);
    OnClick(shopUI, &MainMenu::OnShopOpen);
    OnClick(fighterButton, &MainMenu::CloseAndOpenPlayerStore);
    OnClick(storeButton, &MainMenu::CloseAndOpenPlayerStore);
    OnClick(rankingButton, &MainMenu::OnLeaderBoardOpen);
    OnClick(achieveButton, &MainMenu::OnAchieveOpen);
    OnClick(setting, &MainMenu::OnSetting);
    OnClick(vibration, &MainMenu::OnOffVibration);
    OnClick(sound, &MainMenu::OnMuteSound);
    OnClick(handSetting, &MainMenu::OnHandSetting);
    OnClick(adRewardButton, &MainMenu::ShowAds);
    OnClick(adsButton, &MainMenu::RemoveAds);
    OnClick(rbBtn_on, &MainMenu::PushRB);
    OnClick(rbBtn_off, &MainMenu::PushRB);
    OnClick(coinCounter, &MainMenu::ShowCoinShop);
    OnClick(diamondCounter, &MainMenu::ShowDiamondShop);
    // The resting height has to be read before the first hover moves the sprite, because StopHover
    // puts the sprite back to this value.
    if (fighterSprite) fighterSpriteY = fighterSprite->transform().localPosition().y;
    OpenEvent.Add([this] { MainMenu_OpenEvent(); });
    // Closing the menu also folds an open settings column, so the next opening starts from the
    // plain menu.
    CloseEvent.Add([this] {
        StopHover();
        if (isSettingOn) CloseSetting();
    });
    // The handle is kept so that Destroy, or the next reward, can take this subscription off the
    // slot.
    loadedHandler = AdsManager::Instance().GetAdsRewarded().onLoaded.Add([this] { AdRewardOn(); });
    // Besides hiding the column and the mask, this shows the store button.
    ActiveSettings(false);
    if (RewardPoints().IsKorean()) RewardPoints().RBStart();
}

void MainMenu::Destroy() {
    // The advertising slots outlive the scene: nothing of them may call this menu once it is gone.
    if (AdsManager* ads = AdsManager::Find()) {
        // A handle of 0 means nothing is subscribed, so there is nothing to remove.
        if (loadedHandler) ads->GetAdsRewarded().onLoaded.Remove(loadedHandler);
        if (closeHandler) ads->GetAdsRewarded().closeEvent.Remove(closeHandler);
    }
    loadedHandler = closeHandler = 0;
    Form::Destroy();
}

// Takes a member function so that Start can list its buttons as a plain table. An object that is
// missing or has no Button is left unwired.
void MainMenu::OnClick(engine::GameObject* object, void (MainMenu::*action)()) {
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (button) button->onClick.Add([this, action] { (this->*action)(); });
}

// Leaves the sprite as it is when there is no game manager yet or the saved id matches no fighter.
void MainMenu::ShowSavedFighter() {
    if (!fighterSprite || !InGameManager::HasInstance()) return;
    const PlayerData* fighter = InGameManager::Instance().FindFighter(DataManager::Instance().CurrentRecord().playerID);
    if (fighter) fighterSprite->SetSpriteName(fighter->spriteName);
}

// The best score is written only here, so a new record shows at the menu's next opening, while
// coins and diamonds are followed by Update.
void MainMenu::MainMenu_OpenEvent() {
    const SaveData& save = DataManager::Instance().CurrentRecord();
    if (bestScore) bestScore->SetText(std::to_string(save.score));
    if (adsButton && save.isAdsRemoved) adsButton->SetActive(false);
    if (adRewardButton) adRewardButton->SetActive(true);
    AdRewardOn();
    StartHover();
    ControlsHint::ShowOnFirstStart();
}

void MainMenu::StartHover() {
    if (!fighterSprite) return;
    // Resets the height first: without it a second start would add another tween on the same
    // sprite and begin from wherever the last one had carried it.
    StopHover();
    engine::Tween::MoveLocalY(&fighterSprite->gameObject(), fighterSpriteY + kHoverHeight, kHoverSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUpdate(true);
}

void MainMenu::StopHover() {
    if (!fighterSprite) return;
    engine::GameObject& sprite = fighterSprite->gameObject();
    engine::Tween::KillAll(&sprite);
    // The kill can catch the sprite at any point of its swing, so y is put back to rest while x
    // and z keep their present values.
    engine::Vector3 at = sprite.transform().localPosition();
    sprite.transform().SetLocalPosition({at.x, fighterSpriteY, at.z});
}

void MainMenu::Update() {
    UpdateRewardPoints();
    if (mask && mask->gameObject().activeSelf()) {
        const engine::Color goal{0.0f, 0.0f, 0.0f, isSettingOn ? kMaskAlpha : 0.0f};
        // Each frame covers a share of the remaining distance, so the fade starts fast and ends
        // softly. With a share of 0.1, an alpha gap of 0.5 shrinks to 0.45 and then to 0.405. The
        // cap at 1 makes a very long frame land on the goal instead of passing it.
        mask->SetColor(engine::Color::Lerp(mask->color(), goal, std::min(1.0f, kMaskRate * engine::Time::deltaTime())));
    }
    const SaveData& save = DataManager::Instance().CurrentRecord();
    // The record can change while the menu is open, so the check is made every frame and not just
    // at the opening.
    if (adsButton && save.isAdsRemoved && adsButton->activeSelf()) adsButton->SetActive(false);
    // The collider's state decides: as long as the click area is off, the icon is set back to dim
    // every frame.
    if (adRewardSprite && rewardButtonCollider && !rewardButtonCollider->enabled()) adRewardSprite->SetColor(kDimColor);
    UpdateIcons();
    ShowCount(coinLabel, save.coin, coinShown);
    ShowCount(diamondLabel, save.diamond, diamondShown);
}

// Linked means a state beyond STATE_PROCESS. Where the service is offered, one of the two buttons
// shows, on when linked and off when not; elsewhere both are hidden.
void MainMenu::UpdateRewardPoints() {
    RewardPointsClient& points = RewardPoints();
    const bool offered = points.IsKorean();
    const bool linked = points.GetRBState() > RewardPointsClient::STATE_PROCESS;
    if (offered && !linked && !rbPopup && InGameManager::HasInstance() && InGameManager::Instance().IsCIClose()) {
        // Set before the window opens, so the popup comes up once in this menu's life. The return
        // skips the buttons for this one frame; the next call brings them up to date.
        rbPopup = true;
        FormManager::Instance().OpenWindow(kRbOffForm);
        return;
    }
    if (rbBtn_on && rbBtn_on->activeSelf() != (offered && linked)) rbBtn_on->SetActive(offered && linked);
    if (rbBtn_off && rbBtn_off->activeSelf() != (offered && !linked)) rbBtn_off->SetActive(offered && !linked);
}

// Runs every frame and also straight after a switch is pressed, so that the icon changes together
// with the caption.
void MainMenu::UpdateIcons() {
    ShowSprite(soundSprite, SettingSwitches::SoundIcon());
    const BUTTON_DIRECTION side = DataManager::Instance().CurrentRecord().buttonDirection;
    // A side that is neither right nor left leaves the present icon alone.
    if (side == BUTTON_DIRECTION::RIGHT) ShowSprite(handSprite, SettingSwitches::kHandRightSprite);
    else if (side == BUTTON_DIRECTION::LEFT) ShowSprite(handSprite, SettingSwitches::kHandLeftSprite);
    ShowSprite(vibrationSprite, SettingSwitches::VibrationIcon());
}

// `shown` refers to the caller's own field, one for each label, and holds the last number written;
// equal numbers cost no text change.
void MainMenu::ShowCount(engine::Label* label, int value, int& shown) {
    if (!label || value == shown) return;
    shown = value;
    label->SetText(std::to_string(value));
}

// Update asks for this every frame, so the name is compared first and the sprite set only when it
// differs.
void MainMenu::ShowSprite(engine::SpriteWidget* sprite, const char* name) {
    if (sprite && sprite->spriteName() != name) sprite->SetSpriteName(name);
}

// The chosen fighter is reported with the first start after the choice. Clearing the flag keeps
// later plays with the same fighter from reporting it again.
void MainMenu::OnStartEvent() {
    AnalyticsManager::Instance().SendMessage(kPlayStartEvent);
    if (isFighterSelect) {
        AnalyticsManager::Instance().SendMessage(SelectPlayerEvent(selectFighter.id));
        isFighterSelect = false;
    }
    InGameManager::Instance().ChangeGameMode<GameNormalMode>();
}

// Pads the id to at least three digits: 7 becomes "007" and 42 becomes "042", while 1234 keeps all
// four.
std::string MainMenu::SelectPlayerEvent(int id) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", id);
    return std::string(kSelectPlayerEvent) + digits;
}

void MainMenu::OnShopOpen() {
    AnalyticsManager::Instance().SendMessage(kShopEvent);
    FormManager::Instance().OpenWindow(kShopForm);
}

// The shop has to be opened before it is fetched and scrolled; if it cannot be found, the scroll
// is skipped.
void MainMenu::ShowCoinShop() {
    OnShopOpen();
    if (auto* shop = FormManager::Instance().GetWindow<ShopUIForm>(kShopForm)) shop->MoveScrollView(1);
}

void MainMenu::ShowDiamondShop() {
    OnShopOpen();
    if (auto* shop = FormManager::Instance().GetWindow<ShopUIForm>(kShopForm)) shop->MoveScrollView(2);
}

// The fighter button stays hidden until FighterActive(true) is called.
void MainMenu::CloseAndOpenPlayerStore() {
    FighterActive(false);
    FormManager::Instance().OpenWindow(kStoreForm);
}

void MainMenu::OnLeaderBoardOpen() { GooglePlayManager::Instance().ShowLeaderBoardUI(); }

void MainMenu::OnAchieveOpen() { GooglePlayManager::Instance().ShowAchievement(); }

// One button both opens and folds the column; only the opening is reported.
void MainMenu::OnSetting() {
    if (isSettingOn) {
        CloseSetting();
        return;
    }
    AnalyticsManager::Instance().SendMessage(kSettingEvent);
    OpenSetting();
}

// The three buttons move to one, two and three steps from the setting button's own height: with
// that button at y 10 and a step of 100, they go to 110, 210 and 310. Without a setting button
// nothing opens and isSettingOn stays false.
void MainMenu::OpenSetting() {
    if (!setting) return;
    const float y = setting->transform().localPosition().y;
    const std::array<engine::GameObject*, 3> column{vibration, sound, handSetting};
    for (std::size_t i = 0; i < column.size(); ++i) {
        if (!column[i]) continue;
        engine::Tween::KillAll(column[i], false);  // a fold in still running must not hide it at its end
        engine::Tween::MoveLocalY(column[i], y + kSettingStep * static_cast<float>(i + 1), kSettingSeconds)
            .SetEase(engine::Ease::InSine)
            .SetUpdate(true);
    }
    engine::Tween::KillAll(setting, false);
    engine::Tween::RotateZ(setting, kSettingAngle, kSettingSeconds).SetEase(engine::Ease::Linear).SetUpdate(true);
    // Shows the column, the mask and an empty caption, and hides the store button. isSettingOn
    // then gives Update the mask's full alpha as its goal.
    ActiveSettings(true);
    isSettingOn = true;
}

// Folds the column back to the setting button's height. The buttons stay visible while they move
// and are hidden when their tweens end, so reopening midway must kill those tweens, as OpenSetting
// does.
void MainMenu::CloseSetting() {
    if (!setting) return;
    const float y = setting->transform().localPosition().y;
    for (engine::GameObject* button : {vibration, sound}) {
        if (!button) continue;
        engine::Tween::KillAll(button, false);
        engine::Tween::MoveLocalY(button, y, kSettingSeconds)
            .SetEase(engine::Ease::InSine)
            .SetUpdate(true)
            .OnComplete([button] { button->SetActive(false); });
    }
    if (handSetting) {
        engine::Tween::KillAll(handSetting, false);
        // The end of this tween finishes the whole fold: ActiveSettings(false) also hides the mask
        // and the caption and brings the store button back.
        engine::Tween::MoveLocalY(handSetting, y, kSettingSeconds)
            .SetEase(engine::Ease::InSine)
            .SetUpdate(true)
            .OnComplete([this] { ActiveSettings(false); });
    }
    engine::Tween::KillAll(setting, false);
    engine::Tween::RotateZ(setting, 0.0f, kSettingSeconds).SetEase(engine::Ease::Linear).SetUpdate(true);
    // Cleared at once and not at the end of the fold, so the mask fades out while the buttons move
    // and a new press opens the column again.
    isSettingOn = false;
}

void MainMenu::OnOffVibration() {
    SettingSwitches::ToggleVibration();
    ShowCaption(SettingSwitches::VibrationCaption());
    UpdateIcons();
}

void MainMenu::OnMuteSound() {
    SoundManager& sounds = SoundManager::Instance();
    // The branch reads the saved flag's old value, so the flag is flipped only afterwards. From
    // unmuted, the sound is muted and the flag becomes true; the next press undoes both.
    if (!sounds.IsSaveSoundMute()) sounds.MuteAllSound();
    else sounds.ActiveAllSound();
    sounds.SetIsSaveSoundMute(!sounds.IsSaveSoundMute());
    ShowCaption(SettingSwitches::SoundCaption());
    UpdateIcons();
}

void MainMenu::OnHandSetting() {
    SettingSwitches::FlipHandSetting();
    ShowCaption(SettingSwitches::HandCaption());
    UpdateIcons();
}

void MainMenu::ShowAds() {
    AdsManager::Instance().GetAdsRewarded().ShowAds([this] { OnVideoReward(); });
}

// Runs when the video has earned its reward. The diamonds are written to the record first, so they
// do not depend on the burst, which is only for show and waits for the video to close.
void MainMenu::OnVideoReward() {
    SaveData save = DataManager::Instance().CurrentData();
    save.diamond = SaturatedAdd(save.diamond, kRewardDiamonds);
    DataManager::Instance().WriteDataJson(save);
    AdsRewarded& rewarded = AdsManager::Instance().GetAdsRewarded();
    // The slot runs and forgets its close subscribers when the video closes.
    closeHandler = rewarded.closeEvent.Add([this] {
        // The slot has already dropped this subscriber, so the handle is zeroed to keep Destroy
        // from removing a stale one.
        closeHandler = 0;
        RewardAds();
    });
    // The slot's loaded event fires once: listen again for the video that replaces this one.
    if (loadedHandler) rewarded.onLoaded.Remove(loadedHandler);
    loadedHandler = rewarded.onLoaded.Add([this] {
        loadedHandler = 0;
        AdRewardOn();
    });
    // This video is used up, so the button goes dim until a loaded event or the menu's next
    // opening lights it.
    AdRewardOff();
    AnalyticsManager::Instance().SendMessage(kRewardEvent);
}

// The burst starts at the reward button and flies to where the shop button is now; the target is
// read once and does not follow later moves. Each arrival comes back through OnDiamondArrival.
void MainMenu::RewardAds() {
    if (!adRewardButton || !shopUI) return;
    engine::GameObject* burst = engine::Instantiate(RewardParticle::kTemplate, uiObject);
    burst->transform().SetPosition(adRewardButton->transform().position());
    auto* particle = burst->GetComponent<RewardParticle>();
    if (!particle) return;
    particle->SetTargetPos(shopUI->transform().position());
    particle->SetParticleCount(kRewardParticles);
    particle->SetParticleMaterial(kDiamondMaterial);
    particle->arrivalEvent.Add([this](bool last) { OnDiamondArrival(last); });
}

// Each arrival enlarges the shop button and lets it shrink back. The running shrink is killed
// first so that quick arrivals do not pull at the scale together, and the last one sets exactly 1
// so that no leftover size remains.
void MainMenu::OnDiamondArrival(bool last) {
    engine::Tween::KillAll(shopUI, false);
    if (last) {
        shopUI->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        return;
    }
    shopUI->transform().SetLocalScale({kBumpScale, kBumpScale, kBumpScale});
    engine::Tween::Scale(shopUI, {1.0f, 1.0f, 1.0f}, kBumpSeconds).SetEase(engine::Ease::InBack).SetUpdate(true);
}

void MainMenu::RemoveAds() {
    ShopData::PayToId(kRemoveAdsId);
    if (adsButton) adsButton->SetActive(false);
}

// Uses the same boundary as UpdateRewardPoints: a state up to and including STATE_PROCESS counts
// as not linked and opens the off form.
void MainMenu::PushRB() {
    FormManager::Instance().OpenWindow(RewardPoints().GetRBState() <= RewardPointsClient::STATE_PROCESS ? kRbOffForm : kRbOnForm);
}

void MainMenu::FighterActive(bool param) {
    if (fighterButton) fighterButton->SetActive(param);
}

// Changes only what the menu shows and what the next start reports; the save record is not written
// here.
void MainMenu::SelectFighter(const PlayerData& playerData) {
    isFighterSelect = true;
    selectFighter = playerData;
    if (fighterSprite) fighterSprite->SetSpriteName(playerData.spriteName);
}

// The store button takes the opposite state, so it never shows together with the open column. The
// caption is emptied both ways and stays blank until a switch is pressed.
void MainMenu::ActiveSettings(bool param) {
    for (engine::GameObject* object : {vibration, sound, handSetting})
        if (object) object->SetActive(param);
    if (mask) mask->gameObject().SetActive(param);
    if (storeButton) storeButton->SetActive(!param);
    if (settingCaption) {
        settingCaption->SetText("");
        settingCaption->gameObject().SetActive(param);
    }
}

// Takes a localization key, not the finished text.
void MainMenu::ShowCaption(const char* key) {
    if (settingCaption) settingCaption->SetText(engine::Localization::Get(key));
}

// Collider, button and icon change together here and in AdRewardOff. Update judges by the collider
// alone, so an icon lit without it would be dimmed again in the next frame.
void MainMenu::AdRewardOn() {
    if (rewardButtonCollider) rewardButtonCollider->SetEnabled(true);
    if (auto* button = adRewardButton ? adRewardButton->GetComponent<engine::Button>() : nullptr) {
        button->SetDefaultColor(kWhite);
        button->SetIsEnabled(true);
    }
    if (adRewardSprite) adRewardSprite->SetColor(kWhite);
}

void MainMenu::AdRewardOff() {
    if (auto* button = adRewardButton ? adRewardButton->GetComponent<engine::Button>() : nullptr) button->SetIsEnabled(false);
    if (rewardButtonCollider) rewardButtonCollider->SetEnabled(false);
    if (adRewardSprite) adRewardSprite->SetColor(kDimColor);
}

}  // namespace contrail
