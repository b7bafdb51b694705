/*
 * Joins a missile's own status and its tracking status into one plain value; two records are equal
 * only when both parts are equal.
 */
#pragma once
// Everything a missile is fired with.

#include "data/MissileStatus.h"
#include "data/TrackingStatus.h"

namespace contrail {

struct MissileData {
    MissileStatus missileStatus;
    TrackingStatus trackingStatus;

    MissileData() = default;
    MissileData(MissileStatus missileStatus, TrackingStatus trackingStatus)
        : missileStatus(std::move(missileStatus)), trackingStatus(trackingStatus) {}
    bool operator==(const MissileData&) const = default;
};

}  // namespace contrail
