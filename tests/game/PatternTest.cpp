// The wave table: reading it (value spellings, exact keys, type rules, every problem listed), copying
// entries, and building a play's waves with entries of one second merged, anew or into the lists of
// an earlier play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataError.h"
#include "data/JsonDataParser.h"
#include "engine/core/Random.h"
#include "game/Pattern.h"

namespace contrail::test {
namespace {

using STRAIGHT_DIRECTION = MissileStatus::STRAIGHT_DIRECTION;

// One entry's JSON object; `extra` is appended inside the braces.
std::string Guided(const std::string& time, const std::string& extra = "") {
    // `time` is pasted in as raw JSON, so a caller can pass 4, a quoted "x", 3.0 or true to try
    // one spelling. `extra` follows the last value directly and has to bring its own leading
    // comma.
    return R"({"Wave_Time": )" + time + R"(, "Object Name": "Guided_Missile", "Object_Type": 1, "Move Speed": 5,
               "Turn Speed": 0.7, "LimitDegree": 45, "Missile_Life Time": 10, "Type": 1)" + extra + "}";
}
// `direction` is the corner as the table writes it: 0 reads as NONE, 1 as LEFT_TOP, 3 as
// LEFT_BOTTOM, and 5 is refused.
std::string Straight(int time, int direction) {
    return R"({"Wave_Time": )" + std::to_string(time) + R"(, "Object Name": "Straight_Missile", "Object_Type": 1,
               "Move Speed": 6, "Turn Speed": 0, "LimitDegree": 0, "Missile_Life Time": 7, "Type": 2,
               "Straight_Direction": )" + std::to_string(direction) + "}";
}
// `lifeTime` is raw JSON like the time in Guided, because a fighter's life time must be a whole
// number ("12" reads, "12.5" and 2.5 do not), while a straight missile's may be "12.5".
std::string Fighter(int time, const std::string& lifeTime = "12") {
    return R"({"Wave_Time": )" + std::to_string(time) + R"(, "Object Name": "Enemy_Fighter", "Object_Type": 2,
               "Move Speed": 4.2, "Turn Speed": 1.6, "LimitDegree": 50, "Fire_Delay": 1.5, "Fire_Missile": 3,
               "Fire_Missile_Move Speed": 6.5, "Fire_Missile_Turn Speed": 1.2, "Type": 1,
               "Missile_Life Time": )" + lifeTime + "}";
}
// The comma goes before every entry but the first, so an empty list gives "[]".
std::string Table(const std::vector<std::string>& entries) {
    std::string text = "[";
    for (std::size_t i = 0; i < entries.size(); ++i) text += (i ? "," : "") + entries[i];
    return text + "]";
}
// The text with its first `from` replaced by `to`.
std::string With(std::string text, const std::string& from, const std::string& to) {
    // `from` must occur in the text: find would otherwise give npos and replace would throw
    // std::out_of_range, so a pattern that no longer matches the builders above fails its test
    // instead of leaving the entry unchanged.
    return text.replace(text.find(from), from.size(), to);
}
// The name given here is the one the expected messages begin with; change both together.
std::vector<PatternData> Parse(const std::string& text) { return JsonDataParser::ParseGamePatternData(text, "Waves.json"); }

TEST(PatternTable, ValuesReadThroughTheirTextAsNumbersOrStrings) {
    std::vector<PatternData> entries = Parse(Table({
        R"({"Wave_Time": "7", "Object Name": "Straight_Missile", "Object_Type": "1", "Move Speed": "5.5", "Turn Speed": 1,
            "LimitDegree": "45", "Missile_Life Time": "12.5", "Type": 2, "Straight_Direction": "3"})",
        Fighter(9, "\"12\""),
        R"({"Wave_Time": 900, "Object Name": "Cloud", "Object_Type": 3, "Move Speed": 0, "Turn Speed": 0, "LimitDegree": 0})",
    }));
    ASSERT_EQ(entries.size(), 3u);
    // The quoted "3" has to arrive as a corner for this row to be found.
    const PatternData::StraightRow* row = entries[0].FindRow(STRAIGHT_DIRECTION::LEFT_BOTTOM);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(entries[0].phaseTime, 7);
    // TrackingStatus takes the turn speed first, then the move speed and the limit: 1, 5.5 and 45
    // from the entry.
    EXPECT_EQ(row->missiles[0], MissileData(MissileStatus(MISSILE_KIND::Straight, 12.5f, STRAIGHT_DIRECTION::LEFT_BOTTOM, "Straight_Missile"),
                                           TrackingStatus(1.0f, 5.5f, 45.0f)));
    const EnemyData& fighter = entries[1].fighterDataList.at(0);
    EXPECT_EQ(fighter.trackingStatus, TrackingStatus(1.6f, 4.2f, 50.0f));
    // The 12 under "Missile_Life Time" becomes the fighter's own last value. Its missile gets 15,
    // which no key of the entry holds, and shares the fighter's limit of 50 degrees.
    EXPECT_EQ(fighter.enemyStatus, EnemyStatus(1.5f, MissileData(MissileStatus(MISSILE_KIND::Guided, 15.0f, STRAIGHT_DIRECTION::NONE, ""),
                                                                  TrackingStatus(1.2f, 6.5f, 50.0f)),
                                               "Enemy_Fighter", 3, 12.0f));
    // An entry of object type 3 adds nothing to release but keeps its second, which is what
    // stretches the wave list further down.
    EXPECT_TRUE(entries[2].Empty());
    EXPECT_EQ(entries[2].phaseTime, 900);
}

TEST(PatternTable, ABrokenEntryNamesTheFileTheEntryAndTheKey) {
    const std::pair<std::string, std::string> cases[] = {
        {Table({Guided("1"), Fighter(2, "\"12.5\"")}), "Waves.json: entry 1, key \"Missile_Life Time\": \"12.5\" is not a whole number"},
        {Table({Guided("-1")}), "Waves.json: entry 0, key \"Wave_Time\": -1 is not a second of play"},
        {Table({Guided("3.0")}), "Waves.json: entry 0, key \"Wave_Time\": \"3.0\" is not a whole number"},
        {Table({Guided("true")}), "Waves.json: entry 0, key \"Wave_Time\": \"true\" is not a whole number"},
        {Table({R"({"Wave_Time": 1, "Object Name": "x", "Object_Type": 1, "Move Speed ": 5, "Turn Speed": 1,
                    "LimitDegree": 4, "Missile_Life Time": 3, "Type": 1})"}),
         "Waves.json: entry 0, key \"Move Speed\": missing"},
        {Table({Guided("1", R"(, "Straight_Direction": 9)"), Straight(2, 5)}), "Waves.json: entry 1, key \"Straight_Direction\": 5 is not a corner"},
        {Table({With(Guided("1"), R"("Type": 1)", R"("Type": 3)")}), "Waves.json: entry 0, key \"Type\": 3 is not a missile type"},
        {std::string("[").append(Guided("1")), "Waves.json: line 2, column"},
        {"[]", "Waves.json: the table holds no entry"},
        {"{}", "Waves.json: expected a list of wave entries"},
    };
    for (const auto& [text, message] : cases) {
        try {
            Parse(text);
            // Reached when Parse accepts a broken table. An exception of another type than
            // DataError is not caught here and fails the test as well.
            ADD_FAILURE() << "read: " << text;
        } catch (const DataError& e) {
            // rfind with position 0 looks at the very start of the text, so a result of 0 means
            // "starts with".
            EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
        }
    }
}

TEST(PatternTable, TheCheckListsEveryProblemOneALine) {
    // The good entry in the middle must leave no line, and the last entry has two faults, so the
    // check has to go on both past a bad entry and past a bad key.
    std::string text = Table({Guided("\"x\""), Guided("4"), With(Fighter(5, "2.5"), R"("Fire_Delay": 1.5, )", "")});
    std::vector<std::string> lines = JsonDataParser::CheckGamePatternData(text, "Waves.json");
    // Whole lists are compared, so the order of the lines counts too: by entry, then the missing
    // key before the bad life time.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Waves.json: entry 0, key \"Wave_Time\": \"x\" is not a whole number",
                         "Waves.json: entry 2, key \"Fire_Delay\": missing",
                         "Waves.json: entry 2, key \"Missile_Life Time\": \"2.5\" is not a whole number",
                     }));
    EXPECT_TRUE(JsonDataParser::CheckGamePatternData(Table({Guided("4")}), "Waves.json").empty());
}

TEST(PatternData, ADeepCopyChangedLeavesItsSourceAlone) {
    // The source gets one of each kind, a straight row, a guided missile and a fighter, so every
    // list has something a shallow copy could share.
    PatternData source = Parse(Table({Straight(3, 2)}))[0];
    source.AddMissileObject(Parse(Table({Guided("3")}))[0].missileDataList[0]);
    source.AddFighterObject(Parse(Table({Fighter(3)}))[0].fighterDataList[0]);
    // Taken before the copy is touched, so the checks compare with the source's full lists.
    const PatternData before = source;
    PatternData copy = source.DeepCopy();
    copy.phaseTime = 99;
    copy.missileDataList[0].trackingStatus.moveSpeed = 1;
    copy.AddMissileObject(copy.missileDataList[0]);
    copy.fighterDataList[0].enemyStatus.missileCount = 0;
    copy.straightMissileData[0].missiles[0].missileStatus.lifeTime = 1;
    copy.AddStraightMissile(STRAIGHT_DIRECTION::RIGHT_TOP, copy.missileDataList[0]);
    copy.AddStraightMissile(STRAIGHT_DIRECTION::LEFT_TOP, copy.missileDataList[0]);
    EXPECT_EQ(source.phaseTime, before.phaseTime);
    EXPECT_EQ(source.missileDataList, before.missileDataList);
    EXPECT_EQ(source.fighterDataList, before.fighterDataList);
    // The two corners added to the copy would show in the source as another row or as a longer
    // first row; this size and the comparison of the missiles below catch both.
    ASSERT_EQ(source.straightMissileData.size(), 1u);
    EXPECT_EQ(source.straightMissileData[0].missiles, before.straightMissileData[0].missiles);
}

TEST(Waves, EntriesOfOneSecondMergeIntoOneWaveAndTheListReachesTheLastSecond) {
    std::vector<PatternData> entries = Parse(Table({
        Straight(20, 1), Fighter(10), Straight(20, 1), Guided("10"), Straight(20, 1),
        R"({"Wave_Time": 900, "Object Name": "x", "Object_Type": 3, "Move Speed": 0, "Turn Speed": 0, "LimitDegree": 0})",
    }));
    std::vector<Pattern> waves = Pattern::CreateRandomPattern(entries);
    // A wave's index is its second, so a last entry at 900 needs 901 places, 0 to 900.
    ASSERT_EQ(waves.size(), 901u);
    EXPECT_FALSE(waves[11].Exists());
    // A second named in the table has a wave even if nothing is released in it, unlike second 11,
    // which no entry names.
    EXPECT_TRUE(waves[900].Exists());
    EXPECT_TRUE(waves[900].Data().Empty());
    EXPECT_EQ(waves[10].Data().missileDataList.size(), 1u);
    EXPECT_EQ(waves[10].Data().fighterDataList.size(), 1u);
    // Three entries with the same second and corner share one row of three missiles, although
    // other entries stand between them in the table.
    ASSERT_EQ(waves[20].Data().straightMissileData.size(), 1u);
    EXPECT_EQ(waves[20].Data().straightMissileData[0].direction, STRAIGHT_DIRECTION::LEFT_TOP);
    EXPECT_EQ(waves[20].Data().straightMissileData[0].missiles.size(), 3u);
    // The table's records are never changed by building a play.
    EXPECT_EQ(entries[0].straightMissileData.size(), 1u);
    // Entry 1 is the fighter of second 10. Had the guided missile of that second been merged into
    // the table's own record, it would show up here.
    EXPECT_EQ(entries[1].missileDataList.size(), 0u);
}

TEST(Waves, MergedRandomCornersAreDrawnAnewForEveryPlayAndTheFirstKeepsItsNone) {
    std::vector<PatternData> entries;
    // Eight entries of one second without a corner: the first opens the wave, the other seven are
    // merged into it.
    for (int i = 0; i < 8; ++i) entries.push_back(Parse(Table({Straight(4, 0)}))[0]);
    std::vector<std::vector<STRAIGHT_DIRECTION>> plays;
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        engine::Random::Seed(seed);
        std::vector<Pattern> waves = Pattern::CreateRandomPattern(entries);
        std::vector<STRAIGHT_DIRECTION> corners;
        std::size_t missiles = 0;
        for (const auto& row : waves[4].Data().straightMissileData) {
            corners.push_back(row.direction);
            missiles += row.missiles.size();
        }
        // The first entry's row stays NONE; corners are drawn for the entries merged after it.
        EXPECT_EQ(corners.front(), STRAIGHT_DIRECTION::NONE);
        // However the draws group the missiles into rows, the eight must all still be there.
        EXPECT_EQ(missiles, 8u);
        plays.push_back(corners);
    }
    // One differing pair is enough, since two seeds may happen to draw the same corners.
    EXPECT_TRUE(plays[0] != plays[1] || plays[1] != plays[2]);
    // The table must keep its NONE, or the next play would find a fixed corner and have nothing to
    // draw.
    for (const PatternData& e : entries) EXPECT_EQ(e.straightMissileData[0].direction, STRAIGHT_DIRECTION::NONE);
}

// Entries of one second merge in the table's order, however many there are (a sort of the seconds
// alone would leave them in an order of its library's own).
TEST(Waves, EntriesOfOneSecondMergeInTheTablesOrder) {
    std::vector<std::string> texts;
    for (int i = 1; i <= 60; ++i) {
        // The life time serves as a tag from 1 to 60 that tells otherwise equal missiles apart
        // after the merge.
        texts.push_back(With(Guided("3"), "\"Missile_Life Time\": 10", "\"Missile_Life Time\": " + std::to_string(i)));
        texts.push_back(Fighter(60 - i));  // other seconds between them, so the sort has work to do
    }
    // At i = 57 the fighter falls on second 3 too, but it goes into the fighter list and leaves
    // the missiles' order alone.
    std::vector<Pattern> waves = Pattern::CreateRandomPattern(Parse(Table(texts)));
    std::vector<float> lives;
    for (const MissileData& missile : waves[3].Data().missileDataList) lives.push_back(missile.missileStatus.lifeTime);
    std::vector<float> tableOrder;
    for (int i = 1; i <= 60; ++i) tableOrder.push_back(static_cast<float>(i));
    // Whole numbers this small are exact as floats, so plain equality is enough.
    EXPECT_EQ(lives, tableOrder);
}

// Everything a wave releases, in order, so two lists can be compared whole.
std::vector<std::string> Contents(const std::vector<Pattern>& waves) {
    std::vector<std::string> lines;
    for (std::size_t t = 0; t < waves.size(); ++t) {
        const PatternData& d = waves[t].Data();
        // Missiles and fighters enter as counts. A second with one guided missile and two rows may
        // read "2 wave m1 f0 row0x1 row3x2", with a star after a row whose drawnCorner is set.
        std::string line = std::to_string(t) + (waves[t].Exists() ? " wave" : " none") + " m" + std::to_string(d.missileDataList.size()) +
                           " f" + std::to_string(d.fighterDataList.size());
        for (const auto& row : d.straightMissileData)
            line += " row" + std::to_string(static_cast<int>(row.direction)) + "x" + std::to_string(row.missiles.size()) +
                    (row.drawnCorner ? "*" : "");
        lines.push_back(line);
    }
    return lines;
}

TEST(Waves, RefillingAnEarlierPlaysListGivesTheWavesAFreshBuildGivesForTheSameDraws) {
    std::vector<std::string> texts;
    // Second 2 gets two entries without a corner and, from the next loop, two with corner 3, so
    // drawn and given corners meet in one wave.
    for (int t : {0, 2, 2, 5}) texts.push_back(Straight(t, 0));
    for (int t : {2, 2, 3}) texts.push_back(Straight(t, 3));
    texts.push_back(Fighter(5));
    texts.push_back(Guided("2"));
    const std::vector<PatternData> entries = Parse(Table(texts));
    // This table reaches second 7 and the first one second 5, so changing over and back makes the
    // list grow from 6 to 8 places and shrink again.
    const std::vector<PatternData> other = Parse(Table({Guided("1"), Straight(1, 0), Straight(1, 0), Guided("7")}));
    std::vector<Pattern> used;
    for (std::uint32_t seed : {4u, 5u, 6u, 7u}) {
        const std::vector<PatternData>& table = seed == 6u ? other : entries;  // another table in between
        // Leaves the list with another play's contents before the seed is set; in the first round
        // it starts from an empty list.
        Pattern::FillRandomPattern(table, used);
        engine::Random::Seed(seed);
        std::vector<Pattern> fresh = Pattern::CreateRandomPattern(table);
        // The same seed again, so both builds must draw equally often and in the same order to
        // agree.
        engine::Random::Seed(seed);
        // Contents does not show the started mark, so it is set by hand here and checked
        // separately after the refill.
        used[0].SetIsStarted(true);
        Pattern::FillRandomPattern(table, used);
        EXPECT_EQ(Contents(used), Contents(fresh)) << seed;
        EXPECT_FALSE(used[0].IsStarted());
        // Second 1 has a wave in the other table and none in the first, so a time left over from
        // the earlier table would show here.
        EXPECT_EQ(used[1].Data().phaseTime, fresh[1].Data().phaseTime);
    }
}

}  // namespace
}  // namespace contrail::test
