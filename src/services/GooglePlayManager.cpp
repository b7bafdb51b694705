/*
 * Passes calls on to the local client after checking the sign-in state. Progress reported while
 * signed out is dropped, whereas a score or a screen request starts the sign-in instead. The
 * screens themselves are callbacks installed from outside and shared through one static holder.
 */
#include "services/GooglePlayManager.h"

#include "engine/core/Log.h"
#include "engine/storage/DataPath.h"
#include "services/GameServiceIds.h"

namespace contrail {

using engine::Log;

namespace {
struct Screens {
    std::function<void()> leaderboard;
    std::function<void()> achievements;
};
Screens& S() {
    // Created on first use, so the static setters can install screens before any manager exists.
    static Screens screens;
    return screens;
}
}  // namespace

GooglePlayManager::GooglePlayManager()
    : client_(std::make_unique<LocalGameServices>(engine::DataPath::Get() / LocalGameServices::kFileName)) {}

void GooglePlayManager::Initialize() {
    client_->Activate(/*savedGames=*/true, /*debugLog=*/false);
    initialized_ = true;
}

void GooglePlayManager::Login() {
    if (client_->IsAuthenticated()) return;
    client_->Authenticate({});
}

void GooglePlayManager::LogOut() {
    if (client_->IsAuthenticated()) client_->SignOut();
}

void GooglePlayManager::UnlockAchievement(const std::string& id, int achieveGauge) {
    // Nothing is queued here; AchievementManager records a figure as reported only while signed
    // in, so it sends it again on a later call.
    if (!client_->IsAuthenticated()) return;
    client_->ReportProgress(id, achieveGauge);
}

void GooglePlayManager::WriteLeaderBoard(int score) {
    if (!client_->IsAuthenticated()) {
        Login();
        // Returns even if the sign-in finishes at once, so the caller has to report the score
        // again.
        return;
    }
    client_->ReportScore(score, GameServiceIds::leaderboard_ranking(), [](bool success) {
        Log::Debug(success ? "Write LeaderBoard Success" : "Write LeaderBoard Failed");
    });
}

void GooglePlayManager::ShowLeaderBoardUI() { ShowScreen(S().leaderboard, "Leaderboard screen"); }

void GooglePlayManager::ShowAchievement() { ShowScreen(S().achievements, "Achievements screen"); }

void GooglePlayManager::ShowScreen(const std::function<void()>& show, const char* missing) {
    // A signed-out request only starts the sign-in; opening the screen takes another call.
    if (!client_->IsAuthenticated()) {
        Login();
        return;
    }
    if (show) show();
    else Log::Debug(missing);
}

void GooglePlayManager::OnSavedGameSelected(SELECT_UI_STATUS status, const std::string& savedGame) {
    (void)savedGame;
    // A closed picker, an error and a timeout all log the same failure text.
    Log::Debug(status == SELECT_UI_STATUS::SAVED_GAME_SELECTED ? "Saved game select" : "Fail Select UI");
}

void GooglePlayManager::SetLeaderboardScreen(std::function<void()> show) { S().leaderboard = std::move(show); }
void GooglePlayManager::SetAchievementsScreen(std::function<void()> show) { S().achievements = std::move(show); }

}  // namespace contrail
