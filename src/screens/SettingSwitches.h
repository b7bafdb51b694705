#pragma once
// The three switches the main menu and the pause form both offer: vibration (a one-second buzz says
// it is on), sound, and the side of the item buttons; and the sprites their icons show.

#include <cstdint>

#include "data/DataManager.h"
#include "services/SoundManager.h"
#include "services/VibratorManager.h"

namespace contrail::SettingSwitches {

inline constexpr std::int64_t kVibrateMilliseconds = 1000;
inline constexpr const char* kSoundSprite = "Sound";
inline constexpr const char* kMuteSprite = "Mute";
inline constexpr const char* kHandRightSprite = "HandSetting";
inline constexpr const char* kHandLeftSprite = "HandSettingLeft";
inline constexpr const char* kVibrationOnSprite = "Icon_VibrationOn";
inline constexpr const char* kVibrationOffSprite = "Icon_VibrationOff";
inline constexpr const char* kSpriteNames[] = {kSoundSprite, kMuteSprite, kHandRightSprite, kHandLeftSprite,
                                               kVibrationOnSprite, kVibrationOffSprite};

// The line that names a switch's new state once it is pressed.
inline constexpr const char* kVibrationCaptionKeys[] = {"SettingVibrationOff", "SettingVibrationOn"};
inline constexpr const char* kSoundCaptionKeys[] = {"SettingSoundOn", "SettingSoundOff"};  // by mute
inline constexpr const char* kHandCaptionKeys[] = {"SettingHandRight", "SettingHandLeft"};  // by BUTTON_DIRECTION
inline const char* VibrationCaption() { return kVibrationCaptionKeys[VibratorManager::Instance().IsVibratorOn() ? 1 : 0]; }
inline const char* SoundCaption() { return kSoundCaptionKeys[SoundManager::Instance().IsSaveSoundMute() ? 1 : 0]; }
inline const char* HandCaption() {
    return kHandCaptionKeys[DataManager::Instance().CurrentRecord().buttonDirection == BUTTON_DIRECTION::LEFT ? 1 : 0];
}

// The icons of the sound and vibration switches for the current settings.
inline const char* SoundIcon() { return SoundManager::Instance().IsSaveSoundMute() ? kMuteSprite : kSoundSprite; }
inline const char* VibrationIcon() { return VibratorManager::Instance().IsVibratorOn() ? kVibrationOnSprite : kVibrationOffSprite; }

// Turns vibration on or off; turning it on buzzes once.
inline void ToggleVibration() {
    VibratorManager& vibrator = VibratorManager::Instance();
    vibrator.SetIsVibratorOn(!vibrator.IsVibratorOn());
    if (vibrator.IsVibratorOn()) vibrator.Vibrate(kVibrateMilliseconds);
}

// Moves the item buttons to the other side in the save record (any other value stays).
inline void FlipHandSetting() {
    DataManager::Instance().Update([](SaveData& save) {
        if (save.buttonDirection == BUTTON_DIRECTION::RIGHT) save.buttonDirection = BUTTON_DIRECTION::LEFT;
        else if (save.buttonDirection == BUTTON_DIRECTION::LEFT) save.buttonDirection = BUTTON_DIRECTION::RIGHT;
    });
}

}  // namespace contrail::SettingSwitches
