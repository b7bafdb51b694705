#pragma once
// A headless engine with an ObjectManager driven from the real loop, a traced pooled component and
// helpers to register pools of it or of a plain template.

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/BaseObject.h"
#include "app/BaseObjectPool.h"
#include "app/ObjectManager.h"
#include "app/ObjectPool.h"
#include "app/Singleton.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "support/EngineFixture.h"

namespace contrail::test {

// Writes every pool call into a shared trace as "<label>.<call>" and can misbehave on request.
class PoolProbe : public BaseObject {
public:
    static inline std::vector<std::string>* trace = nullptr;
    static inline int made = 0;
    static inline std::string nextLabel;  // the label the next Initialize gives its probe

    void AwakeMe() override {
        label = std::string("#").append(std::to_string(++made));
        Note("Awake");
    }
    void Initialize() override {
        if (!nextLabel.empty()) label = std::exchange(nextLabel, std::string());
        activeAtInitialize = gameObject().activeSelf();
        Note("Initialize");
    }
    void StartMe() override { Note("Start"); }
    void UpdateMe() override {
        Note("Update");
        if (endInUpdate) SetPoolActive(false);
    }
    void FixedUpdateMe() override {
        Note("Fixed");
        if (throwInFixed) throw std::runtime_error(label + " failed");
        if (leaveInFixed) pool->PushObject(&gameObject());
    }
    void Release() override { Note("Release"); }

    std::string label;
    bool activeAtInitialize = true;
    bool endInUpdate = false;   // sets PoolActive to false in UpdateMe
    bool throwInFixed = false;  // throws from FixedUpdateMe
    bool leaveInFixed = false;  // returns itself to `pool` from FixedUpdateMe
    ObjectPool* pool = nullptr;

private:
    void Note(const char* call) {
        if (trace) trace->push_back(label + "." + call);
    }
};

// Forwards the engine's frame and physics-step calls to the ObjectManager, marking each pass in the
// probes' trace ("pass.Frame", "pass.Fixed").
class PoolDriver : public engine::Component {
public:
    void Update() override {
        if (PoolProbe::trace) PoolProbe::trace->push_back("pass.Frame");
        ObjectManager::Instance().Update();
    }
    void FixedUpdate() override {
        if (PoolProbe::trace) PoolProbe::trace->push_back("pass.Fixed");
        ObjectManager::Instance().FixedUpdate();
    }
};

class PoolFixture : public EngineFixture {
protected:
    using ProbePool = BaseObjectPool<PoolProbe>;
    static constexpr float kStep = 0.02f;  // a frame of this length runs one physics step, then the frame pass

    void SetUp() override {
        EngineFixture::SetUp();
        engine::ComponentRegistry::Register<PoolProbe>("PoolProbe");
        PoolProbe::trace = &trace_;
        PoolProbe::made = 0;
        PoolProbe::nextLabel.clear();
        world().CreateObject("Driver")->AddComponent<PoolDriver>();
    }
    void TearDown() override {
        Singletons::ReleaseAll();
        PoolProbe::trace = nullptr;
        EngineFixture::TearDown();
    }

    ObjectManager& manager() { return ObjectManager::Instance(); }

    ProbePool& AddProbePool(const std::string& name, int size, const std::string& group = "Pools",
                            engine::GameObject* parent = nullptr) {
        return Add(std::make_unique<ProbePool>(), name, "Prefab/Pool/Probe", size, group, parent);
    }
    ObjectPool& AddPlainPool(const std::string& name, int size, const std::string& group = "Pools",
                             engine::GameObject* parent = nullptr) {
        return Add(std::make_unique<ObjectPool>(), name, "Prefab/Pool/Smoke", size, group, parent);
    }
    // Hands out a probe and names it in the trace (from its Initialize on).
    PoolProbe* Pop(ProbePool& pool, const std::string& label) {
        PoolProbe::nextLabel = label;
        auto* probe = pool.PopObject()->GetComponent<PoolProbe>();
        probe->pool = &pool;
        return probe;
    }
    // Frames of kStep: each runs one physics pass and then one frame pass.
    void Frames(int count = 1) { Step(count, kStep); }

    // The trace lines of one probe, without its label.
    std::vector<std::string> CallsOf(const std::string& label) const {
        std::vector<std::string> out;
        for (const auto& line : trace_)
            if (line.rfind(label + ".", 0) == 0) out.push_back(line.substr(label.size() + 1));
        return out;
    }

    std::vector<std::string> trace_;

private:
    template <typename Pool>
    Pool& Add(std::unique_ptr<Pool> pool, const std::string& name, const char* path, int size,
              const std::string& group, engine::GameObject* parent) {
        Pool& ref = *pool;
        manager().AddPool(name, std::move(pool), engine::Resources::LoadTemplate(path), size, group, parent);
        return ref;
    }
};

}  // namespace contrail::test
