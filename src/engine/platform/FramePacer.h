#pragma once
// Holds the frame loop to a rate, with one pacer only: either the display (the renderer's present
// waits for the refresh) or a sleep to the next frame's deadline, never both. The sleep is a timed
// wait of the thread to the deadline, with no spinning; a frame that ran late moves the schedule
// instead of rushing the following frames.

#include <chrono>

namespace engine {

// Who holds the loop to its rate.
enum class FramePacing {
    DISPLAY,  // the present waits for the display's refresh
    SLEEP,    // the loop sleeps to the next frame's deadline
};

// The display paces when the present really waits for its refresh (vertical sync in effect) and the
// display refreshes near the target rate (within 2 Hz: 59.94 Hz counts as 60); otherwise the loop
// sleeps. An unknown refresh rate (0) is not near any rate.
FramePacing ChoosePacing(bool vsyncInEffect, int refreshHz, int targetFps);

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    FramePacer();
    // Frames per second (0 or less: no waiting) and who paces.
    void SetRate(int framesPerSecond, FramePacing pacing = FramePacing::SLEEP);
    FramePacing pacing() const { return pacing_; }
    // Waits for the next frame; returns the real seconds since the previous call. With the display
    // pacing, a frame that came back in under half a period (a present that did not wait, as when
    // the window is covered) is held to that half, so the loop never spins.
    double Wait();

private:
    Clock::duration period_{0};  // one frame at the rate, zero: no waiting
    FramePacing pacing_ = FramePacing::SLEEP;
    Clock::time_point deadline_;  // when the next frame is due (sleep pacing)
    Clock::time_point last_;      // the previous call
};

}  // namespace engine
