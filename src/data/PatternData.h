#pragma once
// One wave of attacks, or one entry of the wave table while it is read: the guided missiles, the
// enemy fighters and the straight-missile rows by corner that come at one whole second of play.

#include <vector>

#include "data/EnemyData.h"
#include "data/MissileData.h"

namespace contrail {

struct PatternData {
    using STRAIGHT_DIRECTION = MissileStatus::STRAIGHT_DIRECTION;

    // The straight missiles of one corner, fired as one row.
    struct StraightRow {
        STRAIGHT_DIRECTION direction = STRAIGHT_DIRECTION::NONE;
        std::vector<MissileData> missiles;
        bool drawnCorner = false;  // the corner was drawn at random when entries were merged into this wave
    };

    std::vector<MissileData> missileDataList;   // guided missiles
    std::vector<EnemyData> fighterDataList;     // enemy fighters
    std::vector<StraightRow> straightMissileData;  // rows by corner, in the order the corners came
    int phaseTime = 0;                          // the second of play the wave comes at

    PatternData() = default;
    explicit PatternData(int phaseTime) : phaseTime(phaseTime) {}

    void AddMissileObject(const MissileData& missile) { missileDataList.push_back(missile); }
    void AddFighterObject(const EnemyData& fighter) { fighterDataList.push_back(fighter); }
    // Appends to the row of that corner, starting the row when the wave has none yet.
    void AddStraightMissile(STRAIGHT_DIRECTION direction, const MissileData& missile);
    // The row of that corner, or null.
    const StraightRow* FindRow(STRAIGHT_DIRECTION direction) const;
    // A copy with lists of its own, so that changing it never reaches this record.
    PatternData DeepCopy() const;
    // True when the wave releases nothing.
    bool Empty() const { return missileDataList.empty() && fighterDataList.empty() && straightMissileData.empty(); }
};

}  // namespace contrail
