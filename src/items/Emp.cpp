#include "items/Emp.h"

#include "data/DataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "flight/PlayField.h"
#include "flight/PlayerFighter.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"

namespace contrail {

Emp::Emp() {
    itemName = kItemName;
    usageCount = DataManager::Instance().CurrentData().emp;
}

void Emp::ActiveItem() {
    if (!SpendOne(&SaveData::emp)) return;
    AnalyticsManager::Instance().SendMessage("select_item_emp");
    PlayField* field = PlayField::Current();
    PlayerFighter* jet = field ? field->Player() : nullptr;
    engine::GameObject* panel = field ? field->MainRootObject() : nullptr;
    if (jet && panel) {
        const engine::Vector3 at = jet->transform().position();
        engine::GameObject* wave = engine::Instantiate("Prefab/GameObject/Particle/EmpParticle", panel);
        wave->transform().SetPosition(at);
        engine::GameObject* effect = engine::Instantiate("Prefab/GameObject/Effect/EmpEffect", panel);
        effect->transform().SetPosition(at);
        engine::Destroy(wave, kParticleSeconds);
        engine::Destroy(effect, kBlastSeconds);
        particle = wave->handle();
        blast = effect->handle();
    }
    if (SoundManager::HasInstance()) SoundManager::Instance().PlayEffectSound("Emp3", 1.5f, false);
}

void Emp::Update() {
    Item::Update();
    engine::GameObject* wave = particle.Get();
    PlayField* field = PlayField::Current();
    PlayerFighter* jet = field ? field->Player() : nullptr;
    if (wave && jet && !wave->isDestroyed()) wave->transform().SetPosition(jet->transform().position());
}

}  // namespace contrail
