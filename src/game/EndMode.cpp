#include "game/EndMode.h"

#include <cstdio>

#include "ads/AdsManager.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "game/InGameManager.h"
#include "services/AchievementManager.h"
#include "services/GooglePlayManager.h"
#include "ui/FormManager.h"

namespace contrail {

namespace {
// One line per finished play, its clock and its total, for whoever tunes the waves from a run's log.
void LogPlayOver(float seconds, int total) {
    char line[64];
    std::snprintf(line, sizeof line, "Play over after %.2f s, score %d", static_cast<double>(seconds), total);
    engine::Log::Debug(line);
}
}  // namespace

void EndMode::Initialize() {
    InGameManager& game = InGameManager::Instance();
    ScoreData score = game.CurrentScoreData();  // holds the seconds of the play just released
    int total = ScoreData::ScoreCalculation(score);
    game.SetLastFinishedScore(total);
    LogPlayOver(score.TimeScore(), total);
    DataManager& data = DataManager::Instance();
    int best = data.CurrentRecord().score;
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
