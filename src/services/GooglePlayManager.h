#pragma once
// The game-services connection: sign-in, the best-score leaderboard, achievement progress and the
// client's own leaderboard and achievement screens. On the desktop the client is LocalGameServices.
// Lives for the whole run.

#include <functional>
#include <memory>
#include <string>

#include "app/Singleton.h"
#include "services/LocalGameServices.h"

namespace contrail {

class GooglePlayManager : public Singleton<GooglePlayManager> {
public:
    // How the client's saved-game picker closed.
    enum class SELECT_UI_STATUS { SAVED_GAME_SELECTED, USER_CLOSED_UI, INTERNAL_ERROR, TIMEOUT };

    // Opens the local client over GameServices.json in the data folder.
    GooglePlayManager();

    // Sets the client up with saved games on and its debug log off, and makes it the active platform.
    void Initialize();
    // Starts the sign-in unless the player is signed in already; the result is not used.
    void Login();
    void LogOut();
    // Reports achievement progress in percent (100 or more completes it) when signed in; else nothing.
    void UnlockAchievement(const std::string& id, int achieveGauge);
    // Reports a best score when signed in ("Write LeaderBoard Success" / "Write LeaderBoard Failed");
    // signed out, it starts the sign-in instead and the score is not reported.
    void WriteLeaderBoard(int score);
    // The client's leaderboard and achievement screens when signed in; else the sign-in.
    void ShowLeaderBoardUI();
    void ShowAchievement();
    // The saved-game picker's result: only logged, nothing is loaded.
    void OnSavedGameSelected(SELECT_UI_STATUS status, const std::string& savedGame);

    bool isInitialized() const { return initialized_; }
    bool isSignedIn() const { return client_->IsAuthenticated(); }
    LocalGameServices& client() { return *client_; }

    // What opens the client's screens; the forms install them (none: a debug line).
    static void SetLeaderboardScreen(std::function<void()> show);
    static void SetAchievementsScreen(std::function<void()> show);

    const std::string fileName = "SaveData";  // name reserved for a saved game

private:
    // Signed in: opens the screen `show` (none: the debug line `missing`); signed out: the sign-in.
    void ShowScreen(const std::function<void()>& show, const char* missing);

    std::unique_ptr<LocalGameServices> client_;
    bool initialized_ = false;
};

}  // namespace contrail
