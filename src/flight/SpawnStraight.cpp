/*
 * Passes its data, position and direction to a pooled missile, turns the missile to the matching
 * heading, and then gives up its own active place in the pool.
 */
#include "flight/SpawnStraight.h"

#include <cmath>

#include "engine/core/Angle.h"
#include "engine/scene/GameObject.h"
#include "flight/EnemyMissile.h"

namespace contrail {

void SpawnStraight::FireMissile() {
    EnemyMissile& missile = EnemyMissile::PopFromPool(missileData);
    missile.transform().SetPosition(transform().position());
    missile.SetDirVector(dirVector);
    missile.transform().SetEulerAngles({0.0f, 0.0f, dirVector.HeadingDegrees()});
    SetPoolActive(false);
}

}  // namespace contrail
