// The score record's rules, and its "+N" pop-up through the real loop.
#include "engine/scene/GameObject.h"
#include "engine/widgets/Label.h"
#include "game/EndMode.h"
#include "game/PlayFieldFixture.h"
#include "game/ScoreData.h"

namespace contrail::test {
namespace {

ScoreData Record(int missile, float time, int coin) {
    ScoreData s;
    s = ScoreData::AddTimeScore(s, time);
    // Outside the in-game scene there is no pool, so no pop-up either.
    s = ScoreData::AddMissileScore(s, missile);
    return ScoreData::AddCoinScore(s, coin);
}

TEST(ScoreRules, TotalTruncatesTheSecondsAndThePayoutRoundsUpAFifth) {
    EXPECT_EQ(ScoreData::ScoreCalculation(Record(120, 61.9f, 100)), 281);
    EXPECT_EQ(ScoreData::ScoreCalculation(Record(0, 59.99f, 0)), 59);
    const std::pair<int, int> payouts[] = {{0, 0}, {1, 1}, {5, 1}, {6, 2}, {281, 57}};
    for (auto [total, coins] : payouts) EXPECT_EQ(ScoreData::CoinCalculation(Record(total, 0, 0)), coins) << total;
    ScoreData paid = ScoreData::AddCoinData(ScoreData(), 57);
    EXPECT_EQ(ScoreData::AddCoinData(paid, paid.CoinData()).CoinData(), 114);  // the rewarded video doubles it
}

class ScorePopUps : public PlayFieldFixture {};

TEST_F(ScorePopUps, EachGainShowsItsAmountForOneSecondAndTheGameOverShowsNone) {
    StartPlay();
    ObjectPool& pool = Pool("ScorePlus");
    for (int i = 0; i < 3; ++i) Game().SetCurrentScoreData(ScoreData::AddCoinScore(Game().CurrentScoreData(), 100));
    EXPECT_EQ(Game().CurrentScoreData().CoinScore(), 300);
    EXPECT_EQ(pool.activeCount(), 3u);
    engine::GameObject* shown = pool.parentObject()->children().back();
    EXPECT_EQ(shown->FindChild("Label")->GetComponent<engine::Label>()->text(), "+100");
    StepSeconds(0.9f);
    EXPECT_EQ(pool.activeCount(), 3u);
    StepSeconds(0.2f);
    EXPECT_EQ(pool.activeCount(), 0u);

    for (int i = 0; i < 11; ++i) Game().AddMissileScore(10);  // more than the pool holds
    EXPECT_GE(pool.capacity(), 11);
    Step();
    Game().ChangeGameMode(std::make_shared<EndMode>());
    std::size_t before = pool.activeCount();
    Game().AddMissileScore(30);
    EXPECT_EQ(pool.activeCount(), before);
    EXPECT_EQ(Game().CurrentScoreData().MissileScore(), 140);
}

}  // namespace
}  // namespace contrail::test
