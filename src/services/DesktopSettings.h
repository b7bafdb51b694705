#pragma once
// The player's desktop settings: full screen, the window's size, the sound and music volumes, how
// much the screen shakes, and whether the controls hint has been shown. They live in the "desktop"
// group of the settings (shipped defaults, then the player's Settings.json in the data folder); each
// change is written back to that file in the background, keeping whatever else the player put there,
// so the frame never waits on the disk. Values from the file are held to their ranges.

#include <filesystem>
#include <memory>
#include <string>

#include "app/Singleton.h"
#include "engine/storage/BackgroundWriter.h"

namespace contrail {

enum class SHAKE_LEVEL { FULL, REDUCED, OFF };

class DesktopSettings : public Singleton<DesktopSettings> {
public:
    static constexpr const char* kUserFileName = "Settings.json";  // the player's settings file
    static constexpr float kVolumeStep = 0.25f;  // one press of a volume button
    static constexpr float kReducedShake = 0.3f;  // the share of the shake left when it is reduced
    static constexpr int kSmallestWindow = 16;    // window sides outside 16..16384 are not remembered
    static constexpr int kLargestWindow = 16384;
    static constexpr const char* kShakeNames[] = {"full", "reduced", "off"};  // the settings' names of the levels

    // Reads the "desktop" group of the settings now loaded; changes go to the data folder's file.
    DesktopSettings();
    ~DesktopSettings();  // writes what is pending

    bool Fullscreen() const { return fullscreen; }
    // Asks the window for full screen on or off and remembers it.
    void SetFullscreen(bool on);
    // The remembered window size; false when there is none (the window then fits the display).
    bool WindowSize(int& width, int& height) const;
    // The window's state at the end of a run (full screen, and its size out of full screen if it
    // reported one), remembered when it changed.
    void RememberWindow(bool fullscreenNow, bool sized, int width, int height);

    float SoundVolume() const { return soundVolume; }
    float MusicVolume() const { return musicVolume; }
    void SetSoundVolume(float volume);
    void SetMusicVolume(float volume);
    // The next step of a volume: up by kVolumeStep, and from full back to silence.
    static float NextVolume(float volume);

    SHAKE_LEVEL Shake() const { return shake; }
    void SetShake(SHAKE_LEVEL level);
    // Full, reduced, off, full again.
    static SHAKE_LEVEL NextShake(SHAKE_LEVEL level);
    // The share of a camera shake that is played: 1, kReducedShake or 0.
    float ShakeScale() const;

    bool ControlsHintShown() const { return controlsHintShown; }
    void MarkControlsHintShown();

    // Waits for the disk; true when every write since the last Flush went well.
    bool Flush();

private:
    // Hands the "desktop" group to the writer.
    void Save();
    // On the writer thread: lays the group over the player's file and replaces it atomically.
    static bool WriteGroup(const std::filesystem::path& file, const std::string& group);

    bool fullscreen = false;
    int windowWidth = 0;  // 0: none remembered
    int windowHeight = 0;
    float soundVolume = 1.0f;
    float musicVolume = 1.0f;
    SHAKE_LEVEL shake = SHAKE_LEVEL::FULL;
    bool controlsHintShown = false;
    std::unique_ptr<engine::BackgroundWriter<std::string>> writer;  // the group's JSON text
};

}  // namespace contrail
