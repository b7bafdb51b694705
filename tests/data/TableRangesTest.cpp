// Values no play can use, in the fighter catalog, the shop catalog and the wave table: each is refused
// with one message naming the file, the entry and the key, and the ends of every range are taken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataError.h"
#include "data/JsonDataParser.h"

namespace {

using namespace contrail;

// Feeds small JSON tables to the three parsers of JsonDataParser and compares what comes back with
// an exact message. A case starts from a good entry, With swaps one value in its text, and One or
// a hand-built array wraps it as a table. Parse picks the parser by TABLE, and FileOf gives the
// name that both the parser and the expected message use. The parameterized test wants a DataError
// for its case, while the last test puts the ends of the ranges through the same helpers and wants
// no error. Wave tables also go through CheckGamePatternData, which returns its problems as a list
// instead of throwing.
enum class TABLE { FIGHTERS, GOODS, WAVES };

// The parsers get this name as an argument beside the text, so it serves only to label messages;
// no file of that name is opened here.
const char* FileOf(TABLE table) {
    switch (table) {
        case TABLE::FIGHTERS: return "PlayerData.json";
        case TABLE::GOODS: return "ShopData.json";
        case TABLE::WAVES: return "Waves.json";
    }
    // Reached by none of the three enumerators; it gives the function a value on the path after
    // the switch.
    return "";
}

// One good entry of each kind, as a table writes it; a case replaces one of its values.
const std::string kFighter =
    R"({"ID": 0, "Plane": "Fighter0", "Price": 0, "Payment option": 1, "Speed": 3.5, "Turn": 2.0, "Fever_Speed": 4.0, "Fever_Turn": 0.5})";
// The raw string needs its x delimiter: the price ends in a bracket followed by a quote, which
// would close a plain raw literal in the middle of the entry.
const std::string kGood = R"x({"Type": 2, "Name": "Coin1600", "Price": "40(2)", "Count": 1600})x";
// A missile entry, Object_Type 1. Its life may be a fraction of a second, as the 10.5 here.
const std::string kGuided = R"({"Wave_Time": 61, "Object Name": "Guided_Missile", "Object_Type": 1, "Move Speed": 5.43,
                                "Turn Speed": 0.8, "LimitDegree": 45, "Missile_Life Time": 10.5, "Type": 1})";
// An enemy fighter entry, Object_Type 2. It uses the same "Missile_Life Time" key as a missile,
// but the messages below hold it to whole seconds from 1, so the two kinds need separate cases.
const std::string kEnemy = R"({"Wave_Time": 90, "Object Name": "Enemy_Fighter", "Object_Type": 2, "Move Speed": 4.0,
                               "Turn Speed": 1.6, "LimitDegree": 50, "Fire_Delay": 1.6, "Fire_Missile": 2,
                               "Fire_Missile_Move Speed": 6.5, "Fire_Missile_Turn Speed": 1.2, "Type": 1, "Missile_Life Time": 20})";

// The entry with the value of `key` replaced by `value` (the JSON text of the new value).
std::string With(const std::string& entry, const std::string& key, const std::string& value) {
    std::string text = entry;
    // The opening quote is part of the search, so "Speed" does not match inside "Fever_Speed", nor
    // "Move Speed" inside "Fire_Missile_Move Speed". The single space after the colon is needed
    // too: an entry written without it would not be found.
    std::size_t at = text.find("\"" + key + "\": ");
    EXPECT_NE(at, std::string::npos) << key;
    // A mistyped key has already failed the test above; returning here keeps npos out of the
    // arithmetic below.
    if (at == std::string::npos) return text;
    // The 4 counts the two quotes, the colon and the space. For "Speed" that is 5 + 4 = 9
    // characters from the opening quote to the first character of the value.
    std::size_t start = at + key.size() + 4;
    // The old value runs to the next comma or closing brace, so the good entries must not hold
    // either inside a value. The new value may: "3.5, "Speed": 4" is how the cases below write a
    // key twice.
    std::size_t end = text.find_first_of(",}", start);
    return text.replace(start, end - start, value);
}

// The table of one entry.
std::string One(const std::string& entry) { return "[" + entry + "]"; }

// The parsed result is dropped, since the tests care only whether an exception comes out.
void Parse(TABLE table, const std::string& text) {
    switch (table) {
        case TABLE::FIGHTERS: JsonDataParser::ParsePlayerData(text, FileOf(table)); break;
        case TABLE::GOODS: JsonDataParser::ParseShopData(text, FileOf(table)); break;
        case TABLE::WAVES: JsonDataParser::ParseGamePatternData(text, FileOf(table)); break;
    }
}

struct Impossible {
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    TABLE table;
    std::string text;
    std::string message;  // after "<file>: "
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Impossible.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const Impossible& c, std::ostream* out) { *out << c.name; }

class ImpossibleValue : public ::testing::TestWithParam<Impossible> {};

// Only DataError is caught: an exception of another type leaves the body, and GoogleTest reports
// it as a failure.
TEST_P(ImpossibleValue, IsRefusedNamingTheFileTheEntryAndTheKey) {
    const Impossible& c = GetParam();
    const std::string expected = std::string(FileOf(c.table)) + ": " + c.message;
    try {
        Parse(c.table, c.text);
        // Marks the failure without leaving the test, so a wave table still gets its second check
        // below.
        ADD_FAILURE() << "read without a word";
    } catch (const DataError& e) {
        EXPECT_EQ(e.what(), expected);
    }
    // The data check lists the same problem, and only that one.
    if (c.table == TABLE::WAVES) {
        // Comparing whole vectors checks the count as well as the text: an empty list or a second
        // problem fails.
        EXPECT_EQ(JsonDataParser::CheckGamePatternData(c.text, FileOf(c.table)), std::vector<std::string>{expected});
    }
}

// Zero is inside this range, unlike a catalog fighter's "Speed", which must be above 0. So the
// wave cases go below it with -1, not with 0.
const std::string kSpeed = "is not a speed figure (0 to 100)";
const std::string kGain = "is not a homing gain (0 to 50)";

// Messages show the number as it was read, not as it was written: 3e38 comes back as 3e+38, and a
// quoted "0" as 0. Both 3e38 and 2147483647 still fit a float and a 32-bit integer, so it is the
// range that must refuse them, not an overflow. Entries count from 0: where a good entry stands
// first, the bad one is reported as 1, which shows that the index is not fixed.
INSTANTIATE_TEST_SUITE_P(
    Table, ImpossibleValue,
    ::testing::Values(
        // The fighter catalog.
        Impossible{"FighterSpeedNegative", TABLE::FIGHTERS, One(With(kFighter, "Speed", "-3.5")),
                   "element 0, key \"Speed\": -3.5 is not a speed figure (above 0, at most 100)"},
        Impossible{"FighterSpeedZero", TABLE::FIGHTERS, One(With(kFighter, "Speed", "\"0\"")),
                   "element 0, key \"Speed\": 0 is not a speed figure (above 0, at most 100)"},
        Impossible{"FighterSpeed3e38", TABLE::FIGHTERS, One(With(kFighter, "Speed", "3e38")),
                   "element 0, key \"Speed\": 3e+38 is not a speed figure (above 0, at most 100)"},
        Impossible{"FighterTurnNegative", TABLE::FIGHTERS, "[" + kFighter + "," + With(With(kFighter, "ID", "1"), "Turn", "-2") + "]",
                   "element 1, key \"Turn\": -2 is not a turn figure (above 0, at most 20)"},
        Impossible{"FeverSpeedNegative", TABLE::FIGHTERS, One(With(kFighter, "Fever_Speed", "-0.5")),
                   "element 0, key \"Fever_Speed\": -0.5 is not a speed bonus (0 to 100)"},
        Impossible{"FeverTurn3e38", TABLE::FIGHTERS, One(With(kFighter, "Fever_Turn", "3e38")),
                   "element 0, key \"Fever_Turn\": 3e+38 is not a turn bonus (0 to 20)"},
        Impossible{"UnlockPriceBeyondABillion", TABLE::FIGHTERS, One(With(kFighter, "Price", "2147483647")),
                   "element 0, key \"Price\": 2147483647 is not an unlock price (0 to 1000000000)"},
        Impossible{"PlaneNotAName", TABLE::FIGHTERS, One(With(kFighter, "Plane", "7")),
                   "element 0, key \"Plane\": expected a name in quotes, not 7"},
        Impossible{"FighterKeyRepeated", TABLE::FIGHTERS, One(With(kFighter, "Speed", "3.5, \"Speed\": 4")),
                   "element 0, key \"Speed\": the key is repeated"},
        // The shop catalog.
        Impossible{"CountZero", TABLE::GOODS, One(With(kGood, "Count", "0")),
                   "element 0, key \"Count\": 0 is not a number of units (1 to 1000000000)"},
        Impossible{"CountOfInt32Max", TABLE::GOODS, One(With(kGood, "Count", "2147483647")),
                   "element 0, key \"Count\": 2147483647 is not a number of units (1 to 1000000000)"},
        Impossible{"Price3e38", TABLE::GOODS, One(With(kGood, "Price", "\"3e38(2)\"")),
                   "element 0, key \"Price\": 3e+38 is not a price (0 to 1000000000)"},
        Impossible{"NameNotAName", TABLE::GOODS, One(With(kGood, "Name", "null")),
                   "element 0, key \"Name\": expected a name in quotes, not null"},
        Impossible{"GoodKeyRepeated", TABLE::GOODS, "[" + kGood + "," + With(kGood, "Count", "1600, \"Count\": 5") + "]",
                   "element 1, key \"Count\": the key is repeated"},
        // The wave table: every entry's flight figures.
        Impossible{"MoveSpeedNegative", TABLE::WAVES, One(With(kGuided, "Move Speed", "-1")),
                   "entry 0, key \"Move Speed\": -1 " + kSpeed},
        Impossible{"MoveSpeed3e38", TABLE::WAVES, One(With(kGuided, "Move Speed", "\"3e38\"")),
                   "entry 0, key \"Move Speed\": 3e+38 " + kSpeed},
        Impossible{"TurnSpeedNegative", TABLE::WAVES, One(With(kGuided, "Turn Speed", "-0.5")),
                   "entry 0, key \"Turn Speed\": -0.5 " + kGain},
        Impossible{"TurnSpeedPastOneStep", TABLE::WAVES, One(With(kGuided, "Turn Speed", "50.5")),
                   "entry 0, key \"Turn Speed\": 50.5 " + kGain},
        Impossible{"LimitDegreeNegative", TABLE::WAVES, One(With(kGuided, "LimitDegree", "-10")),
                   "entry 0, key \"LimitDegree\": -10 is not an angle in degrees (0 to 180)"},
        Impossible{"LimitDegree3e38", TABLE::WAVES, One(With(kGuided, "LimitDegree", "3e38")),
                   "entry 0, key \"LimitDegree\": 3e+38 is not an angle in degrees (0 to 180)"},
        Impossible{"WaveTimePastTenHours", TABLE::WAVES, One(With(kGuided, "Wave_Time", "36001")),
                   "entry 0, key \"Wave_Time\": 36001 is not a second of play (0 to 36000)"},
        Impossible{"ObjectNameNotAName", TABLE::WAVES, One(With(kGuided, "Object Name", "42")),
                   "entry 0, key \"Object Name\": expected a name in quotes, not 42"},
        Impossible{"WaveKeyRepeated", TABLE::WAVES, "[" + kGuided + "," + With(kGuided, "Move Speed", "5, \"Move Speed\": 6") + "]",
                   "entry 1, key \"Move Speed\": the key is repeated"},
        // A missile's life.
        Impossible{"MissileLifeTimeZero", TABLE::WAVES, One(With(kGuided, "Missile_Life Time", "0")),
                   "entry 0, key \"Missile_Life Time\": 0 is not a lifetime in seconds (above 0, at most 3600)"},
        Impossible{"MissileLifeTime3e38", TABLE::WAVES, One(With(kGuided, "Missile_Life Time", "3e38")),
                   "entry 0, key \"Missile_Life Time\": 3e+38 is not a lifetime in seconds (above 0, at most 3600)"},
        // An enemy fighter's shots and life.
        Impossible{"FireDelayZero", TABLE::WAVES, One(With(kEnemy, "Fire_Delay", "0")),
                   "entry 0, key \"Fire_Delay\": 0 is not a fire delay in seconds (0.1 to 3600)"},
        Impossible{"FireDelayNegative", TABLE::WAVES, One(With(kEnemy, "Fire_Delay", "-1.5")),
                   "entry 0, key \"Fire_Delay\": -1.5 is not a fire delay in seconds (0.1 to 3600)"},
        Impossible{"FireMissileNegative", TABLE::WAVES, One(With(kEnemy, "Fire_Missile", "-1")),
                   "entry 0, key \"Fire_Missile\": -1 is not a number of shots (0 to 1000)"},
        Impossible{"FireMissileOfInt32Max", TABLE::WAVES, One(With(kEnemy, "Fire_Missile", "2147483647")),
                   "entry 0, key \"Fire_Missile\": 2147483647 is not a number of shots (0 to 1000)"},
        Impossible{"ShotSpeed3e38", TABLE::WAVES, One(With(kEnemy, "Fire_Missile_Move Speed", "3e38")),
                   "entry 0, key \"Fire_Missile_Move Speed\": 3e+38 " + kSpeed},
        Impossible{"ShotGainNegative", TABLE::WAVES, One(With(kEnemy, "Fire_Missile_Turn Speed", "-1")),
                   "entry 0, key \"Fire_Missile_Turn Speed\": -1 " + kGain},
        Impossible{"FighterLifeTimeZero", TABLE::WAVES, One(With(kEnemy, "Missile_Life Time", "0")),
                   "entry 0, key \"Missile_Life Time\": 0 is not a lifetime in whole seconds (1 to 3600)"}),
    [](const ::testing::TestParamInfo<Impossible>& info) { return std::string(info.param.name); });

TEST(TableRanges, TheEndsOfEveryRangeAreTaken) {
    // Where a range includes its ends, the entries use the ends themselves, such as 0 and 180
    // degrees. Where it starts above 0, a small value stands in for the lower end: 0.001 for a
    // fighter's speed and turn, 0.01 for a missile's life. One entry carries several ends at once,
    // since none of them should be refused. The wave times run 0, 36000, 90, 90, so the table is
    // also expected to pass out of time order.
    const std::pair<TABLE, std::string> tables[] = {
        {TABLE::FIGHTERS, "[" + With(With(With(With(With(kFighter, "Speed", "100"), "Turn", "20"), "Fever_Speed", "0"), "Fever_Turn", "20"),
                                     "Price", "1000000000") +
                              "," + With(With(With(With(kFighter, "ID", "1"), "Speed", "0.001"), "Turn", "0.001"), "Fever_Speed", "100") + "]"},
        {TABLE::GOODS, "[" + With(With(kGood, "Count", "1"), "Price", "\"0(1)\"") + "," +
                           With(With(kGood, "Count", "1000000000"), "Price", "\"1000000000(2)\"") + "]"},
        {TABLE::WAVES,
         "[" + With(With(With(With(With(kGuided, "Move Speed", "0"), "Turn Speed", "0"), "LimitDegree", "0"), "Missile_Life Time", "0.01"),
                    "Wave_Time", "0") +
             "," +
             With(With(With(With(With(kGuided, "Move Speed", "100"), "Turn Speed", "50"), "LimitDegree", "180"), "Missile_Life Time", "3600"),
                  "Wave_Time", "36000") +
             "," + With(With(With(kEnemy, "Fire_Delay", "0.1"), "Fire_Missile", "0"), "Missile_Life Time", "1") + "," +
             With(With(With(kEnemy, "Fire_Delay", "3600"), "Fire_Missile", "1000"), "Missile_Life Time", "3600") + "]"},
    };
    for (const auto& [table, text] : tables) {
        // A refusal here is recorded and the loop goes on, so one bad table does not hide the
        // next.
        EXPECT_NO_THROW(Parse(table, text)) << FileOf(table);
        if (table == TABLE::WAVES) {
            // The listing check must agree with the parser: no problem thrown, none listed.
            EXPECT_TRUE(JsonDataParser::CheckGamePatternData(text, FileOf(table)).empty());
        }
    }
}

}  // namespace
