// The wave table through the real loop: waves released at their second by the play, corner rows,
// five minutes of the shipped table second by second and the passes after its end, and a broken
// table stopping the program with a message naming the entry and the key.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>

#include "boot/LaunchOptions.h"
#include "data/CheckData.h"
#include "data/JsonDataParser.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Resources.h"
#include "flight/SpawnStraight.h"
#include "game/Pattern.h"
#include "game/PlayFieldFixture.h"

namespace contrail::test {
namespace {

namespace fs = std::filesystem;
using STRAIGHT_DIRECTION = MissileStatus::STRAIGHT_DIRECTION;

// What one second released: guided missiles (their speed figures), launchers, fighters.
struct Released {
    // The speeds are the only trace of which missile came, as the pools keep no link to a table
    // entry.
    std::vector<float> guided;
    int straight = 0;
    int fighters = 0;
    // Vectors compare element by element in order, so both sides must have their speeds sorted
    // before this is used.
    bool operator==(const Released&) const = default;
};

class WaveTable : public PlayFieldFixture {
protected:
    // The table is held statically and would outlive the test, so it is dropped here; otherwise
    // the next test could play with this one's text.
    void TearDown() override {
        Pattern::ForgetPatternDatas();
        PlayFieldFixture::TearDown();
    }
    // Call this before StartPlay, so that the play is laid out from the given text.
    void UseTable(const std::string& text) { Pattern::SetPatternDatas(JsonDataParser::ParseGamePatternData(text, "Test.json")); }
    // The cast is unchecked and holds only while the current mode is a GameNormalMode, so a test
    // must not use it once the play has ended.
    GameNormalMode& Mode() { return static_cast<GameNormalMode&>(*Game().CurrentGameMode()); }
    engine::Vector2 Camera() { return Game().MainCamera()->transform().position().XY(); }
    // Stops on the first frame whose clock is at or past the second, so it can overshoot by up to
    // a frame. It does nothing if that time has passed already, and would not return if the clock
    // stood still.
    void StepUntilPlayTime(float seconds) {
        while (Mode().Time() < seconds) Step();
    }

    // Objects handed out since the last call, added to `into`.
    void CountNew(Released& into) {
        // Missiles without an object name and those that are not guided are passed over, so only
        // named guided ones count as released by the table. Straight rows are counted by their
        // launchers instead.
        for (EnemyMissile* m : Active<EnemyMissile>("MissilePool"))
            if (Fresh(m) && m->GetMissileStatus().missileKind == MISSILE_KIND::Guided && !m->GetMissileStatus().objectName.empty())
                into.guided.push_back(m->GetTrackingStatus().moveSpeed);
        for (SpawnStraight* s : Active<SpawnStraight>("SpawnStraight")) into.straight += Fresh(s);
        for (EnemyFighter* f : Active<EnemyFighter>("EnemyFighterPool")) into.fighters += Fresh(f);
    }
    // Pools reuse their copies, so a pointer alone cannot tell a new object from an old one. A
    // copy first met with hand-out count 4 is fresh, at 4 again it is not, and at 5 it is fresh
    // once more. Two hand-outs between calls would count once, so the long test calls this every
    // frame.
    bool Fresh(BaseObject* object) {
        auto [it, added] = seen.try_emplace(object, object->handOuts);
        if (added) return true;
        if (it->second == object->handOuts) return false;
        it->second = object->handOuts;
        return true;
    }
    std::unordered_map<const BaseObject*, std::uint32_t> seen;  // hand-out count last seen per copy
};

// Puts the keys shared by all entries before the body, which must be a bare list of pairs with no
// comma at either end. The time is not checked, so a test can write a bad one such as -2.
std::string Entry(int time, const std::string& body) {
    return R"({"Wave_Time": )" + std::to_string(time) + R"(, "Object Name": "Test", "Move Speed": 5, "Turn Speed": 0.7,
               "LimitDegree": 45, )" + body + "}";
}
const std::string kGuided = R"("Object_Type": 1, "Missile_Life Time": 10, "Type": 1)";
// A fighter needs its fire keys and a missile life time; the broken-table test leaves them out to
// have them reported.
const std::string kFighter = R"("Object_Type": 2, "Fire_Delay": 1.5, "Fire_Missile": 0, "Fire_Missile_Move Speed": 6,
                                "Fire_Missile_Turn Speed": 1, "Type": 1, "Missile_Life Time": 20)";
// The row test reads this direction as the corner at x = -0.8 and the top of the spawn range.
const std::string kStraightLeftTop = R"("Object_Type": 1, "Missile_Life Time": 7, "Type": 2, "Straight_Direction": 1)";

TEST_F(WaveTable, AGuidedMissileAndAFighterOfOneSecondComeInOneFrameMissileFirst) {
    // The fighter stands first in the text, yet the missile must come first, so the release order
    // does not follow the table's order.
    UseTable(std::string("[").append(Entry(10, kFighter)).append(",").append(Entry(10, kGuided)).append("]"));
    StartPlay();
    // At sixty frames a second the clock goes from about 9.983 to about 10, so this stops at the
    // edge of second 10. Nothing is out yet, because a wave is released by the step that begins
    // with the clock on its second.
    StepUntilPlayTime(9.99f);
    // The missiles are counted beforehand and compared as a difference, so others already flying
    // do not matter.
    std::size_t missiles = Active<EnemyMissile>("MissilePool").size();
    ASSERT_TRUE(Active<EnemyFighter>("EnemyFighterPool").empty());
    while (Mode().Time() < 10.0f) Step();
    Step();  // the frame whose clock stands at 10 releases the wave
    ASSERT_EQ(Active<EnemyMissile>("MissilePool").size(), missiles + 1);
    ASSERT_EQ(Active<EnemyFighter>("EnemyFighterPool").size(), 1u);
    EXPECT_TRUE(Mode().PhasePattern()[10].IsStarted());

    // The order of the draws tells the order of the calls: the missile draws its side, its place and
    // its aim, then the fighter its place.
    Pattern wave = Pattern::CreateRandomPattern(Pattern::PatternDatas())[10];
    // The same seed is set twice: once for the release itself and once to replay its draws by
    // hand. No frame runs in between, so the camera and the new objects are still where the
    // release left them.
    engine::Random::Seed(77);
    wave.Init();
    engine::Vector2 camera = Camera();
    engine::Random::Seed(77);
    // This draw and the one for the aim are thrown away. They only move the generator on, so that
    // the next value is the one the release used; leaving one out would shift all that follow.
    engine::Random::Range(0, 2);
    float missileX = engine::Random::Range(-0.8f, 0.8f);
    engine::Random::Range(-0.3f, 0.31f);
    float fighterX = engine::Random::Range(-0.8f, 0.8f);
    EXPECT_NEAR(Active<EnemyMissile>("MissilePool").back()->transform().position().x - camera.x, missileX, 1e-4f);
    EXPECT_NEAR(Active<EnemyFighter>("EnemyFighterPool").back()->transform().position().x - camera.x, fighterX, 1e-4f);
}

TEST_F(WaveTable, AnEntryOfAnotherTypeAtSecond900GivesAPlayOf901SlotsAndReleasesNothingThere) {
    UseTable(std::string("[").append(Entry(2, kGuided)).append(",").append(Entry(900, R"("Object_Type": 3)")).append("]"));
    StartPlay();
    // The slots are indexed by second and run from 0 to the last one named, so a last entry at 900
    // gives 901.
    ASSERT_EQ(Mode().PhasePattern().size(), 901u);
    EXPECT_TRUE(Mode().PhasePattern()[900].Exists());
    // The slot exists because an entry names that second, but a type that is neither missile nor
    // fighter leaves no enemies in it. A second with no entry, such as 899, does not exist at all.
    EXPECT_TRUE(Mode().PhasePattern()[900].Data().Empty());
    EXPECT_FALSE(Mode().PhasePattern()[899].Exists());
}

TEST_F(WaveTable, ThreeStraightEntriesOfOneCornerMakeOneRowThere) {
    // Three separate entries share one second and one corner; they must be merged into one row and
    // not stacked on the same spot.
    UseTable(std::string("[").append(Entry(20, kStraightLeftTop)).append(",").append(Entry(20, kStraightLeftTop)).append(",").append(Entry(20, kStraightLeftTop)).append("]"));
    StartPlay();
    StepUntilPlayTime(20.0f);
    ASSERT_TRUE(Active<SpawnStraight>("SpawnStraight").empty());
    Step();  // the frame whose clock stands at 20
    const std::vector<SpawnStraight*>& launchers = Active<SpawnStraight>("SpawnStraight");
    ASSERT_EQ(launchers.size(), 3u);
    engine::Vector2 camera = Camera();
    for (std::size_t i = 0; i < 3; ++i) {
        engine::Vector2 offset = launchers[i]->transform().position().XY() - camera;
        // The launchers stand 0.2 apart along the row: -0.8, -0.6 and -0.4 from the camera.
        EXPECT_NEAR(offset.x, -0.8f + 0.2f * static_cast<float>(i), 0.02f) << i;  // the camera follows the jet
        EXPECT_NEAR(offset.y, Game().SpawnSpaceRange().y, 0.02f) << i;
        EXPECT_EQ(launchers[i]->DirVector(), launchers[0]->DirVector());
    }
}

TEST_F(WaveTable, FiveMinutesOfTheShippedTableReleaseWhatItSaysThenItsLastHalfMinuteAgain) {
    const std::vector<PatternData>& table = Pattern::PatternDatas();
    int n = 0;
    // Finds the number of slots from the latest second in the table: a last entry at second 329
    // would give 330.
    for (const PatternData& e : table) n = std::max(n, e.phaseTime + 1);
    ASSERT_GE(n, 300 + 1);
    std::vector<Released> expected(static_cast<std::size_t>(n));
    for (const PatternData& e : table) {
        // Entries of the same second add up in one record, as the play releases them together.
        Released& r = expected[static_cast<std::size_t>(e.phaseTime)];
        for (const MissileData& m : e.missileDataList) r.guided.push_back(m.trackingStatus.moveSpeed);
        for (const auto& row : e.straightMissileData) r.straight += static_cast<int>(row.missiles.size());
        r.fighters += static_cast<int>(e.fighterDataList.size());
    }
    for (Released& r : expected) std::sort(r.guided.begin(), r.guided.end());

    engine::Random::Seed(2020);
    StartPlay();
    Jet().gameObject().GetComponent<engine::SphereCollider>()->SetEnabled(false);  // nothing can end the play
    std::map<std::pair<int, int>, Released> released;  // by (pass, second of the table)
    // If the table had 330 slots and a pass took 30 seconds, the end would be 330 + 60 + 5 = 395,
    // five seconds into the third pass.
    const float end = static_cast<float>(n) + 2.0f * GameNormalMode::kPassSeconds + 5.0f;  // into a third pass
    int frames = 0;
    while (Mode().Time() < end) {
        // The second is read before the step, because a frame releases what belongs to the clock
        // it starts with.
        int second = static_cast<int>(Mode().Time());
        Step();
        ++frames;
        // The pass is read after the step, since the step itself may begin a new one. With 330
        // slots and passes of 30 seconds, second 330 turns the pass to 1 and maps to entry 330 -
        // 30 = 300; the old pass would give 330, which is outside the table.
        int pass = Mode().PhaseCount();
        Released fresh;
        CountNew(fresh);
        if (fresh == Released{}) continue;
        ASSERT_EQ(Game().CurrentGameModeName(), "GameNormalMode");
        std::sort(fresh.guided.begin(), fresh.guided.end());
        int k = second - GameNormalMode::kPassSeconds * pass;
        ASSERT_TRUE(k >= 0 && k < n) << "second " << second << " reached entry " << k;
        if (pass > 0) {
            ASSERT_GE(k, n - GameNormalMode::kPassSeconds) << "a pass replays only the last half minute";
        }
        // Releases are gathered over every frame of a second, so a wave released twice shows up as
        // too many objects.
        Released& r = released[{pass, k}];
        r.guided.insert(r.guided.end(), fresh.guided.begin(), fresh.guided.end());
        r.straight += fresh.straight;
        r.fighters += fresh.fighters;
    }
    EXPECT_EQ(Mode().PhaseCount(), 3);
    // About sixty frames for each second shows that no second was skipped by long frames; one
    // frame less is allowed for rounding.
    EXPECT_GE(frames, static_cast<int>(end * 60.0f) - 1);
    for (int t = 0; t < 300; ++t) {
        // A second with no record released nothing, and must then match an empty expectation, so
        // the quiet seconds are checked too.
        auto it = released.find({0, t});
        Released got = it == released.end() ? Released{} : it->second;
        std::sort(got.guided.begin(), got.guided.end());
        ASSERT_EQ(got.guided, expected[static_cast<std::size_t>(t)].guided) << "guided missiles at second " << t;
        ASSERT_EQ(got.straight, expected[static_cast<std::size_t>(t)].straight) << "launchers at second " << t;
        ASSERT_EQ(got.fighters, expected[static_cast<std::size_t>(t)].fighters) << "fighters at second " << t;
    }
    // Only the first two passes are complete. The third is cut off by the end of the loop, so its
    // releases are checked for their range but not compared.
    for (int pass = 1; pass <= 2; ++pass)
        for (int t = n - GameNormalMode::kPassSeconds; t < n; ++t) {
            auto it = released.find({pass, t});
            Released got = it == released.end() ? Released{} : it->second;
            std::sort(got.guided.begin(), got.guided.end());
            ASSERT_EQ(got, expected[static_cast<std::size_t>(t)]) << "pass " << pass << ", second " << t;
        }
}

// A copy of the shipped assets whose wave table is the given text.
class BrokenTable : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "contrail-waves-XXXXXX").string();
        // mkdtemp writes the final name over the X's in the string itself, so root can be set only
        // after it returns.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        fs::create_directories(root / "assets" / "Data");
        for (const fs::directory_entry& entry : fs::directory_iterator(CONTRAIL_ASSETS))
            if (entry.path().filename() != "Data") {
            // Everything but the data folder is only linked. The data files are real copies,
            // because writing a table through a link would change the shipped one.
            fs::create_directory_symlink(entry.path(), root / "assets" / entry.path().filename());
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(CONTRAIL_ASSETS) / "Data"))
            fs::copy_file(entry.path(), root / "assets" / "Data" / entry.path().filename());
    }
    void TearDown() override {
        // With an error code, a failed clean-up does not throw. remove_all takes away the links
        // themselves and leaves the assets they point to.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void WriteTable(const std::string& text) {
        // The temporary stream is closed at the end of the statement, so the whole text is on disk
        // before the program is started.
        std::ofstream(root / "assets" / "Data" / "EnemyData_v0.5_2020-02-12.json", std::ios::trunc) << text;
    }
    fs::path root;
};

TEST_F(BrokenTable, StopsTheGameWithTheEntryAndTheKeyAndTheCheckListsEveryProblem) {
    // Goes from the running test program up to the root of the build tree: /b/tests/game/prog
    // leads to /b/src/contrail. The path depends on that layout.
    std::string program = fs::canonical("/proc/self/exe").parent_path().parent_path().parent_path() / "src" / "contrail";
    // The dummy drivers let the program run without a screen or sound, and the quotes keep paths
    // with spaces whole.
    std::string run = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + program + "' --headless --frames 30 --assets '" +
                      (root / "assets").string() + "' --data-dir '" + (root / "data").string() + "' >/dev/null 2>'" +
                      (root / "err").string() + "'";
    // The first run shows that the copied assets work before the table is broken, and it writes
    // the save the later comparison needs.
    ASSERT_EQ(std::system(run.c_str()), 0) << "a run with the shipped table";
    const fs::path save = root / "data" / "Data" / "SaveData.json";
    auto bytes = [](const fs::path& file) {
        std::stringstream text;
        text << std::ifstream(file).rdbuf();
        return text.str();
    };
    const std::string saved = bytes(save);
    // An empty text would make the later comparison pass even if no save had ever been written.
    ASSERT_FALSE(saved.empty());

    // Entries are numbered from 0: entry 0 is good, entry 1 has a second below zero, and entry 2
    // is a fighter without its other keys.
    WriteTable(std::string("[").append(Entry(3, kGuided)).append(",").append(Entry(-2, kGuided)).append(",").append(Entry(5, R"("Object_Type": 2, "Type": 1)")).append("]"));
    int status = std::system(run.c_str());
    // std::system returns a wait status and not the exit code, so the macros have to take it
    // apart.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(bytes(save), saved) << "the save is not touched";
    std::stringstream err;
    err << std::ifstream(root / "err").rdbuf();
    EXPECT_NE(err.str().find("EnemyData_v0.5_2020-02-12.json: entry 1, key \"Wave_Time\": -2 is not a second of play"), std::string::npos)
        << err.str();

    // The check run prints to standard output. It must go on after entry 1 and name the missing
    // keys of entry 2 too, where the game stops with an error.
    std::string check = "'" + program + "' --check-data --assets '" + (root / "assets").string() + "' --data-dir '" +
                        (root / "data").string() + "' >'" + (root / "out").string() + "'";
    status = std::system(check.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::stringstream out;
    out << std::ifstream(root / "out").rdbuf();
    for (const char* line : {"entry 1, key \"Wave_Time\": -2", "entry 2, key \"Fire_Delay\": missing",
                             "entry 2, key \"Missile_Life Time\": missing"})
        EXPECT_NE(out.str().find(line), std::string::npos) << line << "\n" << out.str();
}

}  // namespace
}  // namespace contrail::test
