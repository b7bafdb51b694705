#include "engine/runtime/Loops.h"

#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace engine {

LoopResult RunHeadless(Engine& engine, const LoopOptions& options) {
    LoopResult result;
    while (!Application::quitRequested()) {
        if (options.frames >= 0 && result.frames >= options.frames) break;
        if (options.seconds >= 0.0f && Time::unscaledTime() >= options.seconds - 1e-6f) break;
        engine.RunFrame(options.frameTime);
        ++result.frames;
    }
    return result;
}

}  // namespace engine
