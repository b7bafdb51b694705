#pragma once
// The two ways to drive an Engine: headless (fixed frame time, as fast as it goes, for tests,
// benchmarks and checks) and in a window (real time, paced to the target frame rate). Each loop
// attaches the drawing it needs itself, after the stages already added (tweens draw before).

#include <cstdint>
#include <functional>
#include <string>

#include "engine/runtime/Engine.h"
#include "engine/runtime/FrameStats.h"

namespace engine {

struct LoopOptions {
    std::int64_t frames = -1;           // stop after this many frames (-1: no limit)
    double seconds = -1.0;              // stop after this much unscaled time (-1: no limit)
    double frameTime = 1.0 / 60.0;      // headless frame length
    std::string screenshotPath;         // write a PNG of the frame at screenshotAt seconds, if set
    double screenshotAt = 0.0;
    // The build index of the scene the run is for: its frames, seconds and screenshot time count from
    // the first frame that begins with that scene active. The frames before (a loading scene handing
    // over) are start-up and count for nothing; a scene not running after 10 s of them ends the run
    // with an error. -1: every frame counts.
    int firstScene = -1;
    // Window only: every frame moves the game on by exactly frameTime, whatever the clock says (the
    // frames still come at the target rate), so a recorded run plays back alike; false: by real time.
    bool frameDriven = false;
    // Window only: the size of the window ("--window WxH"), 0 for the default; full screen.
    int windowWidth = 0;
    int windowHeight = 0;
    bool fullscreen = false;
    // Window only: a picture file (SVG or PNG) shown as the window's icon; empty for none.
    std::string windowIcon;
};

// What a finished run did.
struct LoopResult {
    std::int64_t frames = 0;
    bool screenshotWritten = false;
    std::string screenshotError;  // why the screenshot asked for could not be written, else empty
    std::string error;  // why the run could not start (no window, no first scene), else empty
    FrameFigures figures;  // the counted frames' times, and the process's CPU time and memory
};

// Runs frames with a fixed frame time until a limit is reached or the game asks to quit. Time limits
// count frames: a run of S seconds is the first FramesIn(S, frameTime) frames, however long it is.
// With a screenshot path the frame at screenshotAt seconds is drawn with the software renderer and
// written as a PNG of the screen's size; with no other limit the run then ends. Otherwise nothing is
// drawn.
LoopResult RunHeadless(Engine& engine, const LoopOptions& options);

// The number of frames of `frameTime` seconds it takes for `seconds` to pass: the first frame that ends
// at or after that time. 0 for no time (or a negative or not-a-number one); saturates at the largest
// count.
std::int64_t FramesIn(double seconds, double frameTime);

// Opens the window and runs real-time frames until a limit is reached, the window is closed or the
// game asks to quit: input from SDL (unless an input source is already set, as the autopilot does: it is
// offered SDL's source to wrap, InputSource::Wrap),
// 60 frames a second (or Application::targetFrameRate) without busy waiting, the game's resolution
// letterboxed into the resizable window, F11 or Alt+Enter for full screen, focus and minimising
// passed to the game, and no screen saver. A screenshot is drawn as in RunHeadless. One pacer holds
// the rate: the display when vertical sync is really in effect and it refreshes near the rate,
// otherwise a sleep to each frame's deadline (the present then does not wait). F3 shows frames a
// second and the frame time in the top-left corner.
LoopResult RunWindowed(Engine& engine, const LoopOptions& options);

// What a run does after its last frame, given what the frames did; returns the exit status.
using RunFinish = std::function<int(const LoopResult&)>;

// Runs the frames (RunHeadless when `headless`, else RunWindowed), then `finish`, and returns its
// status. In the browser the page owns the frames: a window run opens its canvas, returns 0 at once,
// and runs each frame as the page's animation frame (a frame that comes sooner than half the target
// frame time after the last is skipped, so a faster display does not run the game faster); after
// the last one it calls `finish` and ends the program with its status.
int RunLoop(Engine& engine, const LoopOptions& options, bool headless, RunFinish finish);

// The default window size for this display (see RunWindowed): give it to EngineOptions as the device
// size before the first scene loads, so the game fits its resolution to the window. Hold an SdlVideo
// across the question and the run, so SDL's video starts once.
void DefaultWindowSize(int& width, int& height);

}  // namespace engine
