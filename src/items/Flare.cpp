/*
 * Spends a flare on a press and launches its decoy in the following Update. SpendOne lowers the
 * count here and in the save and enables the item; Update switches it off again, so each press
 * yields at most one decoy.
 */
#include "items/Flare.h"

#include "app/ObjectManager.h"
#include "data/DataManager.h"
#include "engine/scene/GameObject.h"
#include "flight/PlayField.h"
#include "flight/PlayerFighter.h"
#include "items/FlareEffect.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"

namespace contrail {

Flare::Flare() {
    itemName = kItemName;
    usageCount = DataManager::Instance().CurrentRecord().flare;
}

void Flare::ActiveItem() {
    if (!SpendOne(&SaveData::flare)) return;
    if (SoundManager::HasInstance()) SoundManager::Instance().PlayEffectSound("Flare", 2.0f, false);
    AnalyticsManager::Instance().SendMessage("select_item_flare");
}

void Flare::Update() {
    Item::Update();
    // Switched off before the jet is looked up, so a press without a jet does not linger and
    // launch later.
    enabled = false;
    PlayField* field = PlayField::Current();
    PlayerFighter* jet = field ? field->Player() : nullptr;
    if (!jet || !ObjectManager::HasInstance()) return;
    // The decoy comes from its pool and goes back when it has burnt out.
    ObjectPool& pool = ObjectManager::Instance().GetPoolValue("FlareEffect");
    engine::GameObject* decoy = pool.PopObject();
    // The decoy gets the jet's own position and heading; FlareEffect::StartMe works out the drop
    // back from these.
    decoy->transform().SetPosition(jet->transform().position());
    decoy->transform().SetEulerAngles({0.0f, 0.0f, jet->transform().rotationZ()});
    pool.PushObject(decoy, FlareEffect::kBurnTime);
}

}  // namespace contrail
