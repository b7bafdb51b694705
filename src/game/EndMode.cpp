#include "game/EndMode.h"

#include "data/DataManager.h"
#include "game/InGameManager.h"
#include "services/AchievementManager.h"
#include "services/GooglePlayManager.h"

namespace contrail {

void EndMode::Initialize() {
    InGameManager& game = InGameManager::Instance();
    ScoreData score = game.CurrentScoreData();
    int total = ScoreData::ScoreCalculation(score);
    game.SetLastFinishedScore(total);
    SaveData save = DataManager::Instance().CurrentData();
    int best = save.score;
    if (save.score < total) {
        GooglePlayManager::Instance().WriteLeaderBoard(total);
        best = total;
    }
    game.SetCurrentScoreData(ScoreData::AddCoinData(score, ScoreData::CoinCalculation(score)));
    save.score = best;
    save.playTime = SaturatedAdd(save.playTime, 1);
    AchievementManager::Instance().PlayTimeAchivement(save.playTime);
    DataManager::Instance().WriteDataJson(save);
}

void EndMode::Release() {
    InGameManager& game = InGameManager::Instance();
    SaveData save = DataManager::Instance().CurrentData();
    save.coin = SaturatedAdd(save.coin, game.CurrentScoreData().CoinData());
    DataManager::Instance().WriteDataJson(save);
    game.GameRelease();
}

}  // namespace contrail
