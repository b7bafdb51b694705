// The score record's rules, and its "+N" pop-up through the real loop.
#include <climits>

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

// Each sum of a play at the edges of an int: it stops at the limit instead of wrapping around.
TEST(ScoreRules, SumsStopAtTheLimitsOfAnInt) {
    using Add = ScoreData (*)(ScoreData, int);
    using Read = int (ScoreData::*)() const;
    struct Case {
        const char* name;
        Add add;
        Read read;
        int start, amount, expected;
    };
    const Case cases[] = {
        {"missile below the top", ScoreData::AddMissileScore, &ScoreData::MissileScore, INT_MAX - 10, 10, INT_MAX},
        {"missile past the top", ScoreData::AddMissileScore, &ScoreData::MissileScore, INT_MAX - 5, 10, INT_MAX},
        {"missile at the top", ScoreData::AddMissileScore, &ScoreData::MissileScore, INT_MAX, INT_MAX, INT_MAX},
        {"missile past the bottom", ScoreData::AddMissileScore, &ScoreData::MissileScore, INT_MIN + 1, -2, INT_MIN},
        {"coin score past the top", ScoreData::AddCoinScore, &ScoreData::CoinScore, INT_MAX - 99, 100, INT_MAX},
        {"payout doubled past the top", ScoreData::AddCoinData, &ScoreData::CoinData, INT_MAX / 2 + 1, INT_MAX / 2 + 1, INT_MAX},
        {"payout past the bottom", ScoreData::AddCoinData, &ScoreData::CoinData, INT_MIN, -1, INT_MIN},
    };
    for (const Case& c : cases) {
        ScoreData score = c.add(ScoreData(), c.start);
        EXPECT_EQ((c.add(score, c.amount).*c.read)(), c.expected) << c.name;
    }
}

// Totals a float cannot hold exactly still pay a fifth rounded up.
TEST(ScoreRules, ThePayoutIsAnExactFifthRoundedUpForEveryTotal) {
    const std::pair<int, int> payouts[] = {
        {16777221, 3355445},           // 5k + 1 above 2^24: a float reads it as 5k
        {2147483645, 429496729},       // 5k just under the top: a float reads it as 2^31
        {2147483646, 429496730},
        {INT_MAX, 429496730},
        {-7, -1},
    };
    for (auto [total, coins] : payouts) EXPECT_EQ(ScoreData::CoinCalculation(Record(total, 0, 0)), coins) << total;
    ScoreData huge = Record(INT_MAX, 1e9f, INT_MAX);  // a total beyond an int is held at the top first
    EXPECT_EQ(ScoreData::ScoreCalculation(huge), INT_MAX);
    EXPECT_EQ(ScoreData::CoinCalculation(huge), 429496730);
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
