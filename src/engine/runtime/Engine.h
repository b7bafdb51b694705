#pragma once
// The engine: owns the world, the scene loader and the physics world, and runs one frame in a fixed
// order:
//   poll input; physics steps of 0.02 s of scaled time (at most maxStepsPerFrame, the rest of a long
//   stall is dropped), each running the FixedUpdate pass, then the contact step; Start of new
//   components; the Update pass; routines; the LateUpdate pass; the after-frame stages (tweens, then
//   drawing); the pending scene load; delayed and queued destroys.
// Back ends (window, drawing, audio) attach as stages and a focus source; headless runs use none.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/World.h"

namespace engine {

struct EngineOptions {
    std::string assetsDir = "assets";
    int deviceWidth = 720;  // the screen (window) size in pixels
    int deviceHeight = 1280;
    std::uint32_t seed = 12345;
};

class Engine {
public:
    explicit Engine(const EngineOptions& options);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();
    static Engine* Current();

    World& world() { return *world_; }
    SceneLoader& scenes() { return *scenes_; }
    PhysicsWorld& physics() { return *physics_; }

    // Runs one frame of `unscaledSeconds` real time.
    void RunFrame(double unscaledSeconds);
    // Work that runs after LateUpdate every frame, in the order added (tweens, drawing).
    void AddAfterFrameStage(std::function<void()> stage) { afterFrame_.push_back(std::move(stage)); }
    // The app went to the background (true) or came back; focus lost or regained.
    void SetPaused(bool paused);
    void SetFocused(bool focused);

    // Told of every SetPaused (first argument true) and SetFocused call with its value, before the
    // world hears of it: a recording keeps them. Empty: nobody listens.
    std::function<void(bool pause, bool value)> onAppEvent;

    int maxStepsPerFrame = 4;
    std::int64_t fixedStepCount() const { return fixedSteps_; }

private:
    std::unique_ptr<World> world_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<SceneLoader> scenes_;
    std::vector<std::function<void()>> afterFrame_;
    double accumulator_ = 0.0;  // scaled seconds not yet taken by a physics step
    std::int64_t fixedSteps_ = 0;
};

}  // namespace engine
