#pragma once
// Everything an enemy fighter is put into play with.

#include "data/EnemyStatus.h"
#include "data/TrackingStatus.h"

namespace contrail {

struct EnemyData {
    TrackingStatus trackingStatus;  // the fighter's own flight figures
    EnemyStatus enemyStatus;

    EnemyData() = default;
    EnemyData(TrackingStatus trackingStatus, EnemyStatus enemyStatus)
        : trackingStatus(trackingStatus), enemyStatus(std::move(enemyStatus)) {}
    bool operator==(const EnemyData&) const = default;
};

}  // namespace contrail
