/*
 * Runs the pause panel: opening stops game time, mutes the sound and zooms the panel in, and
 * leaving it gives sound and time back, time only if no interstitial is showing. Resume and
 * restart leave through ClosePause, whose zoom ends by closing the window, while home closes the
 * window directly. The setting buttons change the stored settings and then call ShowSettings,
 * which Update also runs, so the icons follow the state and not the press. Since the time scale is
 * zero while the panel is up, its tweens carry SetUpdate(true).
 */
#include "screens/PauseForm.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "ads/AdsManager.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Localization.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/UIRoot.h"
#include "game/GameNormalMode.h"
#include "game/InGameManager.h"
#include "game/InGameMode.h"
#include "game/PlayHud.h"
#include "game/StartMode.h"
#include "replay/ReplayRun.h"
#include "services/AnalyticsManager.h"
#include "services/DesktopSettings.h"
#include "services/SoundManager.h"
#include "services/VibratorManager.h"
#include "ui/ChildPath.h"
#include "ui/FormManager.h"
#include "ui/SelectPopupForm.h"

namespace contrail {

// The two Init steps look their children up under pauseMainUI, so it has to be fetched before
// them.
void PauseForm::Start() {
    Form::Start();
    pauseMainUI = ChildAt(uiObject, "Bottom/PauseMain");
    home = ChildAt(pauseMainUI, "Home");
    resume = ChildAt(uiObject, kResumePath);
    restart = ChildAt(pauseMainUI, "Restart");
    setting = ChildAt(pauseMainUI, "Setting");
    OnClick(home, &PauseForm::OnHomeEvent);
    OnClick(resume, &PauseForm::OnResume);
    OnClick(restart, &PauseForm::OnRestartEvent);
    OnClick(setting, &PauseForm::OnClickSetting);
    saveReplay = ChildAt(pauseMainUI, "SaveReplay");
    replayMessage = ComponentAt<engine::Label>(pauseMainUI, "ReplayMessage");
    OnClick(saveReplay, &PauseForm::OnSaveReplay);
    OpenEvent.Add([this] { OpenTweening(); });
    CloseEvent.Add([this] { CloseTweening(); });
    SettingInit();
}

void PauseForm::SettingInit() {
    vibrationUI = ChildAt(pauseMainUI, "Vibration");
    soundUI = ChildAt(pauseMainUI, "Sound");
    handSetting = ChildAt(pauseMainUI, "HandSetting");
    engine::GameObject* fullscreenUI = ChildAt(pauseMainUI, "Fullscreen");
    settingButtons = {vibrationUI, soundUI, handSetting, fullscreenUI};
    soundSprite = ComponentAt<engine::SpriteWidget>(soundUI, "Icon");
    handSprite = ComponentAt<engine::SpriteWidget>(handSetting, "Icon");
    vibrationSprite = ComponentAt<engine::SpriteWidget>(vibrationUI, "Icon");
    // Read once, before anything has slid: both columns measure their places from this height, so
    // reading it later could catch a button in mid-fold.
    settingRestY = vibrationUI->transform().localPosition().y;
    for (engine::GameObject* button : settingButtons) button->SetActive(false);
    OnClick(vibrationUI, &PauseForm::OnOffVibration);
    OnClick(soundUI, &PauseForm::OnMuteSound);
    OnClick(handSetting, &PauseForm::OnHandSetting);
    fullscreenSprite = ComponentAt<engine::SpriteWidget>(fullscreenUI, "Icon");
    OnClick(fullscreenUI, &PauseForm::OnFullscreen);
    DesktopInit();
}

void PauseForm::DesktopInit() {
    engine::GameObject* soundVolume = ChildAt(pauseMainUI, "SoundVolume");
    engine::GameObject* musicVolume = ChildAt(pauseMainUI, "MusicVolume");
    engine::GameObject* shake = ChildAt(pauseMainUI, "Shake");
    desktopButtons = {soundVolume, musicVolume, shake};
    soundVolumeSprite = ComponentAt<engine::SpriteWidget>(soundVolume, "Icon");
    musicVolumeSprite = ComponentAt<engine::SpriteWidget>(musicVolume, "Icon");
    shakeSprite = ComponentAt<engine::SpriteWidget>(shake, "Icon");
    settingCaption = ComponentAt<engine::Label>(pauseMainUI, "SettingCaption");
    rail = ChildAt(pauseMainUI, "Rail");
    secondRail = ChildAt(pauseMainUI, "SecondRail");
    for (engine::GameObject* button : desktopButtons) button->SetActive(false);
    for (engine::GameObject* strip : {rail, secondRail})
        if (strip) strip->SetActive(false);
    OnClick(soundVolume, &PauseForm::OnSoundVolume);
    OnClick(musicVolume, &PauseForm::OnMusicVolume);
    OnClick(shake, &PauseForm::OnShake);
}

// The object must exist; one without a Button component simply gets no handler.
void PauseForm::OnClick(engine::GameObject* button, void (PauseForm::*action)()) {
    auto* pressable = button->GetComponent<engine::Button>();
    if (!pressable) return;
    pressable->onClick.Add([this, action] {
        if (isClosing) return;  // the panel is already zooming away: one answer per pause
        (this->*action)();
    });
}

// Called on each frame, so the name is set only when it differs from the one shown.
void PauseForm::ShowSprite(engine::SpriteWidget* sprite, const char* name) {
    if (sprite && sprite->spriteName() != name) sprite->SetSpriteName(name);
}

void PauseForm::Update() {
    ShowSettings();
    ShowReplayOutcome();
    PadResume();
}

// The press that opened the pause can still count as down in the opening frame; without the frame
// check that same press would resume the play at once.
void PauseForm::PadResume() {
    // The controller's Start pauses a play and, pressed again, resumes it, unless a question is up.
    if (isClosing || engine::Time::frameCount() == openedFrame) return;
    if (!engine::Input::GetPadButtonDown(engine::PadButton::START)) return;
    const Form* popup = FormManager::Instance().GetWindow<Form>(SelectPopupForm::kKey);
    if (popup && popup->IsOpen()) return;
    OnResume();
}

void PauseForm::ShowSettings() {
    ShowSprite(soundSprite, SettingSwitches::SoundIcon());
    // The hand icon is drawn from savedSide, a copy refreshed on opening and after a flip, not
    // from the record itself.
    ShowSprite(handSprite, savedSide == BUTTON_DIRECTION::LEFT ? SettingSwitches::kHandLeftSprite : SettingSwitches::kHandRightSprite);
    ShowSprite(vibrationSprite, SettingSwitches::VibrationIcon());
    const DesktopSettings& desktop = DesktopSettings::Instance();
    // The window's own state, so full screen by F11 shows too.
    ShowSprite(fullscreenSprite, engine::DesktopWindow::fullscreen() ? kFullscreenOnSprite : kFullscreenOffSprite);
    // The enum value is the index, so the sprite table has to keep the order of the shake
    // settings.
    ShowSprite(shakeSprite, kShakeSprites[static_cast<int>(desktop.Shake())]);
    // The names are kept, so a frame builds no text unless a volume changed.
    if (soundVolumeSprite && desktop.SoundVolume() != shownSoundVolume) {
        shownSoundVolume = desktop.SoundVolume();
        soundVolumeSprite->SetSpriteName(VolumeSprite(kSoundLevelPrefix, shownSoundVolume));
    }
    if (musicVolumeSprite && desktop.MusicVolume() != shownMusicVolume) {
        shownMusicVolume = desktop.MusicVolume();
        musicVolumeSprite->SetSpriteName(VolumeSprite(kMusicLevelPrefix, shownMusicVolume));
    }
}

// Maps a volume of 0 to 1 onto the numbered sprites. If there were 5 levels, 0.5 would give 0.5 *
// 4 = 2 and so the prefix followed by 2. The clamp keeps a volume outside that range on the first
// or last sprite.
std::string PauseForm::VolumeSprite(const char* prefix, float volume) {
    int level = static_cast<int>(std::lround(volume * static_cast<float>(kVolumeLevels - 1)));
    return prefix + std::to_string(std::clamp(level, 0, kVolumeLevels - 1));
}

void PauseForm::OpenTweening() {
    isClosing = false;
    // PadResume compares against this frame to ignore the press that opened the panel.
    openedFrame = engine::Time::frameCount();
    if (replayMessage) replayMessage->SetText("");
    // Stops following a save begun in an earlier pause, so its outcome is not written into this
    // one.
    replaySave = 0;
    savedSide = DataManager::Instance().CurrentRecord().buttonDirection;
    engine::Time::SetTimeScale(0.0f);
    SoundManager::Instance().MuteAllSound();
    engine::Tween::KillAll(pauseMainUI, false);  // a zoom away still running must not close this opening
    // The zoom starts from this scale each time, whatever scale the last closing left behind.
    pauseMainUI->transform().SetLocalScale({kZoomScale, kZoomScale, 1.0f});
    engine::Tween::Scale(pauseMainUI, {1.0f, 1.0f, 1.0f}, kZoomSeconds).SetEase(engine::Ease::OutSine).SetUpdate(true);
    if (BigBannerHasRoom()) AdsManager::Instance().GetBigAdsBanner().ShowBanner();
    else engine::Log::Debug("Pause: the screen has no room for the large banner above the panel");
}

bool PauseForm::BigBannerHasRoom() const {
    // In UI units from the screen's bottom, on which "Bottom" stands, with the panel at its own size.
    const auto* background = ComponentAt<engine::SpriteWidget>(pauseMainUI, "Background");
    // Without a background there is no panel height to measure, so the banner stays away.
    if (!background) return false;
    // Half the height is added because the position is taken as the background's middle. With the
    // panel at 400, the background 20 above it and 600 high, the top is 400 + 20 + 300 = 720; a
    // screen of 1280 units then leaves 560, and a banner reaching exactly 560 still fits.
    const float panelTop = pauseMainUI->transform().localPosition().y + background->transform().localPosition().y + 0.5f * background->height();
    const float room = engine::UIRoot::ScreenHeightUnits() - panelTop;
    return room >= static_cast<float>(AdsManager::Instance().GetBigAdsBanner().Reach());
}

void PauseForm::CloseTweening() {
    // An interstitial offered by restart or home keeps the game frozen until it closes itself.
    if (!AdsManager::Instance().GetAdsFront().IsAdsShowing()) engine::Time::SetTimeScale(1.0f);
    AdsManager::Instance().GetBigAdsBanner().HideBanner();
    // ClosePause has already folded the column in, but home closes the window without it, so the
    // column can still be out here.
    if (isSettingOn) CloseSetting();
}

// The HUD is told at once, while the time scale returns only when the zoom has ended and
// CloseTweening runs. With no HUD window open the panel just closes.
void PauseForm::OnResume() {
    ClosePause();
    if (auto* hud = FormManager::Instance().GetWindow<PlayHud>(ModeForms::kInGameMainUI)) hud->GameResume();
}

// Shared by resume and restart. The window stays open until the zoom completes, so isClosing is
// what keeps clicks and the controller from giving a second answer meanwhile.
void PauseForm::ClosePause() {
    if (isSettingOn) CloseSetting();
    SoundManager::Instance().EndInterruption();
    isClosing = true;
    // An opening zoom still running would pull the scale the other way; From then starts the zoom
    // at full size wherever that one had got to.
    engine::Tween::KillAll(pauseMainUI, false);
    engine::Tween::Scale(pauseMainUI, {kZoomScale, kZoomScale, 1.0f}, kZoomSeconds)
        .From(engine::Vector3{1.0f, 1.0f, 1.0f})
        .SetEase(engine::Ease::OutSine)
        .SetUpdate(true)
        .OnComplete([] { FormManager::Instance().CloseWindow(kKey); });
}

void PauseForm::OnHomeEvent() {
    // Home skips ClosePause and its zoom, so it has to end the sound interruption itself.
    SoundManager::Instance().EndInterruption();
    FormManager::Instance().CloseWindow(kKey);
    AnalyticsManager::Instance().SendMessage(kHomeEvent);
    AdsManager::Instance().GetAdsFront().ShowAds();
    InGameManager::Instance().ChangeGameMode<StartMode>();
}

void PauseForm::OnRestartEvent() {
    // The zoom only starts here and runs on through the calls below, so CloseTweening comes after
    // ShowAds and can see whether an interstitial is up.
    ClosePause();
    AnalyticsManager::Instance().SendMessage(kRestartEvent);
    // The running play is released before the new mode takes over.
    InGameManager::Instance().GameRelease();
    AdsManager::Instance().GetAdsFront().ShowAds();
    InGameManager::Instance().ChangeGameMode<GameNormalMode>();
}

void PauseForm::OnClickSetting() {
    if (isSettingOn) CloseSetting();
    else OpenSetting();
}

// The first column starts one step above the resting height and the second on it: with a step of
// 120 the offsets are 120, 240, 360, 480 and 0, 120, 240.
void PauseForm::OpenSetting() {
    // From the resting place, not from wherever a fold in still running has got to, so a quick second
    // press never leaves the column out of line.
    for (std::size_t i = 0; i < settingButtons.size(); ++i)
        SlideButton(settingButtons[i], settingRestY + kSettingStep * static_cast<float>(i + 1), true);
    // The second column rises from the gear's row, its strip growing up behind it.
    for (std::size_t i = 0; i < desktopButtons.size(); ++i)
        SlideButton(desktopButtons[i], settingRestY + kSettingStep * static_cast<float>(i), true);
    FoldRail(true);
    // Otherwise the switch pressed last time would still be named beside the fresh column.
    if (settingCaption) settingCaption->SetText("");
    engine::Tween::KillAll(setting, false);
    engine::Tween::RotateZ(setting, kSettingAngle, kSettingSeconds).SetEase(engine::Ease::Linear).SetUpdate(true);
    isSettingOn = true;
    AnalyticsManager::Instance().SendMessage(kSettingEvent);
}

// Sends both columns back to the resting height, where each button hides itself once its slide is
// done.
void PauseForm::CloseSetting() {
    for (engine::GameObject* button : desktopButtons) SlideButton(button, settingRestY, false);
    FoldRail(false);
    if (settingCaption) settingCaption->SetText("");
    for (engine::GameObject* button : settingButtons) SlideButton(button, settingRestY, false);
    engine::Tween::KillAll(setting, false);
    engine::Tween::RotateZ(setting, 0.0f, kSettingSeconds).SetEase(engine::Ease::Linear).SetUpdate(true);
    // Cleared while the fold is still running, so a press on the gear during it opens the column
    // again.
    isSettingOn = false;
}

void PauseForm::SlideButton(engine::GameObject* button, float y, bool out) {
    // A fold in still running would otherwise reach its end and hide the button that is now
    // sliding out.
    engine::Tween::KillAll(button, false);
    // Only the way out switches the button on here; on the way in it stays visible until the slide
    // ends.
    if (out) button->SetActive(true);
    FinishFold(engine::Tween::MoveLocalY(button, y, kSettingSeconds), button, out);
}

// Folding out always grows from zero height, while folding in shrinks from the height reached so
// far, so an interrupted strip does not jump on its way back.
void PauseForm::FoldRail(bool out) {
    for (engine::GameObject* strip : {rail, secondRail}) {
        if (!strip) continue;
        engine::Tween::KillAll(strip, false);
        if (out) {
            strip->SetActive(true);
            strip->transform().SetLocalScale({1.0f, 0.0f, 1.0f});
        }
        FinishFold(engine::Tween::Scale(strip, {1.0f, out ? 1.0f : 0.0f, 1.0f}, kSettingSeconds), strip, out);
    }
}

// Hides the part only at the end of a fold in. The callback holds the bare pointer, so the part
// must outlive the tween unless the tween is killed first.
void PauseForm::FinishFold(engine::Tween tween, engine::GameObject* part, bool out) {
    tween.SetEase(engine::Ease::InSine).SetUpdate(true);
    if (!out) tween.OnComplete([part] { part->SetActive(false); });
}

void PauseForm::OnOffVibration() {
    // Toggled first, since the caption and the icon both read the new state.
    SettingSwitches::ToggleVibration();
    ShowCaption(SettingSwitches::VibrationCaption());
    ShowSettings();
}

void PauseForm::OnMuteSound() {
    SoundManager& sound = SoundManager::Instance();
    sound.SetIsSaveSoundMute(!sound.IsSaveSoundMute());
    ShowCaption(SettingSwitches::SoundCaption());
    ShowSettings();
}

void PauseForm::OnFullscreen() {
    // Taken from the window and not from the stored setting, so a press after F11 still switches
    // to the opposite of what is on screen.
    bool on = !engine::DesktopWindow::fullscreen();
    DesktopSettings::Instance().SetFullscreen(on);
    ShowCaption(kFullscreenKeys[on ? 1 : 0]);
    ShowSettings();
}

void PauseForm::OnSoundVolume() { StepVolume(&DesktopSettings::SoundVolume, &DesktopSettings::SetSoundVolume, kSoundVolumeKey); }

void PauseForm::OnMusicVolume() { StepVolume(&DesktopSettings::MusicVolume, &DesktopSettings::SetMusicVolume, kMusicVolumeKey); }

// One step for either volume: the member pointers name the getter and setter to use. The new
// volume is read back for the caption and rounded, so 0.75 shows as 75%.
void PauseForm::StepVolume(float (DesktopSettings::*volume)() const, void (DesktopSettings::*set)(float), const char* key) {
    DesktopSettings& desktop = DesktopSettings::Instance();
    (desktop.*set)(DesktopSettings::NextVolume((desktop.*volume)()));
    // Storing the number is not enough here; the sound manager is told to take the volumes up.
    SoundManager::Instance().ApplyVolumes();
    ShowCaption(key, static_cast<int>(std::lround((desktop.*volume)() * 100.0f)));
    ShowSettings();
}

void PauseForm::OnShake() {
    DesktopSettings& desktop = DesktopSettings::Instance();
    desktop.SetShake(DesktopSettings::NextShake(desktop.Shake()));
    // Read back after the change; the caption keys, like the sprites, must follow the enum's
    // order.
    ShowCaption(kShakeKeys[static_cast<int>(desktop.Shake())]);
    ShowSettings();
}

// A negative percent means no number, while 0 is written out as 0%. A volume of 75 puts a space
// and 75% after the translated name.
void PauseForm::ShowCaption(const char* key, int percent) {
    if (!settingCaption) return;
    std::string text = engine::Localization::Get(key);
    if (percent >= 0) text.append(" ").append(std::to_string(percent)).append("%");
    settingCaption->SetText(text);
}

const std::string& PauseForm::Caption() const {
    // The result is a reference, so the case without a label needs a string that outlives the
    // call.
    static const std::string none;
    return settingCaption ? settingCaption->text() : none;
}

void PauseForm::OnHandSetting() {
    SettingSwitches::FlipHandSetting();
    ShowCaption(SettingSwitches::HandCaption());
    // Copied again after the flip; without this ShowSettings would go on drawing the old side
    // until the next opening.
    savedSide = DataManager::Instance().CurrentRecord().buttonDirection;
    ShowSettings();
}

// A result of 0 means the save did not start, and the reason is shown at once. Any other number is
// kept for ShowReplayOutcome to ask about; pressing again replaces it, so only the latest save is
// followed.
void PauseForm::OnSaveReplay() {
    std::string error;
    replaySave = ReplayRun::SaveInDataFolder(error);
    std::string text = replaySave == 0 ? engine::Localization::Get(kReplayFailedKey) + " " + error
                                       : engine::Localization::Get(kReplaySavingKey);
    if (replayMessage) replayMessage->SetText(text);
}

void PauseForm::ShowReplayOutcome() {
    if (replaySave == 0) return;
    std::string text;
    const ReplaySaver::STATE state = ReplayRun::SaveOutcome(replaySave, text);
    // Still being written: the number is kept and asked about again on the next frame.
    if (state == ReplaySaver::STATE::SAVING) return;
    // Cleared so the outcome is written once and later frames return at the top.
    replaySave = 0;
    // Any finished state other than SAVED is reported as a failure, followed by the text
    // SaveOutcome filled in.
    const char* key = state == ReplaySaver::STATE::SAVED ? kReplaySavedKey : kReplayFailedKey;
    if (replayMessage) replayMessage->SetText(engine::Localization::Get(key) + " " + text);
}

}  // namespace contrail
