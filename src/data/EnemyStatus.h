#pragma once
// How an enemy fighter fires and how long it stays.

#include <string>

#include "data/TableName.h"

#include "data/MissileData.h"

namespace contrail {

struct EnemyStatus {
    float maxFireDelay = 0.0f;  // seconds between two shots
    MissileData missileData;    // the missile it fires
    TableName objectName;     // the pattern table's name for it; carried, not interpreted
    int missileCount = 0;       // shots left
    float lifeTime = 0.0f;      // seconds until it falls away

    EnemyStatus() = default;
    EnemyStatus(float maxFireDelay, MissileData missileData, TableName objectName, int missileCount, float lifeTime)
        : maxFireDelay(maxFireDelay), missileData(std::move(missileData)), objectName(objectName),
          missileCount(missileCount), lifeTime(lifeTime) {}
    bool operator==(const EnemyStatus&) const = default;
};

}  // namespace contrail
