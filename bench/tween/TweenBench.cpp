// Tweens at steady state: 2400 running tweens of every kind, endless loops and one-shot tweens that
// start again from their completion callbacks, as forms do. Prints the tween stage's share of the
// 16.67 ms frame budget and its heap allocations per frame, each next to its bound.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/core/Tintable.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tween.h"
#include "support/AllocationCounter.h"

namespace {

std::atomic<long>& gAllocations = contrail::bench::allocations;
std::atomic<bool>& gCounting = contrail::bench::counting;

class Probe : public engine::Component, public engine::Tintable {
public:
    engine::Color tint() const override { return color; }
    void SetTint(engine::Color c) override { color = c; }
    engine::Color color;
};

// A tween that starts itself again when it completes (a capture of 16 bytes or less, as forms use).
struct Repeater {
    engine::GameObject* target;
    float to = 1.0f;
    void Go() {
        to = -to;
        engine::Tween::MoveLocalY(target, to, 0.25f).SetEase(engine::Ease::OutBack).OnComplete([this] { Go(); });
    }
};

constexpr int kLoopingTweens = 2000;
constexpr int kRepeaters = 400;
constexpr int kWarmFrames = 120;
constexpr int kMeasuredFrames = 600;
constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr double kShareBound = 0.05;  // the tween stage takes at most 5 % of the frame budget

void StartLooping(engine::World& world) {
    using engine::Ease;
    using engine::LoopType;
    using engine::Tween;
    for (int i = 0; i < kLoopingTweens; ++i) {
        engine::GameObject* o = world.CreateObject("t");
        o->AddComponent<Probe>();
        float seconds = 0.3f + 0.001f * static_cast<float>(i % 500);
        switch (i % 5) {
            case 0: Tween::MoveLocal(o, {100.0f, 50.0f, 0.0f}, seconds).SetLoops(-1, LoopType::Yoyo); break;
            case 1: Tween::Scale(o, {2.0f, 2.0f, 1.0f}, seconds).SetEase(Ease::OutBounce).SetLoops(-1); break;
            case 2: Tween::RotateZ(o, 270.0f, seconds).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo); break;
            case 3: Tween::Fade(o, 0.0f, seconds).SetUpdate(true).SetLoops(-1, LoopType::Yoyo); break;
            default: Tween::Move(o, {1.0f, 1.0f, 0.0f}, seconds).SetEase(Ease::InBack).SetLoops(-1); break;
        }
    }
}

}  // namespace

int main() {
    engine::EngineOptions options;
    engine::Engine engine(options);
    engine::TweenRunner runner;
    double stageSeconds = 0.0;
    bool measuring = false;
    engine.AddAfterFrameStage([&] {
        auto begin = std::chrono::steady_clock::now();
        gCounting = measuring;
        runner.Step();
        gCounting = false;
        if (measuring) stageSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    });

    StartLooping(engine.world());
    std::vector<Repeater> repeaters(kRepeaters);
    for (Repeater& r : repeaters) {
        r.target = engine.world().CreateObject("r");
        r.Go();
    }
    for (int i = 0; i < kWarmFrames; ++i) engine.RunFrame(1.0f / 60.0f);
    measuring = true;
    for (int i = 0; i < kMeasuredFrames; ++i) engine.RunFrame(1.0f / 60.0f);

    double share = stageSeconds * 1000.0 / kMeasuredFrames / kBudgetMs;
    double allocationsPerFrame = static_cast<double>(gAllocations.load()) / kMeasuredFrames;
    std::printf("tweens running: %zu\n", runner.activeCount());
    std::printf("tween stage share of the frame budget: %.2f %% (bound %.0f %%)\n", share * 100.0, kShareBound * 100.0);
    std::printf("heap allocations per frame in the tween stage: %.2f (bound 0)\n", allocationsPerFrame);
    bool ok = share <= kShareBound && gAllocations.load() == 0 && runner.activeCount() == kLoopingTweens + kRepeaters;
    if (!ok) std::printf("FAILED\n");
    return ok ? 0 : 1;
}
