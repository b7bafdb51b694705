#pragma once
// The running result of one play: points for destroyed missiles and enemies, the seconds survived,
// points for coins, and the coins the play pays out. A value record: every change reads a copy, passes
// it through one of the static operations and stores the returned copy back.

namespace contrail {

class ScoreData {
public:
    int MissileScore() const { return missileScore; }
    float TimeScore() const { return timeScore; }
    int CoinScore() const { return coinScore; }
    int CoinData() const { return coinData; }
    void SetCoinData(int coins) { coinData = coins; }

    // missileScore + whole seconds survived (truncated) + coinScore.
    static int ScoreCalculation(const ScoreData& score);
    // The payout: the total divided by 5, rounded up, exactly.
    static int CoinCalculation(const ScoreData& scoreData);
    // The changed copies, each sum held within an int (SaturatedAdd); the two score gains also show
    // their "+N" pop-up.
    static ScoreData AddMissileScore(ScoreData score, int missileScore);
    static ScoreData AddCoinScore(ScoreData score, int coin);
    static ScoreData AddTimeScore(ScoreData score, float time);
    static ScoreData AddCoinData(ScoreData score, int data);
    // A "+N" pop-up from the pool "ScorePlus" for one second, unless the game is over.
    static void AddScorePlusUI(int score);

    bool operator==(const ScoreData&) const = default;

private:
    int missileScore = 0;   // destroyed missiles and enemy fighters, extra shields
    float timeScore = 0.0f; // seconds survived, added when the play ends
    int coinScore = 0;      // coins picked up
    int coinData = 0;       // coins the play pays out
};

}  // namespace contrail
