// The end of a play: its line in the log, and the save record's 32-bit counters at their limits (the
// best score, the play count and the coins stop at the largest value instead of wrapping around).
#include <climits>

#include "data/DataManager.h"
#include "game/EndMode.h"
#include "game/PlayFieldFixture.h"
#include "game/ScoreData.h"
#include "game/StartMode.h"

namespace contrail::test {
namespace {

class EndOfPlay : public PlayFieldFixture {};

// The counters start at or just below INT_MAX, so one ordinary play pushes each of them over its
// limit. The record must come out clamped and still be readable from disk.
TEST_F(EndOfPlay, CountersAtTheirLimitStayThereAndTheRecordStillLoads) {
    SaveData full = DataManager::Instance().CurrentData();
    full.coin = INT_MAX - 2;
    full.playTime = INT_MAX;
    full.score = INT_MAX;
    ASSERT_TRUE(DataManager::Instance().WriteDataJson(full));
    errors_.clear();

    StartPlay();
    StepThroughIntro();
    StepSeconds(2.5f);
    Game().AddMissileScore(20);
    Jet().HitPlayer(nullptr);
    ASSERT_EQ(Game().CurrentGameModeName(), "EndMode");
    EXPECT_EQ(DataManager::Instance().CurrentData().playTime, INT_MAX);
    EXPECT_EQ(DataManager::Instance().CurrentData().score, INT_MAX);
    // 20 missile points and 2 whole seconds of the 2.5 make 22, and a fifth of that rounded up is
    // 5 coins.
    EXPECT_EQ(Game().CurrentScoreData().CoinData(), 5);
    // Leaving the game-over mode is what credits the coins: INT_MAX - 2 plus 5 would pass the
    // limit by 3, so the sum stops at INT_MAX.
    Game().ChangeGameMode(std::make_shared<StartMode>());
    EXPECT_EQ(DataManager::Instance().CurrentData().coin, INT_MAX);

    for (const std::string& line : errors_) EXPECT_EQ(line.find("save"), std::string::npos) << line;  // every write went through

    // The copy is taken before the singletons go, so the comparison sets the old values against a
    // manager created afresh.
    SaveData saved = DataManager::Instance().CurrentData();
    Singletons::ReleaseAll();
    EXPECT_EQ(DataManager::Instance().CurrentData(), saved) << "the record on disk loads as it was saved";
}

TEST_F(EndOfPlay, TheLastFinishedPlaysScoreStaysWhileTheNextPlayRuns) {
    StartPlay();
    StepThroughIntro();
    StepSeconds(3.5f);
    Game().AddMissileScore(40);
    Jet().HitPlayer(nullptr);
    ASSERT_EQ(Game().CurrentGameModeName(), "EndMode");
    // 40 missile points plus the 3 whole seconds of 3.5; the fraction is dropped.
    const int finished = ScoreData::ScoreCalculation(Game().CurrentScoreData());
    EXPECT_EQ(finished, 43);
    EXPECT_EQ(Game().LastFinishedScore(), finished);
    EXPECT_NE(LogIndex("Play over after 3.50 s, score 43"), -1) << "one log line tells the play's clock and its total";

    Game().ChangeGameMode(std::make_shared<StartMode>());
    StartPlay();
    Game().AddMissileScore(500);
    StepSeconds(1.0f);
    EXPECT_EQ(Game().CurrentGameModeName(), "GameNormalMode");
    EXPECT_EQ(Game().LastFinishedScore(), finished) << "a play still running has no score of its own yet";
}

// This suite needs no scene, and GoogleTest does not let TEST and TEST_F share one suite name,
// hence a name apart from the fixture's.
TEST(EndOfPlayRules, APlaysTotalNeverWrapsAround) {
    ScoreData huge = ScoreData::AddTimeScore(ScoreData(), 1e12f);
    EXPECT_EQ(ScoreData::ScoreCalculation(huge), INT_MAX);
    ScoreData many = ScoreData::AddMissileScore(ScoreData::AddCoinScore(ScoreData(), INT_MAX), 10);
    EXPECT_EQ(ScoreData::ScoreCalculation(many), INT_MAX);
    // Rounding up as (total + 4) / 5 in int arithmetic would overflow at INT_MAX, so a positive
    // result is the thing to check.
    EXPECT_GT(ScoreData::CoinCalculation(many), 0);
}

}  // namespace
}  // namespace contrail::test
