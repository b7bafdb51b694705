#include "game/Pattern.h"

#include <algorithm>
#include <optional>

#include "data/JsonDataParser.h"
#include "engine/core/Random.h"
#include "game/InGameManager.h"

namespace contrail {

namespace {
using STRAIGHT_DIRECTION = MissileStatus::STRAIGHT_DIRECTION;

std::optional<std::vector<PatternData>>& Table() {
    static std::optional<std::vector<PatternData>> table;
    return table;
}
}  // namespace

const std::vector<PatternData>& Pattern::PatternDatas() {
    if (!Table()) Table() = JsonDataParser::ReadGamePatternData(filePath);
    return *Table();
}

void Pattern::SetPatternDatas(std::vector<PatternData> entries) { Table() = std::move(entries); }

void Pattern::ForgetPatternDatas() { Table().reset(); }

std::vector<Pattern> Pattern::CreateRandomPatternFromFile() { return CreateRandomPattern(PatternDatas()); }

std::vector<Pattern> Pattern::CreateRandomPattern(const std::vector<PatternData>& entries) {
    std::vector<PatternData> copies;
    copies.reserve(entries.size());
    for (const PatternData& entry : entries) copies.push_back(entry.DeepCopy());
    // The order of entries within one second is not part of the table's meaning.
    std::sort(copies.begin(), copies.end(), Compare);
    std::vector<Pattern> waves;
    if (copies.empty()) return waves;
    waves.resize(static_cast<std::size_t>(copies.back().phaseTime) + 1);
    for (PatternData& copy : copies) {
        Pattern& slot = waves[static_cast<std::size_t>(copy.phaseTime)];
        if (!slot.exists) slot = Pattern(std::move(copy));
        else slot.Merge(copy);
    }
    return waves;
}

void Pattern::Merge(const PatternData& other) {
    for (const EnemyData& fighter : other.fighterDataList) patternData.AddFighterObject(fighter);
    for (const MissileData& missile : other.missileDataList) patternData.AddMissileObject(missile);
    for (const PatternData::StraightRow& row : other.straightMissileData) {
        if (row.missiles.empty()) continue;
        MissileData missile = row.missiles.front();
        STRAIGHT_DIRECTION direction = missile.missileStatus.straightDirection;
        const bool drawn = direction == STRAIGHT_DIRECTION::NONE;
        if (drawn) direction = static_cast<STRAIGHT_DIRECTION>(engine::Random::Range(1, 5));
        missile.missileStatus.straightDirection = direction;
        const bool newRow = patternData.FindRow(direction) == nullptr;
        patternData.AddStraightMissile(direction, missile);
        if (newRow && drawn) patternData.straightMissileData.back().drawnCorner = true;
    }
}

void Pattern::Init() {
    InGameManager& game = InGameManager::Instance();
    for (const MissileData& missile : patternData.missileDataList) game.FireMissile(missile);
    for (const EnemyData& fighter : patternData.fighterDataList) game.SpawnEnemy(fighter);
    for (const PatternData::StraightRow& row : patternData.straightMissileData)
        game.FireStraightMissile(releases > 0 && row.drawnCorner ? STRAIGHT_DIRECTION::NONE : row.direction, row.missiles);
    ++releases;
}

}  // namespace contrail
