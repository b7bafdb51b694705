/*
 * Loads the player's desktop choices once, serves them from memory and writes them back after a
 * change. The constructor fills the fields from the loaded settings; the setters compare with the
 * field first and reach Save only when the value differs. Save updates the in-memory settings,
 * then submits the group's JSON text to the background writer, whose callback WriteGroup merges it
 * into the player's file. The callback works from the captured path and that text alone, so the
 * fields are not shared with the writer thread.
 */
#include "services/DesktopSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/core/TextFormat.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataPath.h"
#include "engine/storage/Settings.h"

namespace contrail {

using nlohmann::json;
using engine::Settings;

namespace {
// A non-finite number is caught first because std::clamp would let NaN through; it becomes full
// volume. Finite ones are clamped: 1.7 gives 1, -0.2 gives 0.
float Volume(const char* key) {
    double v = Settings::Number(key, 1.0);
    return std::isfinite(v) ? static_cast<float>(std::clamp(v, 0.0, 1.0)) : 1.0f;
}

// Takes 64 bits so that a huge number from the file is rejected before it is narrowed to int.
bool FitsWindow(std::int64_t side) { return side >= DesktopSettings::kSmallestWindow && side <= DesktopSettings::kLargestWindow; }
}  // namespace

DesktopSettings::DesktopSettings()
    : writer(std::make_unique<engine::BackgroundWriter<std::string>>(
          [file = engine::DataPath::Get() / kUserFileName](const std::string& group) { return WriteGroup(file, group); })) {
    fullscreen = Settings::Flag("desktop.fullscreen");
    std::int64_t w = Settings::Integer("desktop.windowWidth"), h = Settings::Integer("desktop.windowHeight");
    // Both sides or neither: one bad side leaves 0 by 0, which WindowSize reports as no remembered
    // size.
    if (FitsWindow(w) && FitsWindow(h)) {
        windowWidth = static_cast<int>(w);
        windowHeight = static_cast<int>(h);
    }
    soundVolume = Volume("desktop.soundVolume");
    musicVolume = Volume("desktop.musicVolume");
    std::string level = Settings::Text("desktop.shake", kShakeNames[0]);
    // The index becomes the enum value, so kShakeNames must keep the order of SHAKE_LEVEL. An
    // unknown name matches nothing and leaves FULL.
    for (int i = 0; i < 3; ++i)
        if (level == kShakeNames[i]) shake = static_cast<SHAKE_LEVEL>(i);
    controlsHintShown = Settings::Flag("desktop.controlsHintShown");
}

DesktopSettings::~DesktopSettings() = default;

void DesktopSettings::SetFullscreen(bool on) {
    // Requested even when the stored choice is the same, since the window's actual mode may differ
    // from it.
    engine::DesktopWindow::RequestFullscreen(on);
    if (fullscreen == on) return;
    fullscreen = on;
    Save();
}

bool DesktopSettings::WindowSize(int& width, int& height) const {
    if (windowWidth <= 0 || windowHeight <= 0) return false;
    width = windowWidth;
    height = windowHeight;
    return true;
}

void DesktopSettings::RememberWindow(bool fullscreenNow, bool sized, int width, int height) {
    // An unusable size, such as 1280 by 8, leaves the remembered one in place, while a changed
    // full-screen state is still saved.
    bool resized = sized && FitsWindow(width) && FitsWindow(height) && (width != windowWidth || height != windowHeight);
    if (fullscreenNow == fullscreen && !resized) return;
    fullscreen = fullscreenNow;
    if (resized) {
        windowWidth = width;
        windowHeight = height;
    }
    Save();
}

void DesktopSettings::SetSoundVolume(float volume) {
    float v = std::clamp(volume, 0.0f, 1.0f);
    // Compared after clamping, so asking for 1.3 at full volume saves nothing.
    if (v == soundVolume) return;
    soundVolume = v;
    Save();
}

void DesktopSettings::SetMusicVolume(float volume) {
    float v = std::clamp(volume, 0.0f, 1.0f);
    if (v == musicVolume) return;
    musicVolume = v;
    Save();
}

float DesktopSettings::NextVolume(float volume) {
    if (volume >= 1.0f - 1e-3f) return 0.0f;
    // Up to the next whole step, so a volume written by hand between steps joins the steps.
    float steps = std::floor(volume / kVolumeStep + 1e-3f) + 1.0f;
    // For 0.3: 0.3 / 0.25 is 1.2, floored to 1, plus 1 gives 2 steps, so 0.5. The small tolerance
    // counts 0.2499 as already on the first step, so it also moves on to 0.5.
    return std::min(1.0f, steps * kVolumeStep);
}

void DesktopSettings::SetShake(SHAKE_LEVEL level) {
    if (level == shake) return;
    shake = level;
    Save();
}

SHAKE_LEVEL DesktopSettings::NextShake(SHAKE_LEVEL level) {
    switch (level) {
        case SHAKE_LEVEL::FULL: return SHAKE_LEVEL::REDUCED;
        case SHAKE_LEVEL::REDUCED: return SHAKE_LEVEL::OFF;
        case SHAKE_LEVEL::OFF: return SHAKE_LEVEL::FULL;
    }
    return SHAKE_LEVEL::FULL;
}

float DesktopSettings::ShakeScale() const {
    switch (shake) {
        case SHAKE_LEVEL::FULL: return 1.0f;
        case SHAKE_LEVEL::REDUCED: return kReducedShake;
        case SHAKE_LEVEL::OFF: return 0.0f;
    }
    return 1.0f;
}

void DesktopSettings::MarkControlsHintShown() {
    if (controlsHintShown) return;
    controlsHintShown = true;
    Save();
}

bool DesktopSettings::Flush() { return writer->Flush(); }

void DesktopSettings::Save() {
    // A size of 0 by 0 is written too; the constructor's range check turns it back into none.
    json group = {{"fullscreen", fullscreen},
                  {"windowWidth", windowWidth},
                  {"windowHeight", windowHeight},
                  {"soundVolume", static_cast<double>(soundVolume)},
                  {"musicVolume", static_cast<double>(musicVolume)},
                  {"shake", kShakeNames[static_cast<int>(shake)]},
                  {"controlsHintShown", controlsHintShown}};
    // The settings read later in this run see the change too.
    Settings::Set("desktop", group);
    writer->Submit(group.dump());
}

bool DesktopSettings::WriteGroup(const std::filesystem::path& file, const std::string& group) {
    std::string text, error;
    json settings = json::object();
    // The player's other settings stay as they are. A file that is there but holds no object, or
    // repeats a key (rewriting it would keep only one of the values), is kept aside for the player to
    // mend before the new one replaces it; if it cannot be moved, it stays.
    const auto read = engine::AtomicFile::Read(file, text, error);
    // With exceptions off, broken text yields a discarded value that is no object, so it takes the
    // same path as a failed read.
    json parsed = read == engine::AtomicFile::READ_RESULT::OK ? json::parse(text, nullptr, false) : json();
    // Searched in the raw text, because the parsed object no longer shows that a key was repeated.
    const std::vector<std::string> repeated = parsed.is_object() ? engine::FindJsonDuplicateKeys(text) : std::vector<std::string>();
    if (parsed.is_object() && repeated.empty()) {
        settings = std::move(parsed);
    } else if (read != engine::AtomicFile::READ_RESULT::MISSING) {
        const std::filesystem::path aside = engine::AtomicFile::KeepAside(file, "broken", error);
        if (aside.empty()) {
            engine::Log::Error("Cannot keep the unusable settings file " + engine::PrintablePath(file) + " aside: " + error);
            return false;
        }
        const std::string fault = repeated.empty() ? "held no settings object"
                                                   : "repeats the key " + engine::PrintableText(repeated.front());
        engine::Log::Error("The settings file " + engine::PrintablePath(file) + " " + fault + "; kept as " +
                           engine::PrintablePath(aside));
    }
    // Replaces the group as a whole, not key by key; the other top-level entries stay.
    settings["desktop"] = json::parse(group);
    if (engine::AtomicFile::Write(file, settings.dump(2) + "\n", error)) return true;
    engine::Log::Error("Cannot write the desktop settings to " + engine::PrintablePath(file) + ": " + error);
    return false;
}

}  // namespace contrail
