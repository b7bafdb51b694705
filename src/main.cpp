// contrail: the game. Flags choose a window or a headless run, its length, its data folder and more;
// `contrail --help` lists them.

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>
#include <string_view>

#include "boot/Game.h"

namespace {

// "WxH" into two sizes of 16 to 16384 pixels.
bool ParseSize(std::string_view text, int& w, int& h) {
    std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    auto number = [](std::string_view digits, int& out) {
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
        return error == std::errc{} && end == digits.data() + digits.size() && out >= 16 && out <= 16384;
    };
    return number(text.substr(0, x), w) && number(text.substr(x + 1), h);
}

}  // namespace

int main(int argc, char** argv) {
    contrail::LaunchOptions o;
    CLI::App app{"Contrail: a jet, a drag to steer, and a sky full of homing missiles."};
    std::string window, screen;
    app.add_flag("--headless", o.headless, "Run without a window or audio device, with a fixed frame time");
    app.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    app.add_option("--seconds", o.seconds, "Stop after S seconds")->check(CLI::NonNegativeNumber);
    app.add_option("--seed", o.seed, "Seed of the random source (a seeded headless run repeats exactly)");
    app.add_option("--data-dir", o.dataDir, "Folder for the save file, preferences and logs");
    app.add_option("--assets", o.assetsDir, "Folder of the game's assets");
    app.add_option("--settings", o.settingsFile, "Settings file that overrides the shipped and the user's settings");
    app.add_flag("--check-data", o.checkData, "Check the data tables, settings and templates, print every problem, and exit");
    app.add_option("--log", o.logFile, "Write the log to FILE instead of Contrail.log in the data folder");
    app.add_option("--window", window, "Window size WxH");
    app.add_flag("--fullscreen", o.fullscreen, "Start in full screen (F11 or Alt+Enter toggles)");
    app.add_option("--screen", screen, "Headless screen size WxH (default 720x1280)");
    app.add_option("--screenshot", o.screenshotPath, "Write a PNG of the frame at --screenshot-at seconds");
    app.add_option("--screenshot-at", o.screenshotAt, "When to take the screenshot, in seconds")->check(CLI::NonNegativeNumber);
    CLI11_PARSE(app, argc, argv);

    if (!window.empty() && !ParseSize(window, o.windowWidth, o.windowHeight)) {
        std::fprintf(stderr, "contrail: --window expects WxH, for example 540x960\n");
        return 2;
    }
    if (!screen.empty() && !ParseSize(screen, o.screenWidth, o.screenHeight)) {
        std::fprintf(stderr, "contrail: --screen expects WxH, for example 1080x1920\n");
        return 2;
    }
    return contrail::RunGame(o);
}
