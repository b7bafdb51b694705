/*
 * Spends one EMP per press and shows a blast and a shock wave at the jet. A press sets a timer for
 * each effect, and Update counts both down, hides what has run out and moves the wave along. The
 * objects are kept through handles between presses and checked before each use, because they can
 * be destroyed in the meantime.
 */
#include "items/Emp.h"

#include "data/DataManager.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "flight/PlayField.h"
#include "flight/PlayerFighter.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"

namespace contrail {

namespace {
const std::string kParticlePath = "Prefab/GameObject/Particle/EmpParticle";
const std::string kEffectPath = "Prefab/GameObject/Effect/EmpEffect";
}  // namespace

Emp::Emp() {
    itemName = kItemName;
    usageCount = DataManager::Instance().CurrentRecord().emp;
}

void Emp::ActiveItem() {
    // A failed spend ends the press here, before analytics, effects or sound.
    if (!SpendOne(&SaveData::emp)) return;
    AnalyticsManager::Instance().SendMessage("select_item_emp");
    PlayField* field = PlayField::Current();
    PlayerFighter* jet = field ? field->Player() : nullptr;
    engine::GameObject* panel = field ? field->MainRootObject() : nullptr;
    if (jet && panel) {
        const engine::Vector3 at = jet->transform().position();
        Show(particle, kParticlePath, panel, at);
        Show(blast, kEffectPath, panel, at);
        // Set to full rather than added to, so a press during a running wave restarts its 2
        // seconds.
        particleLeft = kParticleSeconds;
        blastLeft = kBlastSeconds;
    }
    if (SoundManager::HasInstance()) SoundManager::Instance().PlayEffectSound("Emp3", 1.5f, false);
}

// A kept but hidden object counts as null here, just like a destroyed one.
engine::GameObject* Emp::Showing(const engine::ObjectHandle& kept) {
    engine::GameObject* object = kept.Get();
    return object && !object->isDestroyed() && object->activeSelf() ? object : nullptr;
}

engine::GameObject* Emp::Show(engine::ObjectHandle& kept, const std::string& path, engine::GameObject* panel,
                              engine::Vector3 at) {
    engine::GameObject* object = kept.Get();
    // An object under a different parent is replaced as well, so the effect always hangs under the
    // panel passed in.
    if (!object || object->isDestroyed() || object->parent() != panel) {
        object = engine::Instantiate(path, panel);
        kept = object->handle();
    } else {
        object->SetActive(false);  // shown again from the start: its particles burst anew
    }
    // A reused object is moved while still hidden, so it does not reappear at the previous blast's
    // spot.
    object->transform().SetPosition(at);
    object->SetActive(true);
    return object;
}

void Emp::CountDown(const engine::ObjectHandle& kept, float& seconds) {
    // Zero or less means the time has already run out, so the object is hidden once and then left
    // alone. From 0.1 with frames of 0.04 the values are 0.06, 0.02 and -0.02, hiding it on the
    // third.
    if (seconds <= 0.0f) return;
    seconds -= engine::Time::deltaTime();
    engine::GameObject* object = kept.Get();
    if (seconds <= 0.0f && object && !object->isDestroyed()) object->SetActive(false);
}

void Emp::Update() {
    Item::Update();
    CountDown(blast, blastLeft);
    CountDown(particle, particleLeft);
    // Looked up after the countdown, so a wave hidden this frame is not moved. The blast gets no
    // such update and stays where it went off.
    engine::GameObject* wave = Showing(particle);
    PlayField* field = PlayField::Current();
    PlayerFighter* jet = field ? field->Player() : nullptr;
    if (wave && jet && !wave->isDestroyed()) wave->transform().SetPosition(jet->transform().position());
}

}  // namespace contrail
