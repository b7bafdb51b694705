#pragma once
// Everything the command line can say about a run.

#include <cstdint>
#include <string>

namespace contrail {

struct LaunchOptions {
    bool headless = false;
    int frames = -1;        // stop after N frames
    float seconds = -1.0f;  // stop after S seconds
    std::uint32_t seed = 12345;
    std::string dataDir;    // empty: the per-user data folder
    std::string assetsDir;  // empty: the assets folder next to the program, or the source tree's
    std::string logFile;    // empty: Contrail.log in the data folder
    std::string settingsFile;  // overrides the shipped and the user's settings
    bool checkData = false;    // check the data tables and templates, then exit
    std::string screenshotPath;
    float screenshotAt = 0.0f;
    int screenWidth = 720;  // headless screen
    int screenHeight = 1280;
    int windowWidth = 0;    // 0: as tall as fits the display
    int windowHeight = 0;
    bool fullscreen = false;
};

}  // namespace contrail
