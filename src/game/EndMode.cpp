/*
 * Turns the score left by the play into a total and a coin payout, and settles them in two stages.
 * Initialize runs after the play mode's release has added its time score, saves the best score and
 * the play count, and leaves the payout in the manager's score data. Release reads that payout
 * back, so a change made to it while the form is open reaches the saved coins.
 */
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
    DataManager& data = DataManager::Instance();
    int best = data.CurrentRecord().score;
    // A tie is not reported: with a best of 500, a total of 500 skips the leaderboard.
    if (best < total) {
        GooglePlayManager::Instance().WriteLeaderBoard(total);
        best = total;
    }
    game.SetCurrentScoreData(ScoreData::AddCoinData(score, ScoreData::CoinCalculation(score)));
    data.Update([best](SaveData& save) {
        save.score = best;
        save.playTime = SaturatedAdd(save.playTime, 1);
    });
    AchievementManager::Instance().PlayTimeAchivement(data.CurrentRecord().playTime);
    FormManager::Instance().OpenWindow(ModeForms::kRestartMenu);
}

void EndMode::Release() {
    InGameManager& game = InGameManager::Instance();
    const auto coins = game.CurrentScoreData().CoinData();
    DataManager::Instance().Update([coins](SaveData& save) { save.coin = SaturatedAdd(save.coin, coins); });
    game.GameRelease();
    // Also run when the scene ends (the game quits on this screen): then no interstitial is offered.
    if (FormManager::HasInstance()) FormManager::Instance().CloseWindow(ModeForms::kRestartMenu);
    if (!game.IsSceneEnding()) AdsManager::Instance().GetAdsFront().ShowAds();
}

}  // namespace contrail
