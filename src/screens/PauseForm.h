#pragma once
// The pause screen of a play. Opening it stops the game's time, silences everything, zooms its panel
// in from three times its size and shows the large banner; it offers resume, restart and home, and a
// settings column (vibration, sound, the side of the item buttons) that folds out above its gear, and
// "save replay", which saves the play so far in the data folder and names the file under the button.
// The column also holds full screen, and a second column beside it the sound and music volumes and
// the screen shake (DesktopSettings); the caption under the columns names the one last changed.
// Resume and restart zoom the panel away and close the form when the zoom ends (the game stands
// still until then); home closes it at once. Every motion runs on real time. Closing the form always
// folds the column in and lets the game run again.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/ButtonDirection.h"
#include "screens/SettingSwitches.h"
#include "ui/Form.h"

namespace engine {
class GameObject;
class Label;  // the settings caption
class SpriteWidget;
class Tween;
}  // namespace engine

namespace contrail {

class DesktopSettings;

namespace pause_paths {
// Two lists of child paths as one.
template <std::size_t N, std::size_t M>
constexpr std::array<std::string_view, N + M> Join(const std::string_view (&a)[N], const std::string_view (&b)[M]) {
    std::array<std::string_view, N + M> all{};
    for (std::size_t i = 0; i < N; ++i) all[i] = a[i];
    for (std::size_t i = 0; i < M; ++i) all[N + i] = b[i];
    return all;
}
}  // namespace pause_paths

class PauseForm : public Form {
public:
    static constexpr const char* kKey = "UIForm.PauseForm";
    static constexpr float kZoomScale = 3.0f;        // the panel's scale before it zooms in, after it zooms out
    static constexpr float kZoomSeconds = 0.3f;      // the zoom in and the zoom out
    static constexpr float kSettingSeconds = 0.4f;   // the column's fold out and fold in
    static constexpr float kSettingStep = 120.0f;    // UI units between the buttons of the column
    static constexpr float kSettingAngle = 270.0f;   // the gear's turn while the column is out
    // The desktop settings' icons: full screen, the shake levels, and the volume icons by step.
    static constexpr const char* kFullscreenOnSprite = "Icon_FullscreenOn";
    static constexpr const char* kFullscreenOffSprite = "Icon_FullscreenOff";
    static constexpr const char* kShakeSprites[] = {"Icon_ShakeFull", "Icon_ShakeReduced", "Icon_ShakeOff"};
    static constexpr const char* kSoundLevelPrefix = "Icon_SoundLevel";
    static constexpr const char* kMusicLevelPrefix = "Icon_MusicLevel";
    static constexpr int kVolumeLevels = 5;  // 0 %, 25 %, 50 %, 75 %, 100 %
    static constexpr const char* kDesktopSpriteNames[] = {
        kFullscreenOnSprite, kFullscreenOffSprite, "Icon_ShakeFull", "Icon_ShakeReduced", "Icon_ShakeOff",
        "Icon_SoundLevel0", "Icon_SoundLevel1", "Icon_SoundLevel2", "Icon_SoundLevel3", "Icon_SoundLevel4",
        "Icon_MusicLevel0", "Icon_MusicLevel1", "Icon_MusicLevel2", "Icon_MusicLevel3", "Icon_MusicLevel4"};
    // The caption's texts: a volume's name (before its percentage), full screen and shake by state.
    static constexpr const char* kSoundVolumeKey = "SettingSoundVolume";
    static constexpr const char* kMusicVolumeKey = "SettingMusicVolume";
    static constexpr const char* kFullscreenKeys[] = {"SettingFullscreenOff", "SettingFullscreenOn"};
    static constexpr const char* kShakeKeys[] = {"SettingShakeFull", "SettingShakeReduced", "SettingShakeOff"};
    // Analytics events.
    static constexpr const char* kHomeEvent = "play_cancel";
    static constexpr const char* kRestartEvent = "play_retry";
    static constexpr const char* kSettingEvent = "setting";
    // The text while a replay is being written, before the saved replay's file name, and before why
    // it could not be saved.
    static constexpr const char* kReplaySavingKey = "PauseReplaySaving";
    static constexpr const char* kReplaySavedKey = "PauseReplaySaved";
    static constexpr const char* kReplayFailedKey = "PauseReplayFailed";
    // The button that goes back to the play.
    static constexpr std::string_view kResumePath = "Bottom/PauseMain/Resume";

    std::string ClassName() const override { return "PauseForm"; }
    std::string_view FocusStart() const override { return kResumePath; }
    std::span<const std::string_view> BoundChildren() const override { return kAllPaths; }
    void Start() override;
    // Shows the sound, hand and vibration icons of the current settings.
    void Update() override;

    // The open event: time stands still, all sound is muted, the panel zooms in, the large banner shows
    // where the screen has room for it above the panel.
    void OpenTweening();
    // The close event: time runs again, the large banner hides, the column folds in.
    void CloseTweening();
    void OnResume();
    // Folds the column in, gives the sound back (unless the player chose silence) and zooms the panel
    // away; the form closes when the zoom ends.
    void ClosePause();
    void OnHomeEvent();
    void OnRestartEvent();
    void OnClickSetting();
    void OpenSetting();
    void CloseSetting();
    void OnOffVibration();
    void OnMuteSound();
    void OnHandSetting();
    void OnFullscreen();
    // One step up for a volume, from full back to silence; the music or the effects follow at once.
    void OnSoundVolume();
    void OnMusicVolume();
    // Full, reduced, off, full again.
    void OnShake();
    // The sprite of a volume's icon: "<prefix><0..4>" by the volume's step.
    static std::string VolumeSprite(const char* prefix, float volume);
    engine::GameObject* DesktopButton(int index) const { return desktopButtons[static_cast<std::size_t>(index)]; }
    // The line under the columns naming the setting last changed ("Music 50%").
    const std::string& Caption() const;
    // Hands the play so far to be saved as a replay and says so; a later frame names the file, or
    // says why it was not saved.
    void OnSaveReplay();

    bool IsSettingOn() const { return isSettingOn; }
    // The panel is zooming away after resume or restart.
    bool IsClosing() const { return isClosing; }
    engine::GameObject* PauseMainUI() const { return pauseMainUI; }
    // The large banner, hanging from the top of the screen, clears the panel standing on its bottom:
    // false on screens shorter than about 1280 UI units (a 3:4 tablet's), which keep the panel whole.
    bool BigBannerHasRoom() const;
    engine::GameObject* SettingButton(int index) const { return settingButtons[static_cast<std::size_t>(index)]; }

private:
    static constexpr std::string_view kBoundPaths[] = {
        "Bottom/PauseMain",         "Bottom/PauseMain/Home",      kResumePath,
        "Bottom/PauseMain/Restart", "Bottom/PauseMain/Setting",   "Bottom/PauseMain/Vibration",
        "Bottom/PauseMain/Sound",   "Bottom/PauseMain/HandSetting", "Bottom/PauseMain/Vibration/Icon",
        "Bottom/PauseMain/Sound/Icon", "Bottom/PauseMain/HandSetting/Icon", "Bottom/PauseMain/SaveReplay",
        "Bottom/PauseMain/ReplayMessage", "Bottom/PauseMain/Background"};

    static constexpr std::string_view kDesktopPaths[] = {
        "Bottom/PauseMain/Fullscreen",       "Bottom/PauseMain/SoundVolume",      "Bottom/PauseMain/MusicVolume",
        "Bottom/PauseMain/Shake",            "Bottom/PauseMain/Fullscreen/Icon",  "Bottom/PauseMain/SoundVolume/Icon",
        "Bottom/PauseMain/MusicVolume/Icon", "Bottom/PauseMain/Shake/Icon",       "Bottom/PauseMain/SettingCaption",
        "Bottom/PauseMain/SecondRail", "Bottom/PauseMain/Rail"};
    static constexpr auto kAllPaths = pause_paths::Join(kBoundPaths, kDesktopPaths);

    void SettingInit();
    void DesktopInit();
    // Shows a localised setting name (and a volume as a percentage) in the caption.
    void ShowCaption(const char* key, int percent = -1);
    // One volume's step: the setting read and set by the two members, and its caption's name.
    void StepVolume(float (DesktopSettings::*volume)() const, void (DesktopSettings::*set)(float), const char* key);
    // Subscribes a button's clicks to an action (the click sound is the button's own).
    void OnClick(engine::GameObject* button, void (PauseForm::*action)());
    // The icons of the current settings, at once after a press and every frame.
    void ShowSettings();
    static void ShowSprite(engine::SpriteWidget* sprite, const char* name);
    // Once the replay being saved is written (or has failed), says so under the button.
    void ShowReplayOutcome();
    // Start on a controller resumes the play, as the resume button does.
    void PadResume();
    // Moves a button of the columns to local `y`: folding out it shows first, folding in it hides at
    // the end. The columns' strips grow up from the gear's row, or shrink back into it.
    void SlideButton(engine::GameObject* button, float y, bool out);
    void FoldRail(bool out);
    // Eases a fold's tween on real time; folding in, `part` hides when it ends.
    static void FinishFold(engine::Tween tween, engine::GameObject* part, bool out);

    engine::GameObject* pauseMainUI = nullptr;  // the panel that zooms
    engine::GameObject* home = nullptr;
    engine::GameObject* resume = nullptr;
    engine::GameObject* restart = nullptr;
    engine::GameObject* setting = nullptr;      // the gear that folds the column out and in
    engine::GameObject* vibrationUI = nullptr;
    engine::GameObject* soundUI = nullptr;
    engine::GameObject* handSetting = nullptr;
    engine::GameObject* saveReplay = nullptr;
    engine::Label* replayMessage = nullptr;  // names the replay saved in this pause
    int replaySave = 0;  // the number of the save whose outcome the message waits for, 0: none
    // The column from the gear up: vibration, sound, hand setting, full screen.
    std::array<engine::GameObject*, 4> settingButtons{};
    // The column beside it from the gear's row up: sound volume, music volume, shake.
    std::array<engine::GameObject*, 3> desktopButtons{};
    // The strips behind the two columns: folded away with them, they grow up from the gear's row, so
    // the folded panel shows no empty dark column.
    engine::GameObject* rail = nullptr;
    engine::GameObject* secondRail = nullptr;
    engine::SpriteWidget* fullscreenSprite = nullptr;
    engine::SpriteWidget* soundVolumeSprite = nullptr;
    engine::SpriteWidget* musicVolumeSprite = nullptr;
    engine::SpriteWidget* shakeSprite = nullptr;
    engine::Label* settingCaption = nullptr;
    engine::SpriteWidget* soundSprite = nullptr;      // the icon of soundUI
    engine::SpriteWidget* handSprite = nullptr;       // the icon of handSetting
    engine::SpriteWidget* vibrationSprite = nullptr;  // the icon of vibrationUI
    // The saved side of the item buttons, read when the form opens and when the hand button changes it
    // (the save record is not copied every frame).
    BUTTON_DIRECTION savedSide = BUTTON_DIRECTION::RIGHT;
    float settingRestY = 0.0f;  // the local y where the column's buttons wait, folded in
    float shownSoundVolume = -1.0f;  // the volumes the icons show (-1: none yet)
    float shownMusicVolume = -1.0f;
    bool isSettingOn = false;   // the settings column is folded out
    bool isClosing = false;     // see IsClosing
    std::int64_t openedFrame = -1;  // the frame the form opened in (the Start that paused is not a resume)
};

}  // namespace contrail
