#pragma once
// What kind of missile flies, for how long, and from which corner a straight volley comes.

#include <string>

#include "data/TableName.h"

namespace contrail {

// Guided missiles home in on the jet; straight ones keep their direction.
enum class MISSILE_KIND { Guided = 1, Straight = 2 };

struct MissileStatus {
    // The screen corner a straight volley comes from; NONE picks one at random.
    enum class STRAIGHT_DIRECTION { NONE = 0, LEFT_TOP = 1, RIGHT_TOP = 2, LEFT_BOTTOM = 3, RIGHT_BOTTOM = 4 };

    MISSILE_KIND missileKind = MISSILE_KIND::Guided;
    float lifeTime = 0.0f;  // seconds until the fuel runs out
    STRAIGHT_DIRECTION straightDirection = STRAIGHT_DIRECTION::NONE;
    TableName objectName;  // the pattern table's name for it; carried, not interpreted

    MissileStatus() = default;
    MissileStatus(MISSILE_KIND missileKind, float lifeTime, STRAIGHT_DIRECTION direction, TableName objectName)
        : missileKind(missileKind), lifeTime(lifeTime), straightDirection(direction), objectName(objectName) {}

    // missileKind = the kind named "Guided" or "Straight"; false (and no change) for any other text.
    bool SetKind(const std::string& str) {
        if (str == "Guided") missileKind = MISSILE_KIND::Guided;
        else if (str == "Straight") missileKind = MISSILE_KIND::Straight;
        else return false;
        return true;
    }
    bool operator==(const MissileStatus&) const = default;
};

}  // namespace contrail
