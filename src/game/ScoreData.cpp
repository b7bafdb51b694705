/*
 * Computes a play's total and payout, and returns changed copies of the score record, so the
 * caller's own copy stays as it was until the result is stored back. The total takes in missile
 * points, whole seconds and coin points, while coinData stays out of it. Missile and coin gains
 * also put a pop-up on screen through a shared object pool; time and payout changes are silent.
 */
#include "game/ScoreData.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "app/ObjectManager.h"
#include "data/SaveData.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Label.h"
#include "game/InGameManager.h"

namespace contrail {

namespace {
constexpr float kPopUpSeconds = 1.0f;
}

int ScoreData::ScoreCalculation(const ScoreData& score) {
    // Summed wide and held within an int, so no play, however long, wraps its total around.
    double total = static_cast<double>(score.missileScore) + std::trunc(static_cast<double>(score.timeScore)) + score.coinScore;
    // A NaN would pass through the clamp, since its comparisons are false, and converting one to
    // int is undefined.
    if (std::isnan(total)) return 0;
    return static_cast<int>(std::clamp(total, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

int ScoreData::CoinCalculation(const ScoreData& scoreData) {
    // A fifth of the total rounded up, in integers: C++ division truncates toward zero, which is
    // already the ceiling for a negative total.
    const std::int64_t total = ScoreCalculation(scoreData);
    // A total of 101 gives 105 / 5 = 21, 100 gives 104 / 5 = 20, and -7 gives -1. The 64-bit total
    // keeps the + 4 from overflowing at INT_MAX.
    return static_cast<int>(total > 0 ? (total + 4) / 5 : total / 5);
}

ScoreData ScoreData::AddMissileScore(ScoreData score, int amount) {
    score.missileScore = SaturatedAdd(score.missileScore, amount);
    AddScorePlusUI(amount);
    return score;
}

ScoreData ScoreData::AddCoinScore(ScoreData score, int coin) {
    score.coinScore = SaturatedAdd(score.coinScore, coin);
    AddScorePlusUI(coin);
    return score;
}

ScoreData ScoreData::AddTimeScore(ScoreData score, float time) {
    score.timeScore += time;
    return score;
}

ScoreData ScoreData::AddCoinData(ScoreData score, int data) {
    score.coinData = SaturatedAdd(score.coinData, data);
    return score;
}

void ScoreData::AddScorePlusUI(int score) {
    if (InGameManager::HasInstance() && InGameManager::Instance().CurrentGameModeName() == "EndMode") return;
    if (!ObjectManager::HasInstance() || !ObjectManager::Instance().HasPool("ScorePlus")) return;
    ObjectPool& pool = ObjectManager::Instance().GetPoolValue("ScorePlus");
    engine::GameObject* popUp = pool.PopObject();
    if (engine::GameObject* label = popUp->FindChild("Label"))
        if (auto* text = label->GetComponent<engine::Label>()) {
            // The longest text is the plus sign, the 11 characters of INT_MIN and the terminator,
            // 13 bytes in all.
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "+%d", score);
            text->SetText(buffer);
        }
    pool.PushObject(popUp, kPopUpSeconds);
}

}  // namespace contrail
