#include "flight/SpawnStraight.h"

#include <cmath>

#include "app/ObjectManager.h"
#include "engine/core/Angle.h"
#include "engine/scene/GameObject.h"
#include "flight/EnemyMissile.h"

namespace contrail {

void SpawnStraight::FireMissile() {
    engine::GameObject* object = ObjectManager::Instance().GetPoolValue("MissilePool").PopObject();
    auto* missile = object->GetComponent<EnemyMissile>();
    missile->SetMissileStatus(missileData.missileStatus);
    missile->SetTrackingStatus(missileData.trackingStatus);
    object->transform().SetPosition(transform().position());
    missile->SetDirVector(dirVector);
    object->transform().SetEulerAngles({0.0f, 0.0f, std::atan2(dirVector.y, dirVector.x) * engine::kRad2Deg});
    SetPoolActive(false);
}

}  // namespace contrail
