// The shipped wave table at its busiest, in the real in-game scene: the ten seconds of the table with
// the most entries, released by the play as a player meets them, with the jet in fever the whole time
// (a fever missile every quarter second, the trail, the night sky) and untouchable so the play runs
// on. A first play from a fixed seed runs through the busy window so that everything grows to what it
// needs there; a second play from the same seed is run up to the window and measured in it.
// Three figures, each next to its bound:
//   - one physics step (the fixed pass and the contact step) as a share of the 20 ms step;
//   - one whole frame drawn headless with the software renderer, in wall time as a share of the
//     16.67 ms budget (run it as `taskset -c 0,1 bench_waves` for the two-processor figure);
//   - heap allocations per frame in the measured window.
// The program exits non-zero when a bound is missed.


#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/BaseObjectPool.h"
#include "app/ObjectManager.h"
#include "app/Singleton.h"
#include "boot/Game.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/WorkerPool.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlGraphics.h"
#include "engine/render/SoftwareRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/TweenRunner.h"
#include "flight/EnemyFighter.h"
#include "flight/EnemyMissile.h"
#include "flight/PlayerFighter.h"
#include "game/GameNormalMode.h"
#include "game/InGameManager.h"
#include "game/Pattern.h"
#include "support/AllocationCounter.h"
#include "support/BenchGame.h"
#include "support/ReturningPlayer.h"

using contrail::bench::allocations;
using contrail::bench::counting;

namespace contrail {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWindowSeconds = 10;
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kStepBudgetMs = 20.0, kFrameBudgetMs = 1000.0 / 60.0;
constexpr double kStepBound = 0.10, kFrameBound = 0.50;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The first second of the ten-second window with the most table entries, and that count.
std::pair<int, int> BusiestWindow(const std::vector<PatternData>& table) {
    std::vector<int> perSecond;
    for (const PatternData& e : table) {
        if (static_cast<int>(perSecond.size()) <= e.phaseTime) perSecond.resize(static_cast<std::size_t>(e.phaseTime) + 1);
        int objects = static_cast<int>(e.missileDataList.size() + e.fighterDataList.size());
        for (const auto& row : e.straightMissileData) objects += static_cast<int>(row.missiles.size());
        perSecond[static_cast<std::size_t>(e.phaseTime)] += objects;
    }
    std::pair<int, int> best{0, -1};
    for (int s = 0; s + kWindowSeconds <= static_cast<int>(perSecond.size()); ++s) {
        int sum = 0;
        for (int t = s; t < s + kWindowSeconds; ++t) sum += perSecond[static_cast<std::size_t>(t)];
        if (sum > best.second) best = {s, sum};
    }
    return best;
}

class WaveBench {
public:
    WaveBench() : engine_(Options()), graphics_(engine::CreateSdlGraphics(1.0f)),
                  backend_(engine::Screen::width(), engine::Screen::height()) {}

    void Start() {
        bench::AcceptTerms();
        // The forms' motions run as in the game: a play's clock waits for its opening banner to close.
        engine_.AddAfterFrameStage([this] { tweens_.Step(); });
        engine_.scenes().ReadBuildList();
        engine_.scenes().LoadScene(0);
        for (int i = 0; i < 4; ++i) engine_.RunFrame(kFrame);
        bench::EndSplash();
    }

    // A new play of the shipped table, the jet untouchable, the field cleared first as a restart does.
    void NewPlay() {
        InGameManager& game = InGameManager::Instance();
        game.GameRelease();
        game.ChangeGameMode(std::make_shared<GameNormalMode>());
        game.Player()->gameObject().GetComponent<engine::SphereCollider>()->SetEnabled(false);
    }
    GameNormalMode& Mode() { return static_cast<GameNormalMode&>(*InGameManager::Instance().CurrentGameMode()); }

    // Frames undrawn until the play clock reaches `seconds`, stepped as the measured ones are.
    void RunUntil(float seconds) {
        while (Mode().Time() < seconds) {
            KeepFever();
            PhysicsStep();
            engine_.RunFrame(kFrame);
        }
    }

    // One frame: a physics step on its own (timed), then a whole frame with drawing; kept when measured.
    // The frame takes its own physics steps too, so the field steps about twice as often as in play.
    void Frame(bool measure) {
        KeepFever();
        counting = measure;
        Clock::time_point t0 = Clock::now();
        PhysicsStep();
        Clock::time_point t1 = Clock::now();
        engine_.RunFrame(kFrame);
        renderer_.Build(engine_.world(), *graphics_, static_cast<float>(backend_.width()), static_cast<float>(backend_.height()));
        backend_.Clear(renderer_.clearColor());
        backend_.Draw(renderer_.drawList(), graphics_->atlas());
        Clock::time_point t2 = Clock::now();
        counting = false;
        if (!measure) return;
        steps_.push_back(Ms(t1 - t0));
        frames_.push_back(Ms(t2 - t1));
        missiles_ = std::max(missiles_, Missiles());
    }

    int Report(int from, int entries) {
        auto median = [](std::vector<double> v) {
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        auto worst = [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); };
        double step = median(steps_), frame = median(frames_);
        bool stepOk = step / kStepBudgetMs <= kStepBound, frameOk = frame / kFrameBudgetMs <= kFrameBound;
        auto verdict = [](bool ok) { return ok ? "ok" : "MISSED"; };
        double perFrame = static_cast<double>(allocations) / static_cast<double>(frames_.size());
        std::printf("waves: seconds %d to %d of the table (%d objects), fever on, up to %zu missiles at once, %d threads\n", from,
                    from + kWindowSeconds, entries, missiles_, engine::WorkerPool::Shared().threadCount());
        std::printf("waves: physics step %.3f ms = %.1f %% of the 20 ms step (bound %.0f %%) %s; slowest %.3f ms\n", step,
                    100.0 * step / kStepBudgetMs, 100.0 * kStepBound, verdict(stepOk), worst(steps_));
        std::printf("waves: frame drawn headless %.3f ms wall time = %.1f %% of the 16.67 ms budget (bound %.0f %%) %s; slowest %.3f ms\n",
                    frame, 100.0 * frame / kFrameBudgetMs, 100.0 * kFrameBound, verdict(frameOk), worst(frames_));
        std::printf("waves: %ld heap allocations over %zu frames after warm-up, %.2f per frame (bound 0) %s\n", allocations.load(),
                    frames_.size(), perFrame, verdict(allocations == 0));
        return stepOk && frameOk && allocations == 0 ? 0 : 1;
    }

private:
    static engine::EngineOptions Options() {
        engine::EngineOptions o;
        o.assetsDir = CONTRAIL_ASSETS;
        return o;
    }
    void PhysicsStep() {
        engine::Time::SetInFixedStep(true);
        engine_.world().RunStarts();
        engine_.world().RunFixedUpdate();
        engine_.physics().Step();
        engine::Time::SetInFixedStep(false);
    }
    static std::size_t Missiles() {
        return ObjectManager::Instance().GetPool<BaseObjectPool<EnemyMissile>>("MissilePool").activeObjects().size();
    }
    // The fever stream stays on: one fever, started before the measured frames and held there (a new
    // fever every 7 s would measure its sonic boom, which a play meets once a minute).
    static void KeepFever() {
        PlayerFighter* jet = InGameManager::Instance().Player();
        if (jet->fighterState() == PlayerFighter::PLAYER_STATE::IDLE) jet->StartFever();
        jet->Fever().feverTimer = jet->Fever().feverDelay;
    }

    engine::Engine engine_;
    engine::TweenRunner tweens_;
    std::unique_ptr<engine::Graphics> graphics_;
    engine::SoftwareRenderBackend backend_;
    engine::Renderer renderer_;
    std::vector<double> steps_, frames_;  // measured physics steps and drawn frames (wall time), ms
    std::size_t missiles_ = 0;            // most missiles in the air during the window
};

int Run() {
    bench::BenchGame game;
    if (!game.ok()) return 2;
    int status = 0;
    {
        auto bench = std::make_unique<WaveBench>();
        bench->Start();
        auto [from, entries] = BusiestWindow(Pattern::PatternDatas());
        // The same play twice from the same seed: the first, drawn but not measured through the window,
        // grows the pools, the routine frames and the draw list to what the second needs there.
        for (bool measured : {false, true}) {
            engine::Random::Seed(2020);
            bench->NewPlay();
            bench->RunUntil(static_cast<float>(from) - 5.0f);
            while (bench->Mode().Time() < static_cast<float>(from)) bench->Frame(false);
            if (measured) break;
            while (bench->Mode().Time() < static_cast<float>(from + kWindowSeconds + 1)) bench->Frame(false);
        }
        while (bench->Mode().Time() < static_cast<float>(from + kWindowSeconds)) bench->Frame(true);
        status = bench->Report(from, entries);
        Singletons::ReleaseAll();
    }
    return status;
}

}  // namespace
}  // namespace contrail

int main() { return contrail::Run(); }
