#pragma once
// Frame and physics-step time. The frame loop writes it; everything else reads it.

#include <cstdint>

namespace engine {

class Time {
public:
    // Scaled seconds of the current frame, or of the current physics step while one runs.
    static float deltaTime();
    // Real seconds of the current frame, unaffected by the time scale.
    static float unscaledDeltaTime();
    // Length of one physics step in scaled seconds; the loop counts steps in double precision.
    static constexpr double kFixedStep = 0.02;
    static constexpr float fixedDeltaTime() { return static_cast<float>(kFixedStep); }
    // Scaled seconds since start-up, kept in double precision so the clock grows at the same rate
    // after days of running.
    static double time();
    // Real seconds since start-up (double precision, as time()).
    static double unscaledTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    // The number of the frame running (1 for the first); between frames, that of the last one.
    static std::int64_t frameCount();
    // True while the loop runs physics steps.
    static bool inFixedTimeStep();

    // Written by the frame loop only.
    static void BeginFrame(double unscaledSeconds);
    static void SetInFixedStep(bool inStep);
    static void Reset();
};

}  // namespace engine
