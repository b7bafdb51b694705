#pragma once
// Holds the frame loop to a rate without spinning: it sleeps until about a millisecond before the
// next frame is due, then yields the rest. A frame that ran late moves the schedule instead of
// rushing the following frames.

#include <cstdint>

namespace engine {

class FramePacer {
public:
    FramePacer();
    // Frames per second (0 or less: no waiting).
    void SetRate(int framesPerSecond);
    // Waits for the next frame; returns the real seconds since the previous call.
    double Wait();

private:
    std::uint64_t frequency_;
    std::uint64_t period_ = 0;    // counter ticks per frame
    std::uint64_t deadline_ = 0;  // when the next frame is due
    std::uint64_t last_;          // the previous call
};

}  // namespace engine
