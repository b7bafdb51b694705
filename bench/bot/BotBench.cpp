// The autopilot playing the real game headless from an empty data folder, as `contrail --headless
// --bot` does, with every frame drawn by the software renderer, the process held to two processors.
// A warm-up takes it through the terms window, the menu and two whole plays with their game-over
// screens and ads, and on until it has looked into the fighter store and the shop once each (their
// forms are built on their first opening; here it looks round at nine menus in ten, more often than
// by default), so that everything a play needs has grown; then at least 60 s are measured, and on
// until one more play has ended and the next one has its controls up, so the measured frames hold a
// game over, the game-over form, the ads it leads to, and a new play's intro and HUD.
// Figures, each next to its bound:
//   - frame time (the frame and its drawing, wall time) p99 as a share of the 16.67 ms budget;
//   - heap allocations per frame in the measured frames, with where they fell: the screen the
//     autopilot was on, and the frames in which the screen changed (forms opening and closing).
//     The save writer's thread is left out: it writes the file in the background, not in a frame.
// The program exits non-zero when a bound is missed.

#include <sched.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/Singleton.h"
#include "bot/Autopilot.h"
#include "data/DataManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Screen.h"
#include "engine/core/WorkerPool.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlGraphics.h"
#include "engine/render/SoftwareRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/TweenRunner.h"
#include "game/GameNormalMode.h"
#include "game/InGameManager.h"
#include "support/AllocationCounter.h"
#include "support/BenchGame.h"

using contrail::bench::allocations;
using contrail::bench::counting;

namespace contrail {
namespace {

using Clock = std::chrono::steady_clock;
using SCREEN = bot::Autopilot::SCREEN;

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr double kP99Bound = 0.50;
constexpr int kWarmUpPlays = 2;
constexpr double kMeasuredSeconds = 60.0;
constexpr int kFrameLimit = 60 * 1200;  // a run that never ends its plays stops here
constexpr const char* kScreenNames[] = {"none", "terms", "splash", "menu", "play", "game over", "pause", "advert", "store", "shop", "popup"};
constexpr std::size_t kScreens = std::size(kScreenNames);
static_assert(kScreens == static_cast<std::size_t>(SCREEN::POPUP) + 1, "a name for every screen");

// Holds the process to the first two processors it may use, before any thread starts; false when it
// has fewer.
bool UseTwoProcessors() {
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return false;
    cpu_set_t two;
    CPU_ZERO(&two);
    int taken = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &two);
            ++taken;
        }
    return taken == 2 && sched_setaffinity(0, sizeof two, &two) == 0;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

class BotBench {
public:
    BotBench() : engine_(Options()), graphics_(engine::CreateSdlGraphics(1.0f)),
                 backend_(engine::Screen::width(), engine::Screen::height()) {
        engine::Input::SetSource(&pilot_);
        engine_.AddAfterFrameStage([this] { tweens_.Step(); });
        engine_.AddAfterFrameStage([] { engine::AudioSystem::Update(); });
        engine_.scenes().ReadBuildList();
        engine_.scenes().LoadScene(0);
    }
    ~BotBench() { engine::Input::SetSource(nullptr); }
    BotBench(const BotBench&) = delete;
    BotBench& operator=(const BotBench&) = delete;

    // One frame and its drawing; its time and allocations kept when measured.
    void Frame(bool measure) {
        SCREEN before = pilot_.Screen();
        long allocationsBefore = allocations.load();
        counting = measure;
        Clock::time_point t0 = Clock::now();
        engine_.RunFrame(kFrame);
        renderer_.Build(engine_.world(), *graphics_, static_cast<float>(backend_.width()), static_cast<float>(backend_.height()));
        backend_.Clear(renderer_.clearColor());
        backend_.Draw(renderer_.drawList(), graphics_->atlas());
        Clock::time_point t1 = Clock::now();
        counting = false;
        ++frames_;
        if (!measure) return;
        times_.push_back(Ms(t1 - t0));
        long made = allocations.load() - allocationsBefore;
        SCREEN now = pilot_.Screen();
        Tally& where = now != before ? changes_ : byScreen_[static_cast<std::size_t>(now)];
        where.allocations += made;
        where.framesAllocating += made > 0 ? 1 : 0;
        where.times.push_back(times_.back());
    }

    // Finished plays in this run (the data folder started empty).
    static int Plays() { return DataManager::Instance().CurrentData().playTime; }
    static bool ControlsUp() {
        auto* play = dynamic_cast<GameNormalMode*>(InGameManager::Instance().CurrentGameMode().get());
        return play && play->IsStart();
    }

    void WarmUp() {
        while (frames_ < kFrameLimit && (Plays() < kWarmUpPlays || !ControlsUp() || pilot_.StoreVisits() == 0 || pilot_.ShopVisits() == 0))
            Frame(false);
        warmUpFrames_ = frames_;
    }
    void Measure() {
        const int playsBefore = Plays();
        while (frames_ < kFrameLimit &&
               (times_.size() < static_cast<std::size_t>(kMeasuredSeconds * 60.0) || Plays() == playsBefore || !ControlsUp()))
            Frame(true);
    }

    int Report() const {
        if (times_.empty()) {
            std::printf("bot: nothing was measured (the warm-up did not finish %d plays and a store and a shop visit: %d plays, "
                        "%d store and %d shop visits)\n", kWarmUpPlays, Plays(), pilot_.StoreVisits(), pilot_.ShopVisits());
            return 1;
        }
        double p99 = Percentile(times_, 0.99);
        long total = changes_.allocations;
        for (const Tally& t : byScreen_) total += t.allocations;
        bool timeOk = p99 / kFrameBudgetMs <= kP99Bound, allocationsOk = total == 0;
        auto verdict = [](bool ok) { return ok ? "ok" : "MISSED"; };
        std::printf("bot: %zu frames (%.1f s) measured after %d warm-up frames, %d plays in all, %d threads; flares %d, EMPs %d, videos %d, "
                    "store visits %d, shop visits %d, purchases %d\n",
                    times_.size(), static_cast<double>(times_.size()) / 60.0, warmUpFrames_, Plays(),
                    engine::WorkerPool::Shared().threadCount(), pilot_.FlaresUsed(), pilot_.EmpsUsed(), pilot_.VideosStarted(),
                    pilot_.StoreVisits(), pilot_.ShopVisits(), pilot_.PurchasesAsked());
        std::printf("bot: frame drawn headless median %.3f ms, p99 %.3f ms = %.1f %% of the 16.67 ms budget (bound %.0f %%) %s; slowest %.3f ms\n",
                    Percentile(times_, 0.5), p99, 100.0 * p99 / kFrameBudgetMs, 100.0 * kP99Bound, verdict(timeOk),
                    *std::max_element(times_.begin(), times_.end()));
        std::printf("bot: %ld heap allocations over %zu frames, %.3f per frame (bound 0; the save writer's thread left out) %s\n", total, times_.size(),
                    static_cast<double>(total) / static_cast<double>(times_.size()), verdict(allocationsOk));
        for (std::size_t s = 0; s < kScreens; ++s) Line(kScreenNames[s], byScreen_[s]);
        Line("a screen changing", changes_);
        return timeOk && allocationsOk ? 0 : 1;
    }

private:
    // The frames of one kind: their times and allocations.
    struct Tally {
        long allocations = 0;
        int framesAllocating = 0;
        std::vector<double> times;  // ms
    };
    static double Percentile(std::vector<double> v, double share) {
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, static_cast<std::size_t>(share * static_cast<double>(v.size())))];
    }
    static void Line(const char* what, const Tally& t) {
        if (t.times.empty()) return;
        std::printf("bot:   on %-18s %6zu frames (median %6.3f ms, p99 %6.3f ms), %4d of them allocating, %6ld allocations\n", what,
                    t.times.size(), Percentile(t.times, 0.5), Percentile(t.times, 0.99), t.framesAllocating, t.allocations);
    }
    static engine::EngineOptions Options() {
        engine::EngineOptions o;
        o.assetsDir = CONTRAIL_ASSETS;
        o.seed = 7;
        return o;
    }

    engine::Engine engine_;
    bot::Autopilot pilot_{bot::Autopilot::Habits{.store = 0.6f, .shop = 0.3f, .gameOverShop = 0.25f, .buy = 0.5f}};
    engine::TweenRunner tweens_;
    std::unique_ptr<engine::Graphics> graphics_;
    engine::SoftwareRenderBackend backend_;
    engine::Renderer renderer_;
    int frames_ = 0;
    int warmUpFrames_ = 0;  // frames the warm-up took
    std::vector<double> times_;  // measured frames, ms of wall time
    std::array<Tally, kScreens> byScreen_{};  // frames that stayed on one screen
    Tally changes_;                           // frames in which the screen changed
};

int Run() {
    if (!UseTwoProcessors()) std::printf("bot: fewer than two processors; measured on what there is\n");
    bench::BenchGame game;
    if (!game.ok()) return 2;
    int status = 0;
    {
        auto bench = std::make_unique<BotBench>();
        bench->WarmUp();
        bench->Measure();
        status = bench->Report();
        Singletons::ReleaseAll();
    }
    return status;
}

}  // namespace
}  // namespace contrail

int main() { return contrail::Run(); }
