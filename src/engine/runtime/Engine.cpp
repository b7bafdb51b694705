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

void Engine::RunFrame(float unscaledSeconds) {
    Time::BeginFrame(unscaledSeconds);
    Input::Poll();
    world_->RunStarts();

    accumulator_ += Time::deltaTime();
    int steps = 0;
    const float step = Time::fixedDeltaTime();
    // A small tolerance keeps 0.02 s of float-summed frame time from missing its step.
    while (accumulator_ >= step - 1e-6f && steps < maxStepsPerFrame) {
        Time::SetInFixedStep(true);
        world_->RunStarts();
        world_->RunFixedUpdate();
        physics_->Step();
        Time::SetInFixedStep(false);
        accumulator_ -= step;
        ++steps;
        ++fixedSteps_;
    }
    if (steps == maxStepsPerFrame && accumulator_ > step) accumulator_ = 0.0f;  // a stall is not replayed

    world_->RunStarts();
    world_->RunUpdate();
    world_->ResumeRoutines();
    world_->RunLateUpdate();
    for (auto& stage : afterFrame_) stage();
    scenes_->Tick();
    world_->EndFrame();
}

void Engine::SetPaused(bool paused) { world_->BroadcastPause(paused); }
void Engine::SetFocused(bool focused) { world_->BroadcastFocus(focused); }

}  // namespace engine
