/*
 * One static Clock backs the accessors; BeginFrame advances it, and SetInFixedStep switches which
 * step length deltaTime reports.
 */
#include "engine/core/Time.h"

namespace engine {

namespace {
struct Clock {
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    float scale = 1.0f;
    std::int64_t frames = 0;
    bool inFixedStep = false;
};
Clock& C() {
    static Clock clock;
    return clock;
}
}  // namespace

// Only this value changes inside a physics step; unscaledDeltaTime keeps the frame's.
float Time::deltaTime() { return C().inFixedStep ? fixedDeltaTime() : C().delta; }
float Time::unscaledDeltaTime() { return C().unscaledDelta; }
double Time::time() { return C().time; }
double Time::unscaledTime() { return C().unscaledTime; }
float Time::timeScale() { return C().scale; }
// Negative scales become 0, which freezes scaled time instead of reversing it.
void Time::SetTimeScale(float scale) { C().scale = scale < 0.0f ? 0.0f : scale; }
std::int64_t Time::frameCount() { return C().frames; }
bool Time::inFixedTimeStep() { return C().inFixedStep; }

void Time::BeginFrame(double unscaledSeconds) {
    Clock& c = C();
    c.unscaledDelta = static_cast<float>(unscaledSeconds);
    // With 0.1 s and a scale of 0.5, delta is 0.05 while unscaledDelta is 0.1.
    c.delta = static_cast<float>(unscaledSeconds * c.scale);
    c.time += unscaledSeconds * c.scale;
    c.unscaledTime += unscaledSeconds;
    ++c.frames;
}
void Time::SetInFixedStep(bool inStep) { C().inFixedStep = inStep; }
void Time::Reset() { C() = Clock{}; }

}  // namespace engine
