#pragma once
// Everything the command line can say about a run.

#include <cstdint>
#include <string>

namespace contrail {

// The longest run the flags may ask for: a year of play, in seconds and in frames at 60 a second.
// Longer limits, and times that are not numbers, are refused before the game starts.
inline constexpr double kLongestRunSeconds = 365.0 * 24.0 * 3600.0;
inline constexpr std::int64_t kLongestRunFrames = static_cast<std::int64_t>(kLongestRunSeconds) * 60;

struct LaunchOptions {
    bool headless = false;
    std::int64_t frames = -1;  // stop after N frames
    double seconds = -1.0;     // stop after S seconds
    std::uint32_t seed = 12345;
    std::string dataDir;    // empty: the per-user data folder
    std::string assetsDir;  // empty: the assets folder next to the program, or the source tree's
    std::string logFile;    // empty: Contrail.log in the data folder
    std::string settingsFile;  // overrides the shipped and the user's settings
    bool checkData = false;    // check the data tables and templates, then exit
    std::string screenshotPath;
    double screenshotAt = 0.0;
    int screenWidth = 720;  // headless screen
    int screenHeight = 1280;
    int windowWidth = 0;    // 0: as tall as fits the display
    int windowHeight = 0;
    bool fullscreen = false;
    bool bot = false;    // the autopilot plays (through the pointer, as a person would)
    bool botKeys = false;  // the autopilot plays through the keyboard alone (also when bot is false)
    bool stats = false;  // print the frame figures at the end (a headless run's line always has them)
    std::string recordFile;  // write the run's replay here at the end
    std::string replayFile;  // play this replay back instead of taking input
};

}  // namespace contrail
