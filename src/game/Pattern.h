#pragma once
// One wave of one play. The wave table is read once per run; every play builds its own wave list
// from copies of the entries, indexed by second, in which the entries of one second are merged into
// one wave. Releasing a wave hands its missiles, fighters and straight rows to the spawning.

#include <string>
#include <utility>
#include <vector>

#include "data/PatternData.h"

namespace contrail {

class Pattern {
public:
    using STRAIGHT_DIRECTION = MissileStatus::STRAIGHT_DIRECTION;
    // The wave table in the resource store.
    static inline const std::string filePath = "Data/EnemyData_v0.5_2020-02-12";
    static constexpr std::size_t kKeptLists = 2;  // wave lists kept for later plays
    // Room a corner's row of straight missiles is given once, so that merging waves into it does not
    // grow it in a frame (more than any wave table merges into one corner).
    static constexpr std::size_t kRowRoom = 32;
    // Rows a wave can have: one for each of the four corners and one whose corner is left to chance.
    static constexpr std::size_t kCorners = 5;

    Pattern() = default;
    explicit Pattern(PatternData data) : patternData(std::move(data)), exists(true) {}

    // The table's entries, read on the first call of the run (throws DataError when it is broken).
    static const std::vector<PatternData>& PatternDatas();
    // Replaces the entries the next plays are built from (a test's own table).
    static void SetPatternDatas(std::vector<PatternData> entries);
    // Forgets the entries: the next use reads the table again.
    static void ForgetPatternDatas();

    // A play's waves from the table: slot t holds the wave of second t (empty when nothing comes).
    static std::vector<Pattern> CreateRandomPatternFromFile();
    // The same from the given entries.
    static std::vector<Pattern> CreateRandomPattern(const std::vector<PatternData>& entries);
    // Refills `waves` with a play's waves from the entries, exactly as CreateRandomPattern builds them,
    // reusing the lists `waves` holds already: refilling a list of an earlier play of the same table
    // makes no new list once the lists have grown to the table's largest waves.
    static void FillRandomPattern(const std::vector<PatternData>& entries, std::vector<Pattern>& waves);
    // A wave list kept from an earlier play (empty when none is kept), for the next play to refill.
    static std::vector<Pattern> TakeKeptWaves();
    // Keeps a finished play's wave list for a later play (two at most: a restart makes the new play
    // before the old one lets its list go).
    static void KeepWaves(std::vector<Pattern> waves);
    // Orders entries by their second.
    static bool Compare(const PatternData& a, const PatternData& b) { return a.phaseTime < b.phaseTime; }

    // Releases the wave: guided missiles, then fighters, then one straight row per corner. From its
    // second release on, a row whose corner was drawn when merging takes a fresh random corner.
    void Init();
    void Update() {}

    // Whether the slot holds a wave (an empty slot has none).
    bool Exists() const { return exists; }
    bool IsStarted() const { return isStarted; }
    void SetIsStarted(bool started) { isStarted = started; }
    const PatternData& Data() const { return patternData; }

private:
    using StraightRow = PatternData::StraightRow;
    // Empties the slot, its rows going to `spareRows` with their lists.
    void Clear(std::vector<StraightRow>& spareRows);
    // The slot becomes the wave of this entry.
    void Assign(const PatternData& entry, std::vector<StraightRow>& spareRows);
    // Adds a later entry of the same second to this wave.
    void Merge(const PatternData& other, std::vector<StraightRow>& spareRows);
    // Appends a row for that corner, reusing a spare row's list.
    StraightRow& AddRow(STRAIGHT_DIRECTION direction, std::vector<StraightRow>& spareRows);

    PatternData patternData;
    bool exists = false;     // the slot holds a wave
    bool isStarted = false;  // released in this pass
    int releases = 0;        // times Init has run
};

}  // namespace contrail
