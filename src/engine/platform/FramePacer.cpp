#include "engine/platform/FramePacer.h"

#include <cstdlib>
#include <thread>

namespace engine {

FramePacing ChoosePacing(bool vsyncInEffect, int refreshHz, int targetFps) {
    bool nearRate = refreshHz > 0 && targetFps > 0 && std::abs(refreshHz - targetFps) <= 2;
    return vsyncInEffect && nearRate ? FramePacing::DISPLAY : FramePacing::SLEEP;
}

FramePacer::FramePacer() : deadline_(Clock::now()), last_(deadline_) {}

void FramePacer::SetRate(int framesPerSecond, FramePacing pacing) {
    Clock::duration period = framesPerSecond > 0 ? Clock::duration(std::chrono::nanoseconds(1'000'000'000 / framesPerSecond))
                                                 : Clock::duration::zero();
    // Repeating the current settings must not move the deadline, so a caller may set the rate as
    // often as it likes.
    if (period == period_ && pacing == pacing_) return;
    period_ = period;
    pacing_ = pacing;
    deadline_ = last_ + period_;
}

double FramePacer::Wait() {
    Clock::time_point now = Clock::now();
    if (period_ > Clock::duration::zero()) {
        if (pacing_ == FramePacing::DISPLAY) {
            // The present has already waited; only a present that did not is held back.
            // In a browser the page's animation frames are the display's, and a sleep would spin.
            Clock::time_point floor = last_ + period_ / 2;
#if defined(__EMSCRIPTEN__)
            floor = now;
#endif
            if (now < floor) {
                std::this_thread::sleep_until(floor);
                now = Clock::now();
            }
        } else {
            if (now < deadline_) {
                std::this_thread::sleep_until(deadline_);
                now = Clock::now();
            }
            deadline_ += period_;
            if (now > deadline_) deadline_ = now + period_;  // late: start the schedule again from now
        }
    }
    double seconds = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return seconds;
}

}  // namespace engine
