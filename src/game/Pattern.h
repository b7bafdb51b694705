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
    // The wave table in the resource store.
    static inline const std::string filePath = "Data/EnemyData_v0.5_2020-02-12";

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
    // Adds a later entry of the same second to this wave.
    void Merge(const PatternData& other);

    PatternData patternData;
    bool exists = false;     // the slot holds a wave
    bool isStarted = false;  // released in this pass
    int releases = 0;        // times Init has run
};

}  // namespace contrail
