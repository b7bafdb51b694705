#include "data/PatternData.h"

namespace contrail {

void PatternData::AddStraightMissile(STRAIGHT_DIRECTION direction, const MissileData& missile) {
    for (StraightRow& row : straightMissileData)
        if (row.direction == direction) {
            row.missiles.push_back(missile);
            return;
        }
    straightMissileData.push_back(StraightRow{direction, {missile}, false});
}

const PatternData::StraightRow* PatternData::FindRow(STRAIGHT_DIRECTION direction) const {
    for (const StraightRow& row : straightMissileData)
        if (row.direction == direction) return &row;
    return nullptr;
}

PatternData PatternData::DeepCopy() const {
    // The lists hold their records by value: a copy of the record copies every list and row.
    PatternData copy = *this;
    return copy;
}

}  // namespace contrail
