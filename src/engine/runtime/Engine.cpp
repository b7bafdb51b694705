#include "engine/runtime/Engine.h"

#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Resources.h"
#include "engine/widgets/Localization.h"

namespace engine {

namespace {
Engine* gEngine = nullptr;
}

Engine::Engine(const EngineOptions& options) {
    gEngine = this;
    Time::Reset();
    Screen::Reset();
    Application::Reset();
    Input::Reset();
    Random::Seed(options.seed);
    Screen::SetDeviceSize(options.deviceWidth, options.deviceHeight);
    Resources::SetRoot(options.assetsDir);
    Localization::Reset();  // the language tables come from this engine's assets
    world_ = std::make_unique<World>();
    physics_ = std::make_unique<PhysicsWorld>();
    scenes_ = std::make_unique<SceneLoader>();
}

Engine::~Engine() {
    scenes_.reset();
    world_.reset();  // colliders unregister from the physics world as they go
    physics_.reset();
    if (gEngine == this) gEngine = nullptr;
}

Engine* Engine::Current() { return gEngine; }

void Engine::RunFrame(double unscaledSeconds) {
    Time::BeginFrame(unscaledSeconds);
    Input::Poll();
    world_->RunStarts();

    accumulator_ += unscaledSeconds * Time::timeScale();
    int steps = 0;
    constexpr double step = Time::kFixedStep;
    // Rounding of the frame lengths (1/60 s, or 0.02 s given in single precision) must neither skip a
    // step nor, summed over hours, add one: a step is due within a tenth of a microsecond, and a
    // remainder that small is dropped, so the count of steps stays 50 a second for as long as a run lasts.
    constexpr double tolerance = 1e-7;
    while (accumulator_ >= step - tolerance && steps < maxStepsPerFrame) {
        Time::SetInFixedStep(true);
        world_->RunStarts();
        world_->RunFixedUpdate();
        physics_->Step();
        Time::SetInFixedStep(false);
        accumulator_ -= step;
        ++steps;
        ++fixedSteps_;
    }
    if (steps == maxStepsPerFrame && accumulator_ > step) accumulator_ = 0.0;  // a stall is not replayed
    if (accumulator_ < tolerance && accumulator_ > -tolerance) accumulator_ = 0.0;

    world_->RunStarts();
    world_->RunUpdate();
    world_->ResumeRoutines();
    world_->RunLateUpdate();
    for (auto& stage : afterFrame_) stage();
    scenes_->Tick();
    world_->EndFrame();
}

void Engine::SetPaused(bool paused) {
    if (onAppEvent) onAppEvent(true, paused);
    world_->BroadcastPause(paused);
}
void Engine::SetFocused(bool focused) {
    if (onAppEvent) onAppEvent(false, focused);
    world_->BroadcastFocus(focused);
}

}  // namespace engine
