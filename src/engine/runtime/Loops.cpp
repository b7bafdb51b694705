#include "engine/runtime/Loops.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/SdlGraphics.h"
#include "engine/render/SdlScreenshot.h"

namespace engine {

namespace {
// A screenshot the loop still owes: the frame at `at` seconds of real time goes to `path`.
struct PendingShot {
    std::string path;
    float at = 0.0f;
    bool written = false;
    bool due() const { return !written && Time::unscaledTime() >= at - 1e-6f; }
};

// Headless: draws nothing but the one frame the screenshot asks for, with a Graphics made for it.
void AttachHeadlessShot(Engine& engine, const std::shared_ptr<PendingShot>& shot) {
    engine.AddAfterFrameStage([weak = std::weak_ptr<PendingShot>(shot), &engine] {
        std::shared_ptr<PendingShot> s = weak.lock();
        if (!s || !s->due()) return;
        s->written = true;
        std::unique_ptr<Graphics> graphics = CreateSdlGraphics(1.0f);
        std::string error;
        if (WriteScreenshot(engine.world(), *graphics, Screen::width(), Screen::height(), s->path, error))
            Log::Debug("Screenshot: " + s->path);
        else
            Log::Error("Cannot write the screenshot " + s->path + ": " + error);
    });
}

bool ShotWritten(const std::shared_ptr<PendingShot>& shot) { return shot && shot->written; }
}  // namespace

LoopResult RunHeadless(Engine& engine, const LoopOptions& options) {
    LoopResult result;
    std::shared_ptr<PendingShot> shot;
    if (!options.screenshotPath.empty()) {
        shot = std::make_shared<PendingShot>(PendingShot{options.screenshotPath, options.screenshotAt});
        AttachHeadlessShot(engine, shot);
    }
    // With a screenshot and no other limit, the run ends once the picture is taken.
    bool untilShot = shot && options.frames < 0 && options.seconds < 0.0f;
    while (!Application::quitRequested()) {
        if (options.frames >= 0 && result.frames >= options.frames) break;
        if (options.seconds >= 0.0f && Time::unscaledTime() >= options.seconds - 1e-6f) break;
        if (untilShot && shot->written) break;
        engine.RunFrame(options.frameTime);
        ++result.frames;
    }
    result.screenshotWritten = ShotWritten(shot);
    return result;
}

}  // namespace engine
