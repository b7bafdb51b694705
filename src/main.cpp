// contrail: the game. Flags choose a window or a headless run, its length, its data folder and more;
// `contrail --help` lists them.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "boot/Game.h"
#include "engine/core/FloatChars.h"
#include "engine/core/Screen.h"
#include "engine/core/TextFormat.h"
#include "engine/runtime/Loops.h"

namespace {

constexpr int kUsageError = 2;  // the exit status of a refused command line

int Refuse(const std::string& message) {
    std::fprintf(stderr, "contrail: %s\n", message.c_str());
    return kUsageError;
}

// The one form every number flag takes: plain decimal digits, and a fraction ("0.5") only where the
// flag takes one; no sign, no spaces, no exponent, nothing before or after.
bool PlainNumber(std::string_view text, bool fraction) {
    auto digits = [](std::string_view part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    std::size_t point = fraction ? text.find('.') : std::string_view::npos;
    if (point == std::string_view::npos) return digits(text);
    return digits(text.substr(0, point)) && digits(text.substr(point + 1));
}

// A whole number from 0 to `max`; false for anything else.
bool WholeNumber(std::string_view text, std::uint64_t max, std::uint64_t& out) {
    std::uint64_t value = 0;
    if (!PlainNumber(text, false)) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value > max) return false;
    out = value;
    return true;
}

// The message for a refused number flag: the flag, what it takes, and the value as it was typed.
std::string RefusedNumber(const std::string& flag, const std::string& expects, std::string_view text) {
    return flag + " expects " + expects + ", not \"" + engine::PrintableText(text) + "\"";
}

// A time flag: a finite number of seconds from 0 to the longest run.
bool ParseSeconds(const std::string& flag, const std::string& text, double& out, std::string& message) {
    double value = -1.0;
    bool plain = PlainNumber(text, true);
    auto [end, error] = plain ? engine::FloatFromChars(text.data(), text.data() + text.size(), value)
                              : std::from_chars_result{text.data(), std::errc::invalid_argument};
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value) || value > contrail::kLongestRunSeconds) {
        message = RefusedNumber(flag, "seconds from 0 to " + std::to_string(static_cast<long long>(contrail::kLongestRunSeconds)) +
                                          " (a year), as digits with an optional fraction",
                                text);
        return false;
    }
    out = value;
    return true;
}

bool ParseFrames(const std::string& text, std::int64_t& out, std::string& message) {
    std::uint64_t value = 0;
    if (!WholeNumber(text, static_cast<std::uint64_t>(contrail::kLongestRunFrames), value)) {
        message = RefusedNumber("--frames", "a whole number of frames from 0 to " + std::to_string(contrail::kLongestRunFrames) +
                                                " (a year at 60 a second)",
                                text);
        return false;
    }
    out = static_cast<std::int64_t>(value);
    return true;
}

bool ParseSeed(const std::string& text, std::uint32_t& out, std::string& message) {
    std::uint64_t value = 0;
    if (!WholeNumber(text, UINT32_MAX, value)) {
        message = RefusedNumber("--seed", "a whole number from 0 to " + std::to_string(UINT32_MAX), text);
        return false;
    }
    out = static_cast<std::uint32_t>(value);
    return true;
}

// "WxH": two whole numbers of pixels, a screen the game takes (engine::ScreenSizeProblem).
bool ParseSize(const std::string& flag, const std::string& text, int& w, int& h, std::string& message) {
    std::size_t x = text.find_first_of("xX");
    std::uint64_t width = 0, height = 0;
    if (x == std::string::npos || !WholeNumber(std::string_view(text).substr(0, x), UINT32_MAX, width) ||
        !WholeNumber(std::string_view(text).substr(x + 1), UINT32_MAX, height)) {
        message = RefusedNumber(flag, "WxH, for example 1080x1920", text);
        return false;
    }
    if (std::string why = engine::ScreenSizeProblem(static_cast<std::int64_t>(width), static_cast<std::int64_t>(height));
        !why.empty()) {
        message = flag + " " + engine::PrintableText(text) + " is refused: " + why;
        return false;
    }
    w = static_cast<int>(width);
    h = static_cast<int>(height);
    return true;
}

// The text flags read as numbers and sizes; empty when not given.
struct RawFlags {
    std::string frames, seconds, screenshotAt, seed, window, screen;
};

// Turns the text flags into the options; false with the message for a flag that is refused.
bool ReadRawFlags(const CLI::App& app, const RawFlags& raw, contrail::LaunchOptions& o, std::string& message) {
    if (app.count("--frames") && !ParseFrames(raw.frames, o.frames, message)) return false;
    if (app.count("--seconds") && !ParseSeconds("--seconds", raw.seconds, o.seconds, message)) return false;
    if (app.count("--screenshot-at") && !ParseSeconds("--screenshot-at", raw.screenshotAt, o.screenshotAt, message))
        return false;
    if (app.count("--seed") && !ParseSeed(raw.seed, o.seed, message)) return false;
    if (app.count("--window") && !ParseSize("--window", raw.window, o.windowWidth, o.windowHeight, message)) return false;
    if (app.count("--screen") && !ParseSize("--screen", raw.screen, o.screenWidth, o.screenHeight, message)) return false;
    if (app.count("--replay")) {  // a replay brings its own seed, data, settings and input
        for (const char* flag : {"--record", "--bot", "--bot-keys", "--seed", "--data-dir", "--settings", "--screen", "--window"}) {
            if (app.count(flag)) {
                message = std::string(flag) + " cannot be given with --replay: the replay brings its own";
                return false;
            }
        }
    }
    for (const char* flag : {"--data-dir", "--assets", "--settings", "--log", "--screenshot", "--record", "--replay"}) {
        if (app.count(flag) && app.get_option(flag)->as<std::string>().empty()) {
            message = std::string(flag) + " needs a path; an empty one is refused";
            return false;
        }
    }
    return true;
}

// A screenshot asked for after the run's own end would never be taken. The frame it falls in is
// counted as a headless run counts it (a window run's frames come at the same rate).
bool CheckScreenshotInRun(const contrail::LaunchOptions& o, std::string& message) {
    if (o.screenshotPath.empty()) return true;
    const double frameTime = engine::LoopOptions{}.frameTime;
    const std::int64_t shotFrame = std::max<std::int64_t>(1, engine::FramesIn(o.screenshotAt, frameTime));
    bool afterSeconds = o.seconds >= 0.0 && shotFrame > engine::FramesIn(o.seconds, frameTime);
    bool afterFrames = o.frames >= 0 && shotFrame > o.frames;
    if (!afterSeconds && !afterFrames) return true;
    char text[160];
    std::snprintf(text, sizeof text, "--screenshot-at %g falls after the end of the run; nothing would be taken", o.screenshotAt);
    message = text;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    contrail::LaunchOptions o;
    CLI::App app{"Contrail: a jet, a drag to steer, and a sky full of homing missiles."};
    RawFlags raw;
    app.add_flag("--headless", o.headless, "Run without a window or audio device, with a fixed frame time");
    app.add_option("--frames", raw.frames, "Stop after N frames");
    app.add_option("--seconds", raw.seconds, "Stop after S seconds (a headless run of S seconds is 60 x S frames)");
    app.add_option("--seed", raw.seed, "Seed of the random source (a seeded headless run repeats exactly)");
    app.add_option("--data-dir", o.dataDir, "Folder for the save file, preferences and logs");
    app.add_option("--assets", o.assetsDir, "Folder of the game's assets");
    app.add_option("--settings", o.settingsFile, "Settings file that overrides the shipped and the user's settings");
    app.add_flag("--check-data", o.checkData, "Check the data tables, settings and templates, print every problem, and exit");
    app.add_option("--log", o.logFile, "Write the log to FILE instead of Contrail.log in the data folder");
    app.add_option("--window", raw.window, "Window size WxH");
    app.add_flag("--fullscreen", o.fullscreen, "Start in full screen (F11 or Alt+Enter toggles)");
    app.add_option("--screen", raw.screen, "Headless screen size WxH (default 720x1280)");
    app.add_option("--screenshot", o.screenshotPath, "Write a PNG of the frame at --screenshot-at seconds");
    app.add_option("--screenshot-at", raw.screenshotAt, "When to take the screenshot, in seconds");
    app.add_flag("--bot", o.bot,
                 "The autopilot plays: it accepts the terms, starts plays, steers, uses items and plays again "
                 "(in a window, an attract mode)");
    app.add_flag("--bot-keys", o.botKeys,
                 "The autopilot plays through the keyboard alone: arrows steer, Space and E fire the items, "
                 "arrows and Enter work the menus, Escape closes ads");
    app.add_flag("--stats", o.stats,
                 "At the end, print one JSON object of the run's figures: what the plays did (as a headless run's line) "
                 "and the frames: frames, frame time median, p95, p99 and longest, frames over 20 ms, the process's "
                 "CPU time (all threads) and peak memory");
    app.add_option("--record", o.recordFile,
                   "Record the run as a replay into FILE as it goes (in place once the run ends): the seed, the "
                   "settings a play needs and the start files, every input and a state hash of every second");
    app.add_option("--replay", o.replayFile,
                   "Play the replay FILE back (headless, or in a window at normal speed) and check its state hash "
                   "every second; exits 1 at a difference or a file that is refused");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return app.exit(e);  // the help
        // What was wrong can echo what was typed: printed with its control bytes escaped.
        return Refuse(engine::PrintableText(e.what(), 1000) + "\nRun with --help for more information.");
    }

    std::string message;
    if (!ReadRawFlags(app, raw, o, message) || !CheckScreenshotInRun(o, message)) return Refuse(message);
    return contrail::RunGame(o);
}
