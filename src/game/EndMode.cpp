#include "game/EndMode.h"

#include "ads/AdsManager.h"
#include "data/DataManager.h"
#include "game/InGameManager.h"
#include "services/AchievementManager.h"
#include "services/GooglePlayManager.h"
#include "ui/FormManager.h"

namespace contrail {

void EndMode::Initialize() {
    InGameManager& game = InGameManager::Instance();
    ScoreData score = game.CurrentScoreData();  // holds the seconds of the play just released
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
    FormManager::Instance().OpenWindow(ModeForms::kRestartMenu);
}

void EndMode::Release() {
    InGameManager& game = InGameManager::Instance();
    SaveData save = DataManager::Instance().CurrentData();
    save.coin = SaturatedAdd(save.coin, game.CurrentScoreData().CoinData());
    DataManager::Instance().WriteDataJson(save);
    game.GameRelease();
    // Also run when the scene ends (the game quits on this screen): then no interstitial is offered.
    if (FormManager::HasInstance()) FormManager::Instance().CloseWindow(ModeForms::kRestartMenu);
    if (!game.IsSceneEnding()) AdsManager::Instance().GetAdsFront().ShowAds();
}

}  // namespace contrail
