// The play field under load, in the real in-game scene: 500 guided missiles homing on the jet with
// their smoke, contacts, explosions, markers and score pop-ups, plus 20 enemy fighters, topped up
// every frame as they explode. Three figures, each printed next to its bound:
//   - one physics step (the frame loop's fixed pass and the contact step) as a share of the 20 ms step;
//   - one whole frame of the same scene, drawn headless with the software renderer (its bands spread
//     over the shared worker pool), in wall time as a share of the 16.67 ms frame budget, with the CPU
//     time the whole process spent on it (every thread) beside it; the rasterising alone on one
//     thread is printed too;
//   - heap allocations per frame once the pools have warmed up.
// The program exits non-zero when a bound is missed. --screenshot FILE writes the last measured frame.


#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/BaseObjectPool.h"
#include "app/ObjectManager.h"
#include "app/Singleton.h"
#include "boot/Game.h"
#include "support/AllocationCounter.h"
#include "support/BenchGame.h"
#include "support/FlightField.h"
#include "support/ProcessClock.h"
#include "support/ReturningPlayer.h"
#include "engine/core/Angle.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/WorkerPool.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlGraphics.h"
#include "engine/render/SdlScreenshot.h"
#include "engine/render/SoftwareRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "flight/EnemyFighter.h"
#include "flight/EnemyMissile.h"
#include "flight/PlayerFighter.h"
#include "game/GameNormalMode.h"
#include "game/InGameManager.h"

using contrail::bench::allocations;
using contrail::bench::counting;

namespace contrail {
namespace {

using Clock = std::chrono::steady_clock;

// 50 s: every pool has grown to what the scene needs. The explosions pool is the last to grow: the
// first mass of hits comes between 25 and 35 s into the field (--warm-up N).
int warmUpFrames = 3000;
int measuredFrames = 600;  // --frames N; fewer make a run short enough for a profiler
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kStepBudgetMs = 20.0, kFrameBudgetMs = 1000.0 / 60.0;
constexpr double kStepBound = 0.10, kFrameBound = 0.50;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

class FlightBench {
public:
    FlightBench() : engine_(Options()), graphics_(engine::CreateSdlGraphics(1.0f)),
                    backend_(engine::Screen::width(), engine::Screen::height()),
                    alone_(engine::Screen::width(), engine::Screen::height(), nullptr) {}

    void Start() {
        field_.Start(engine_);
    }

    // Tops the field up, runs one physics step on its own (timed), then a whole frame with drawing. The
    // frame takes its own physics steps as play does (five frames in six at 60 fps), so the field steps
    // about twice as often as in play and the frame figure includes a step most of the time.
    void Frame(bool measure) {
        counting = measure;
        field_.TopUp(false);
        Clock::time_point t0 = Clock::now();
        engine::Time::SetInFixedStep(true);
        engine_.world().RunStarts();
        engine_.world().RunFixedUpdate();
        engine_.physics().Step();
        engine::Time::SetInFixedStep(false);
        Clock::time_point t1 = Clock::now();
        bench::ClockReading start = bench::ReadClocks();
        engine_.RunFrame(kFrame);
        Clock::time_point tb = Clock::now();
        renderer_.Build(engine_.world(), *graphics_, static_cast<float>(backend_.width()), static_cast<float>(backend_.height()));
        Clock::time_point tc = Clock::now();
        backend_.Clear(renderer_.clearColor());
        backend_.Draw(renderer_.drawList(), graphics_->atlas());
        Clock::time_point t2 = Clock::now();
        bench::ClockReading frame = bench::Elapsed(start, bench::ReadClocks());
        counting = false;
        if (!measure) return;
        if (frames_.size() % 10 == 0) {  // now and then the same picture on this thread alone
            Clock::time_point t3 = Clock::now();
            alone_.Clear(renderer_.clearColor());
            alone_.Draw(renderer_.drawList(), graphics_->atlas());
            alone_ms_.push_back(Ms(Clock::now() - t3));
        }
        game_.push_back(Ms(tb - t1));
        build_.push_back(Ms(tc - tb));
        raster_.push_back(Ms(t2 - tc));
        steps_.push_back(Ms(t1 - t0));
        frames_.push_back(frame.wallMs);
        cpu_.push_back(frame.cpuMs);
    }

    bool Screenshot(const std::string& file) {
        std::string error;
        if (engine::WriteScreenshot(engine_.world(), *graphics_, backend_.width(), backend_.height(), file, error)) return true;
        std::fprintf(stderr, "bench_flight: %s\n", error.c_str());
        return false;
    }

    int Report() {
        auto median = [](std::vector<double> v) {
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        double step = median(steps_), frame = median(frames_);
        bool stepOk = step / kStepBudgetMs < kStepBound, frameOk = frame / kFrameBudgetMs < kFrameBound;
        auto verdict = [](bool ok) { return ok ? "ok" : "MISSED"; };
        double perFrame = static_cast<double>(allocations) / measuredFrames;
        std::printf("flight: %zu missiles and %zu fighters, %d particles, %d draw items\n", bench::FlightField::Missiles().size(),
                    bench::FlightField::Fighters().size(), Particles(), renderer_.itemCount());
        std::printf("flight: physics step %.3f ms = %.1f %% of the 20 ms step (bound %.0f %%) %s\n", step,
                    100.0 * step / kStepBudgetMs, 100.0 * kStepBound, verdict(stepOk));
        std::printf("flight: frame drawn headless %.3f ms wall time = %.1f %% of the 16.67 ms budget (bound %.0f %%) %s\n", frame,
                    100.0 * frame / kFrameBudgetMs, 100.0 * kFrameBound, verdict(frameOk));
        const double cpu = median(cpu_);
        std::printf("flight:   CPU time of the whole process (all threads) %.3f ms = %.1f %% of the budget, %.2f processors busy "
                    "(no bound of its own: the bound is on wall time)\n",
                    cpu, 100.0 * cpu / kFrameBudgetMs, cpu / frame);
        std::printf("flight:   of which the game's passes %.3f ms, the draw list %.3f ms, software rasterising %.3f ms on %d threads\n",
                    median(game_), median(build_), median(raster_), engine::WorkerPool::Shared().threadCount());
        std::printf("flight:   the same rasterising on one thread %.3f ms\n", median(alone_ms_));
        std::printf("flight: %ld heap allocations over %d frames after warm-up, %.2f per frame (bound 0) %s\n", allocations.load(),
                    measuredFrames, perFrame, verdict(allocations == 0));
        return stepOk && frameOk && allocations == 0 ? 0 : 1;
    }

private:
    static engine::EngineOptions Options() {
        engine::EngineOptions o;
        o.assetsDir = CONTRAIL_ASSETS;
        return o;
    }
    int Particles() {
        int n = 0;
        for (const auto* ps : engine_.world().FindObjectsOfType<engine::ParticleSystem>()) n += ps->particleCount();
        return n;
    }

    engine::Engine engine_;
    std::unique_ptr<engine::Graphics> graphics_;
    engine::SoftwareRenderBackend backend_;
    engine::SoftwareRenderBackend alone_;  // the same picture without the worker pool
    engine::Renderer renderer_;
    bench::FlightField field_;
    std::vector<double> steps_, frames_;       // measured physics steps and whole frames (wall time), ms
    std::vector<double> cpu_;                    // the process's CPU time over each measured frame, ms
    std::vector<double> game_, build_, raster_;  // the parts of each frame, ms
    std::vector<double> alone_ms_;               // rasterising on one thread, every tenth frame, ms
};

int Run(const std::string& screenshot) {
    bench::BenchGame game;
    if (!game.ok()) return 2;
    int status = 0;
    {
        auto bench = std::make_unique<FlightBench>();
        bench->Start();
        for (int i = 0; i < warmUpFrames; ++i) bench->Frame(false);
        for (int i = 0; i < measuredFrames; ++i) bench->Frame(true);
        status = bench->Report();
        if (!screenshot.empty() && !bench->Screenshot(screenshot)) status = 2;
        Singletons::ReleaseAll();
    }
    return status;
}

}  // namespace
}  // namespace contrail

int main(int argc, char** argv) {
    std::string screenshot;
    for (int i = 1; i + 1 < argc; ++i) {
        std::string flag = argv[i];
        if (flag == "--screenshot") screenshot = argv[i + 1];
        if (flag == "--warm-up") contrail::warmUpFrames = std::max(0, std::atoi(argv[i + 1]));
        if (flag == "--frames") contrail::measuredFrames = std::max(1, std::atoi(argv[i + 1]));
    }
    return contrail::Run(screenshot);
}
