/*
 * A press spends one EMP from the save, then takes a shock wave and a blast from their pools at
 * the jet's position, each already timed to go back. The object keeps only handles to the two
 * copies, and the per-frame update uses the wave's handle to move it with the jet, while the blast
 * stays where it was set off.
 */
#include "items/Emp.h"

#include "app/ObjectManager.h"
#include "data/DataManager.h"
#include "engine/scene/GameObject.h"
#include "flight/PlayField.h"
#include "flight/PlayerFighter.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"

namespace contrail {

namespace {
// A copy from that pool at `at`, handed back to it after `seconds`; null when there is no such pool.
engine::GameObject* TakeFor(const char* poolName, engine::Vector3 at, float seconds) {
    ObjectManager& objects = ObjectManager::Instance();
    if (!objects.HasPool(poolName)) return nullptr;
    ObjectPool& pool = objects.GetPoolValue(poolName);
    engine::GameObject* copy = pool.PopObject();
    copy->transform().SetPosition(at);
    // The return is booked here, so callers never hand the copy back and may use it only while it
    // is out.
    pool.PushObject(copy, seconds);
    return copy;
}
}  // namespace

Emp::Emp() {
    itemName = kItemName;
    usageCount = DataManager::Instance().CurrentRecord().emp;
}

void Emp::ActiveItem() {
    if (!SpendOne(&SaveData::emp)) return;
    AnalyticsManager::Instance().SendMessage("select_item_emp");
    PlayField* field = PlayField::Current();
    PlayerFighter* jet = field ? field->Player() : nullptr;
    if (jet && ObjectManager::HasInstance()) {
        const engine::Vector3 at = jet->transform().position();
        engine::GameObject* wave = TakeFor(kWavePool, at, kParticleSeconds);
        engine::GameObject* burst = TakeFor(kBlastPool, at, kBlastSeconds);
        // A missing pool empties the handle, so a copy from an earlier press is not taken for this
        // one's.
        particle = wave ? wave->handle() : engine::ObjectHandle{};
        blast = burst ? burst->handle() : engine::ObjectHandle{};
    }
    if (SoundManager::HasInstance()) SoundManager::Instance().PlayEffectSound("Emp3", 1.5f, false);
}

// A handle can still resolve after its copy went back to the pool, hence the active check.
engine::GameObject* Emp::Out(const engine::ObjectHandle& taken) {
    engine::GameObject* object = taken.Get();
    return object && !object->isDestroyed() && object->activeSelf() ? object : nullptr;
}

void Emp::Update() {
    Item::Update();
    engine::GameObject* wave = Out(particle);
    PlayField* field = PlayField::Current();
    PlayerFighter* jet = field ? field->Player() : nullptr;
    if (wave && jet) wave->transform().SetPosition(jet->transform().position());
}

}  // namespace contrail
