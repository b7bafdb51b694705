#include "game/Pattern.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include "data/JsonDataParser.h"
#include "engine/core/Random.h"
#include "game/InGameManager.h"

namespace contrail {

namespace {

// What the wave lists of the plays leave for the next ones: up to two whole lists, rows set free
// with their lists, and the sort order of the entries.
struct Store {
    std::vector<std::vector<Pattern>> waves;
    std::vector<PatternData::StraightRow> spareRows;
    std::vector<std::size_t> order;
    std::size_t rowsMade = 0;  // rows made so far, in the lists and spare
};

// The most straight rows a wave list from the entries (in `order`) can hold: one per corner a second
// can have, whatever corners the merges draw.
std::size_t MostRows(const std::vector<PatternData>& entries, const std::vector<std::size_t>& order) {
    std::size_t most = 0, second = 0;
    int at = -1;
    for (std::size_t index : order) {
        const PatternData& entry = entries[index];
        if (entry.phaseTime != at) {
            most += std::min(second, Pattern::kCorners);
            second = 0;
            at = entry.phaseTime;
        }
        second += entry.straightMissileData.size();
    }
    return most + std::min(second, Pattern::kCorners);
}

// Enough spare rows, each with its room, for a whole list from the entries: the merges, whose corners
// are drawn at random, then never make a row in the middle of a play's start.
void TopUpSpareRows(Store& store, std::size_t rows) {
    if (store.spareRows.size() >= rows) return;
    store.rowsMade += rows - store.spareRows.size();
    store.spareRows.reserve(store.rowsMade);  // room for every row made, all spare at once
    while (store.spareRows.size() < rows) {
        PatternData::StraightRow row;
        row.missiles.reserve(Pattern::kRowRoom);
        store.spareRows.push_back(std::move(row));
    }
}

std::optional<std::vector<PatternData>>& Table() {
    static std::optional<std::vector<PatternData>> table;
    return table;
}
Store& Kept() {
    static Store store;
    return store;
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
    std::vector<Pattern> waves;
    FillRandomPattern(entries, waves);
    return waves;
}

void Pattern::FillRandomPattern(const std::vector<PatternData>& entries, std::vector<Pattern>& waves) {
    Store& store = Kept();
    // Entries of one second merge in the table's order: a sort leaves equal keys in an order of its
    // library's own (libstdc++ and libc++ differ), so the index breaks the tie.
    store.order.resize(entries.size());
    std::iota(store.order.begin(), store.order.end(), std::size_t{0});
    std::sort(store.order.begin(), store.order.end(), [&entries](std::size_t a, std::size_t b) {
        if (Compare(entries[a], entries[b])) return true;
        return !Compare(entries[b], entries[a]) && a < b;
    });
    for (Pattern& slot : waves) slot.Clear(store.spareRows);
    TopUpSpareRows(store, MostRows(entries, store.order));
    if (entries.empty()) {
        waves.clear();
        return;
    }
    waves.resize(static_cast<std::size_t>(entries[store.order.back()].phaseTime) + 1);
    for (std::size_t index : store.order) {
        const PatternData& entry = entries[index];
        Pattern& slot = waves[static_cast<std::size_t>(entry.phaseTime)];
        if (!slot.exists) slot.Assign(entry, store.spareRows);
        else slot.Merge(entry, store.spareRows);
    }
}

std::vector<Pattern> Pattern::TakeKeptWaves() {
    Store& store = Kept();
    if (store.waves.empty()) return {};
    std::vector<Pattern> waves = std::move(store.waves.back());
    store.waves.pop_back();
    return waves;
}

void Pattern::KeepWaves(std::vector<Pattern> waves) {
    Store& store = Kept();
    if (waves.empty() || store.waves.size() >= kKeptLists) return;
    store.waves.push_back(std::move(waves));
}

void Pattern::Clear(std::vector<StraightRow>& spareRows) {
    exists = isStarted = false;
    releases = 0;
    patternData.missileDataList.clear();
    patternData.fighterDataList.clear();
    for (StraightRow& row : patternData.straightMissileData) spareRows.push_back(std::move(row));
    patternData.straightMissileData.clear();
    patternData.phaseTime = 0;
}

void Pattern::Assign(const PatternData& entry, std::vector<StraightRow>& spareRows) {
    patternData.missileDataList = entry.missileDataList;  // copies into the list's own room
    patternData.fighterDataList = entry.fighterDataList;
    for (const StraightRow& row : entry.straightMissileData) {
        StraightRow& copy = AddRow(row.direction, spareRows);
        copy.missiles = row.missiles;
        copy.drawnCorner = row.drawnCorner;
    }
    patternData.phaseTime = entry.phaseTime;
    exists = true;
}

Pattern::StraightRow& Pattern::AddRow(STRAIGHT_DIRECTION direction, std::vector<StraightRow>& spareRows) {
    StraightRow row;
    if (!spareRows.empty()) {
        row = std::move(spareRows.back());
        spareRows.pop_back();
        row.missiles.clear();
    }
    row.missiles.reserve(kRowRoom);  // a kept row has it already
    row.direction = direction;
    row.drawnCorner = false;
    patternData.straightMissileData.reserve(kCorners);  // a kept wave has it already
    patternData.straightMissileData.push_back(std::move(row));
    return patternData.straightMissileData.back();
}

void Pattern::Merge(const PatternData& other, std::vector<StraightRow>& spareRows) {
    for (const EnemyData& fighter : other.fighterDataList) patternData.AddFighterObject(fighter);
    for (const MissileData& missile : other.missileDataList) patternData.AddMissileObject(missile);
    for (const StraightRow& row : other.straightMissileData) {
        if (row.missiles.empty()) continue;
        MissileData missile = row.missiles.front();
        STRAIGHT_DIRECTION direction = missile.missileStatus.straightDirection;
        const bool drawn = direction == STRAIGHT_DIRECTION::NONE;
        if (drawn) direction = static_cast<STRAIGHT_DIRECTION>(engine::Random::Range(1, 5));
        missile.missileStatus.straightDirection = direction;
        if (patternData.FindRow(direction)) {
            patternData.AddStraightMissile(direction, missile);
            continue;
        }
        StraightRow& added = AddRow(direction, spareRows);
        added.missiles.push_back(missile);
        added.drawnCorner = drawn;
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
