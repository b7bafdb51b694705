#include "engine/platform/FramePacer.h"

#include <SDL.h>

#include <thread>

namespace engine {

FramePacer::FramePacer() : frequency_(SDL_GetPerformanceFrequency()), last_(SDL_GetPerformanceCounter()) {}

void FramePacer::SetRate(int framesPerSecond) {
    std::uint64_t period = framesPerSecond > 0 ? frequency_ / static_cast<std::uint64_t>(framesPerSecond) : 0;
    if (period == period_) return;
    period_ = period;
    deadline_ = last_ + period_;
}

double FramePacer::Wait() {
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (period_ > 0) {
        if (now < deadline_) {
            std::uint64_t ms = (deadline_ - now) * 1000 / frequency_;
            if (ms > 1) SDL_Delay(static_cast<Uint32>(ms - 1));
            while ((now = SDL_GetPerformanceCounter()) < deadline_) std::this_thread::yield();
        }
        deadline_ += period_;
        if (now > deadline_) deadline_ = now + period_;  // late: start the schedule again from now
    }
    double seconds = static_cast<double>(now - last_) / static_cast<double>(frequency_);
    last_ = now;
    return seconds;
}

}  // namespace engine
