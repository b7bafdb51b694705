// Trigger contacts for a play field full of missiles and fighters, through the real engine: colliders
// under a play root scaled 2 / 1280 move every physics step, and the physics world's step is timed
// inside the frame (from the end of the FixedUpdate pass to the start of the Update pass). The same
// objects are then tested pair by pair with b2TestOverlap for comparison, and both must find the same
// pairs. Heap allocations inside the step are counted in steady state and must be zero.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Log.h"
#include "support/AllocationCounter.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"

namespace {

std::atomic<long>& gAllocations = contrail::bench::allocations;
std::atomic<bool>& gCounting = contrail::bench::counting;


using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr float kRootScale = 2.0f / 1280.0f;
// The field keeps one density whatever the count: 500 colliders on 2.4 x 4 world units, about twice
// as crowded as the busiest play (a swarm of missiles around the jet). Packing 2000 into that same area
// would cover 38 % of it with some 600 new contacts a step, a sky no play ever shows.
constexpr int kDensityCount = 500;
float gFieldScale = 1.0f;  // side length factor of the field for the current count
float HalfWidth() { return 1.2f / kRootScale * gFieldScale; }
float HalfHeight() { return 2.0f / kRootScale * gFieldScale; }
constexpr int kWarmSteps = 100;
constexpr int kTimedSteps = 300;
constexpr double kStepMs = 20.0;
constexpr double kShareBound = 5.0;  // per cent of the step
constexpr double kRatioBound = 10.0;
constexpr int kRatioAt = 2000;

// Where the physics step starts and ends within a frame.
struct StepClock {
    Clock::time_point start;
    double totalMs = 0.0;
    std::size_t allocations = 0;
};
StepClock gClock;
std::size_t gHeard = 0;

// Attached after every other component: its FixedUpdate ends the FixedUpdate pass.
class StepStart : public Component {
public:
    void FixedUpdate() override {
        gAllocations = 0;
        gCounting = true;
        gClock.start = Clock::now();
    }
};

// Attached before every other component: its Update opens the Update pass.
class StepEnd : public Component {
public:
    void Update() override {
        if (!gCounting) return;
        auto end = Clock::now();
        gCounting = false;
        gClock.totalMs += std::chrono::duration<double, std::milli>(end - gClock.start).count();
        gClock.allocations += gAllocations;
    }
};

// Flies straight at a missile's pace (6 to 20 UI units a step), turning, and bounces off the field's edges.
class Drifter : public Component {
public:
    Vector2 velocity;  // UI units per second
    float spin = 0.0f; // degrees per second
    void FixedUpdate() override {
        Transform& t = transform();
        Vector3 p = t.localPosition() + Vector3(velocity * Time::deltaTime());
        if (p.x < -HalfWidth() || p.x > HalfWidth()) velocity.x = -velocity.x;
        if (p.y < -HalfHeight() || p.y > HalfHeight()) velocity.y = -velocity.y;
        t.SetLocalPosition(p);
        t.SetLocalEulerAngles(t.localEulerAngles() + Vector3(0, 0, spin * Time::deltaTime()));
    }
    void OnTriggerEnter(Collider& /*other*/) override { ++gHeard; }
};

std::vector<Collider*> Populate(World& world, int count) {
    GameObject* root = world.CreateObject("Main Root");
    root->transform().SetLocalScale({kRootScale, kRootScale, 1.0f});
    std::vector<Collider*> colliders;
    for (int i = 0; i < count; ++i) {
        GameObject* o = world.CreateObject("Flyer", root);
        o->SetTag(i % 5 == 0 ? "Enemy" : "Missile");
        o->transform().SetLocalPosition({Random::Range(-HalfWidth(), HalfWidth()), Random::Range(-HalfHeight(), HalfHeight()), 0});
        o->transform().SetLocalEulerAngles({0, 0, Random::Range(0.0f, 360.0f)});
        auto* drifter = o->AddComponent<Drifter>();
        float speed = Random::Range(300.0f, 1000.0f), heading = Random::Range(0.0f, 6.2831853f);
        drifter->velocity = {speed * std::cos(heading), speed * std::sin(heading)};
        drifter->spin = Random::Range(-180.0f, 180.0f);
        if (i % 5 == 0) {
            o->AddComponent<SphereCollider>()->SetRadius(20.0f);
            colliders.push_back(o->GetComponent<SphereCollider>());
        } else {
            o->AddComponent<BoxCollider>()->SetSize({44.0f, 14.0f});
            colliders.push_back(o->GetComponent<BoxCollider>());
        }
    }
    return colliders;
}

// Per cent of the field the shapes would cover if none overlapped.
double Coverage(const std::vector<Collider*>& colliders) {
    double area = 0.0;
    for (const Collider* c : colliders) {
        if (auto* box = dynamic_cast<const BoxCollider*>(c)) area += box->size().x * box->size().y;
        if (auto* ball = dynamic_cast<const SphereCollider*>(c)) area += 3.14159 * ball->radius() * ball->radius();
    }
    return 100.0 * area / (4.0 * HalfWidth() * HalfHeight());
}

struct BruteForce {
    double msPerStep = 0.0;
    std::size_t pairs = 0;
};

// Every pair tested with b2TestOverlap, shapes placed afresh as a step would.
BruteForce RunBruteForce(const std::vector<Collider*>& colliders, float units) {
    std::vector<ColliderShape> shapes(colliders.size());
    const int rounds = colliders.size() >= 2000 ? 3 : 20;
    BruteForce result;
    auto start = Clock::now();
    for (int r = 0; r < rounds; ++r) {
        for (std::size_t i = 0; i < colliders.size(); ++i) shapes[i].Update(*colliders[i], units);
        std::size_t pairs = 0;
        for (std::size_t i = 0; i < shapes.size(); ++i)
            for (std::size_t j = i + 1; j < shapes.size(); ++j) pairs += shapes[i].Overlaps(shapes[j]);
        result.pairs = pairs;
    }
    auto end = Clock::now();
    result.msPerStep = std::chrono::duration<double, std::milli>(end - start).count() / rounds;
    return result;
}

// One field of `count` colliders; false if a bound is missed.
bool Measure(int count) {
    gFieldScale = count > kDensityCount ? std::sqrt(static_cast<float>(count) / kDensityCount) : 1.0f;
    EngineOptions options;
    options.seed = 20240 + static_cast<std::uint32_t>(count);
    Engine engine(options);
    World& world = engine.world();
    world.CreateObject("Step End")->AddComponent<StepEnd>();
    std::vector<Collider*> colliders = Populate(world, count);
    world.CreateObject("Step Start")->AddComponent<StepStart>();

    for (int i = 0; i < kWarmSteps; ++i) engine.RunFrame(Time::fixedDeltaTime());
    gClock = {};
    gHeard = 0;
    for (int i = 0; i < kTimedSteps; ++i) engine.RunFrame(Time::fixedDeltaTime());
    const double stepMs = gClock.totalMs / kTimedSteps;
    const double share = 100.0 * stepMs / kStepMs;
    const double allocationsPerStep = static_cast<double>(gClock.allocations) / kTimedSteps;
    const std::size_t touching = engine.physics().contactCount();

    BruteForce brute = RunBruteForce(colliders, engine.physics().unitsPerWorldUnit());
    const double ratio = brute.msPerStep / stepMs;
    const bool ratioApplies = count >= kRatioAt;

    std::printf("contacts %d colliders: %.3f ms per step = %.2f %% of the 20 ms step (bound < %.0f %%); "
                "brute force %.2f ms; broad phase %.0fx faster (%s)\n",
                count, stepMs, share, kShareBound, brute.msPerStep, ratio,
                ratioApplies ? "bound >= 10x" : "bound applies at 2000");
    std::printf("  field %.0f %% covered; %zu pairs touching, %zu by brute force; %.1f contacts heard per step; "
                "%.2f heap allocations per step (bound 0)\n",
                Coverage(colliders), touching, brute.pairs, static_cast<double>(gHeard) / kTimedSteps,
                allocationsPerStep);

    bool ok = share < kShareBound && gClock.allocations == 0 && touching == brute.pairs;
    if (ratioApplies && ratio < kRatioBound) ok = false;
    if (touching != brute.pairs) std::printf("  FAILED: the broad phase and brute force disagree\n");
    return ok;
}

}  // namespace

int main() {
    Log::SetQuiet(true);
    bool ok = true;
    for (int count : {100, 500, 2000}) ok = Measure(count) && ok;
    std::printf(ok ? "physics: every bound met\n" : "physics: a bound was missed\n");
    return ok ? 0 : 1;
}
