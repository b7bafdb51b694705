// The drawing benchmark. A busy frame of play (600 sprites, 6000 particles, 40 labels) runs headless
// through the engine, drawn in software the way headless screenshots are (the draw list filled in
// memory by SoftwareRenderBackend, one pass per batch):
//   - the whole frame (game passes, particles, drawing) in wall time as a share of 16.67 ms, < 50 %,
//     with the CPU time of the whole process (every thread, the band workers included) beside it;
//   - draw calls (batches) per frame, <= 16;
//   - drawing time against the same scene drawn with one copy call per quad (SDL_RenderCopyExF on
//     SDL's software renderer), at most a third, both in CPU time of the whole process;
//   - heap allocations while drawing a steady frame, 0.
// The game's start-up against a blank window is bench_startup's figure.
// Flags: --screenshot FILE writes the benchmark frame; --window shows the scene in a window for
// --seconds S (default 5), closed early by a click on the pause button; --profile runs batched frames only (for a profiler).

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "bench/render/BenchScene.h"
#include "support/AllocationCounter.h"
#include "support/ProcessClock.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlGraphics.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SdlScreenshot.h"
#include "engine/render/SoftwareRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Loops.h"
#include "engine/scene/World.h"
#include "engine/widgets/Button.h"

using contrail::bench::allocations;
using contrail::bench::counting;

namespace contrail::bench {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kBudgetMs = 1000.0 / 60.0;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

bool Check(const char* name, double value, const char* unit, double bound, bool below) {
    bool ok = below ? value <= bound : value >= bound;
    std::printf("%-44s %10.3f %-4s (bound %s %.3f) %s\n", name, value, unit, below ? "<=" : ">=", bound, ok ? "ok" : "MISSED");
    return ok;
}

// The scene in an engine with a drawing stage that can draw batched or one quad at a time.
struct Bench {
    enum class Mode { BATCHED, PER_QUAD };

    engine::Engine engine{Options()};
    std::unique_ptr<engine::Graphics> graphics = engine::CreateSdlGraphics(1.0f);
    engine::SoftwareRenderBackend soft{720, 1280};
    std::unique_ptr<engine::SdlRenderBackend> backend;  // SDL's software renderer, for the per-quad baseline
    engine::Renderer renderer;
    BenchCounts counts;
    Mode mode = Mode::BATCHED;
    bool countAllocations = false;
    double drawMs = 0.0;  // the process's CPU time drawing the last frame
    int drawCalls = 0;

    static engine::EngineOptions Options() {
        engine::EngineOptions o;
        o.assetsDir = CONTRAIL_ASSETS;
        return o;
    }
    bool Start() {
        engine::Screen::SetResolution(720, 1280, false);
        std::string error;
        backend = engine::SdlRenderBackend::CreateOffscreen(720, 1280, error);
        if (!backend) {
            std::fprintf(stderr, "bench_render: %s\n", error.c_str());
            return false;
        }
        counts = BuildBenchScene(engine.world());
        engine.AddAfterFrameStage([this] { Draw(); });
        return true;
    }
    void Draw() {
        counting = countAllocations;
        double t0 = ReadClocks().cpuMs;
        renderer.Build(engine.world(), *graphics, 720.0f, 1280.0f);
        engine::RenderBackend& target = mode == Mode::BATCHED ? static_cast<engine::RenderBackend&>(soft) : *backend;
        target.Clear(renderer.clearColor());
        if (mode == Mode::BATCHED) soft.Draw(renderer.drawList(), graphics->atlas());
        else backend->DrawPerQuad(renderer.drawList(), graphics->atlas());
        target.Present();
        drawMs = ReadClocks().cpuMs - t0;
        counting = false;
        drawCalls = target.drawCalls();
    }
    // Runs frames; returns the median frame (wall and CPU time) and drawing time.
    void Run(int frames, ClockReading& frameMs, double& medianDrawMs) {
        std::vector<double> wall, cpu, draw;
        for (int i = 0; i < frames; ++i) {
            TickBenchHud(engine.world(), static_cast<float>(engine::Time::unscaledTime()));
            ClockReading t0 = ReadClocks();
            engine.RunFrame(kFrame);
            ClockReading frame = Elapsed(t0, ReadClocks());
            wall.push_back(frame.wallMs);
            cpu.push_back(frame.cpuMs);
            draw.push_back(drawMs);
        }
        frameMs = {Median(wall), Median(cpu)};
        medianDrawMs = Median(draw);
    }
    int LiveParticles() {
        int n = 0;
        for (auto* ps : engine.world().FindObjectsOfType<engine::ParticleSystem>()) n += ps->particleCount();
        return n;
    }
};

int Main(int argc, char** argv) {
    std::string screenshot;
    bool window = false, profile = false;
    float seconds = 5.0f;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--screenshot") && i + 1 < argc) screenshot = argv[++i];
        if (!std::strcmp(argv[i], "--window")) window = true;
        if (!std::strcmp(argv[i], "--profile")) profile = true;
        if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) seconds = static_cast<float>(std::atof(argv[++i]));
    }
    engine::Log::SetQuiet(true);
    if (window) {
        engine::Engine engine(Bench::Options());
        BuildBenchScene(engine.world());
        // A click on the pause button closes the window, so the pointer path can be checked from outside.
        engine::GameObject* pause = engine.world().Find("Icon_Pause");
        if (pause) pause->GetComponent<engine::Button>()->onClick.Add([] { engine::Application::Quit(); });
        engine::LoopOptions loop;
        loop.seconds = seconds;
        engine::Log::SetQuiet(false);
        engine::LoopResult result = engine::RunWindowed(engine, loop);
        std::printf("%lld frames in %.1f s\n", static_cast<long long>(result.frames), seconds);
        return result.error.empty() ? 0 : 1;
    }

    bool ok = true;
    {
        Bench bench;
        if (!bench.Start()) return 1;
        ClockReading frameMs, perQuadFrameMs;
        double drawMs = 0, perQuadDrawMs = 0;
        bench.Run(150, frameMs, drawMs);  // the emitters fill up and every sprite and glyph is on the atlas
        if (profile) {  // batched frames only, for a profiler
            bench.Run(1000, frameMs, drawMs);
            std::printf("frame %.3f ms wall, %.3f ms CPU, drawing %.3f ms CPU\n", frameMs.wallMs, frameMs.cpuMs, drawMs);
            return 0;
        }
        bench.countAllocations = true;
        bench.Run(240, frameMs, drawMs);
        bench.countAllocations = false;
        int drawCalls = bench.drawCalls;
        int live = bench.LiveParticles();
        if (!screenshot.empty()) {
            std::string error;
            if (!engine::WriteScreenshot(bench.engine.world(), *bench.graphics, 720, 1280, screenshot, error))
                std::fprintf(stderr, "bench_render: %s\n", error.c_str());
        }
        bench.mode = Bench::Mode::PER_QUAD;
        bench.Run(60, perQuadFrameMs, perQuadDrawMs);

        std::printf("scene: %d sprites, %d live particles, %d labels, %d renderables drawn\n", bench.counts.sprites, live,
                    bench.counts.labels, bench.renderer.itemCount());
        ok &= Check("scene sprites", bench.counts.sprites, "", kSprites, false);
        ok &= Check("scene live particles", live, "", kParticles * 0.97, false);
        ok &= Check("scene labels", bench.counts.labels, "", kLabels, false);
        std::printf("%-44s %10.3f ms wall, %.3f ms CPU of all threads (drawing %.3f ms CPU)\n", "frame, batched", frameMs.wallMs,
                    frameMs.cpuMs, drawMs);
        std::printf("%-44s %10.3f ms wall, %.3f ms CPU of all threads (drawing %.3f ms CPU)\n", "frame, one copy call per quad",
                    perQuadFrameMs.wallMs, perQuadFrameMs.cpuMs, perQuadDrawMs);
        ok &= Check("frame wall time / 16.67 ms budget", frameMs.wallMs / kBudgetMs * 100.0, "%", 50.0, true);
        std::printf("%-44s %10.3f %%    (no bound of its own: %.2f processors busy)\n", "frame CPU time of all threads / budget",
                    frameMs.cpuMs / kBudgetMs * 100.0, frameMs.cpuMs / frameMs.wallMs);
        ok &= Check("draw calls per frame", drawCalls, "", 16, true);
        ok &= Check("batched drawing / per-quad drawing", drawMs / perQuadDrawMs, "", 1.0 / 3.0, true);
        ok &= Check("heap allocations while drawing 240 frames", static_cast<double>(allocations), "", 0, true);
    }
    return ok ? 0 : 1;
}

}  // namespace
}  // namespace contrail::bench

int main(int argc, char** argv) { return contrail::bench::Main(argc, argv); }
