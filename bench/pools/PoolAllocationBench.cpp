// Counts heap allocations made by the object pools once a play has warmed up: copies handed out from a
// BaseObjectPool and a plain ObjectPool every frame, driven through the frame and physics passes, and
// returned by ending themselves, explicitly, on a timer and all at once. The bound is zero.

#include <cstdio>
#include <new>

#include <nlohmann/json.hpp>

#include "app/BaseObject.h"
#include "app/BaseObjectPool.h"
#include "app/ObjectManager.h"
#include "app/ObjectPool.h"
#include "app/Singleton.h"
#include "support/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

using contrail::bench::allocations;
using contrail::bench::counting;

namespace contrail {
namespace {

constexpr int kShotLife = 12;      // frames a shot flies before it ends itself
constexpr int kWarmUpFrames = 240;
constexpr int kMeasuredFrames = 1200;
constexpr int kPlayFrames = 300;   // every this many frames the play ends and everything goes back

// A pooled shot that flies for a while and then ends itself.
class BenchShot : public BaseObject {
public:
    void AwakeMe() override {}
    void Initialize() override { frames = 0; }
    void UpdateMe() override {
        if (++frames >= kShotLife) SetPoolActive(false);
    }
    void FixedUpdateMe() override {
        engine::Transform& t = transform();
        t.SetLocalPosition(t.localPosition() + engine::Vector3{1.0f, 0.5f, 0.0f});
    }
    void Release() override {}

    int frames = 0;
};

using ShotPool = BaseObjectPool<BenchShot>;

// Spawns and returns copies every frame the way a play does, and forwards the passes.
class BenchDriver : public engine::Component {
public:
    void Update() override {
        counting = true;
        ObjectManager& objects = ObjectManager::Instance();
        auto& shots = objects.GetPool<ShotPool>("ShotPool");
        ObjectPool& smoke = objects.GetPoolValue("SmokePool");
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* shot = shots.PopObject();
            if (i == 1) shots.PushObject(shot);        // hit at once
            if (i == 2) shots.PushObject(shot, 0.05f);  // cut short by a timer
        }
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* puff = smoke.PopObject();
            if (i == 0) smoke.PushObject(puff);
            else smoke.PushObject(puff, 0.1f * static_cast<float>(i));
        }
        handOuts += 7;
        objects.Update();
        if (++frame % kPlayFrames == 0) objects.PushAll();
        counting = false;
    }
    void FixedUpdate() override {
        counting = true;
        ObjectManager::Instance().FixedUpdate();
        counting = false;
    }

    long handOuts = 0;
    long frame = 0;
};

std::shared_ptr<const engine::Template> MakeTemplate(const char* name, bool shot) {
    nlohmann::json root = {{"name", name}};
    if (shot) root["components"] = nlohmann::json::array({{{"type", "BenchShot"}}});
    return std::make_shared<const engine::Template>(std::string("Bench/") + name, "<bench>", root);
}

int Run() {
    engine::Log::SetQuiet(true);
    engine::ComponentRegistry::Register<BenchShot>("BenchShot");
    engine::EngineOptions options;
    engine::Engine engine(options);
    ObjectManager& objects = ObjectManager::Instance();
    objects.AddPool("ShotPool", std::make_unique<ShotPool>(), MakeTemplate("Shot", true), 50, "Play");
    objects.AddPool("SmokePool", std::make_unique<ObjectPool>(), MakeTemplate("Smoke", false), 20, "Play");
    auto* driver = engine.world().CreateObject("Driver")->AddComponent<BenchDriver>();

    for (int i = 0; i < kWarmUpFrames; ++i) engine.RunFrame(1.0f / 60.0f);
    allocations = 0;
    const long before = driver->handOuts;
    for (int i = 0; i < kMeasuredFrames; ++i) engine.RunFrame(1.0f / 60.0f);
    const long measured = driver->handOuts - before;
    const long found = allocations;

    std::printf("pools: %ld heap allocations over %ld hand-outs in steady state (bound 0)\n", found, measured);
    Singletons::ReleaseAll();
    return found > 0 ? 1 : 0;
}

}  // namespace
}  // namespace contrail

int main() { return contrail::Run(); }
