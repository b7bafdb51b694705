#pragma once
// The two ways to drive an Engine: headless (fixed frame time, as fast as it goes, for tests,
// benchmarks and checks) and in a window (real time, paced to the target frame rate).

#include <cstdint>
#include <string>

#include "engine/runtime/Engine.h"

namespace engine {

struct LoopOptions {
    int frames = -1;          // stop after this many frames (-1: no limit)
    float seconds = -1.0f;    // stop after this much unscaled time (-1: no limit)
    float frameTime = 1.0f / 60.0f;  // headless frame length
    std::string screenshotPath;      // write a PNG of the frame at screenshotAt seconds, if set
    float screenshotAt = 0.0f;
    // Window only: the size of the window ("--window WxH"), 0 for the default; full screen.
    int windowWidth = 0;
    int windowHeight = 0;
    bool fullscreen = false;
};

// What a finished run did.
struct LoopResult {
    std::int64_t frames = 0;
    bool screenshotWritten = false;
};

// Runs frames with a fixed frame time until a limit is reached or the game asks to quit.
LoopResult RunHeadless(Engine& engine, const LoopOptions& options);

}  // namespace engine
