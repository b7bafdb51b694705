// The game-services connection over the local stand-in: sign-in as the settings say, the leaderboard,
// the achievement percentages and the records file.
#include "data/DataFolderFixture.h"
#include "services/AchievementManager.h"
#include "services/GameServiceIds.h"
#include "services/GooglePlayManager.h"

namespace {

using namespace contrail;
using engine::Settings;

class GameServicesTest : public test::DataFolderFixture {
protected:
    GooglePlayManager& SignedIn() {
        GooglePlayManager& games = GooglePlayManager::Instance();
        // Initialize has to come first: a Login before it leaves the client signed out.
        games.Initialize();
        games.Login();
        EXPECT_TRUE(games.isSignedIn());
        return games;
    }
    // Progress of the achievements whose names start with `prefix`, in their order.
    static std::vector<int> Progress(const std::string& prefix) {
        std::vector<int> progress;
        // rfind with position 0 matches only at the start of the name, so this is a prefix test.
        for (const auto& a : GooglePlayManager::Instance().client().Achievements())
            if (a.name.rfind(prefix, 0) == 0) progress.push_back(a.progress);
        return progress;
    }
    bool LogHas(const std::string& line) const { return std::find(log_.begin(), log_.end(), line) != log_.end(); }
};

TEST_F(GameServicesTest, ProgressIsTheShareOfEachGoalInPercentTruncated) {
    struct Case {
        int count, goal, percent;
    };
    // The share is not capped at 100: ten against a goal of one gives 1000. Truncation keeps 999
    // of 1000 at 99, so 100 is reached only when the goal is met.
    for (Case c : {Case{5, 10, 50}, Case{5, 30, 16}, Case{10, 30, 33}, Case{7, 10, 70}, Case{3, 10, 30}, Case{1, 1, 100},
                   Case{10, 1, 1000}, Case{1, 50, 2}, Case{1, 200, 0}, Case{999, 1000, 99}, Case{1000, 1000, 100}})
        EXPECT_EQ(AchievementManager::Progress(c.count, c.goal), c.percent) << c.count << "/" << c.goal;
}

TEST_F(GameServicesTest, TheFirstGameOverAndTheTenthPlay) {
    SignedIn();
    AchievementManager::Instance().PlayTimeAchivement(1);
    // The five zeros are the flare achievements, which a play count leaves alone. The play goals
    // follow, smallest first: one play fills the first and is 10 percent of the next.
    EXPECT_EQ(Progress("achievement_"), (std::vector<int>{0, 0, 0, 0, 0, 100, 10, 2, 1, 0, 0, 0}));
    AchievementManager::Instance().PlayTimeAchivement(10);
    EXPECT_EQ(Progress("achievement_"), (std::vector<int>{0, 0, 0, 0, 0, 1000, 100, 20, 10, 5, 2, 1}));
    AchievementManager::Instance().FlareAchivement(5);
    EXPECT_EQ(Progress("achievement_flare_"), (std::vector<int>{50, 25, 16, 12, 10}));
    auto list = GooglePlayManager::Instance().client().Achievements();
    // Index 5 stands at 1000 and index 6 at exactly 100, so both are unlocked; index 7 has only
    // 20.
    EXPECT_TRUE(list[5].unlocked && list[6].unlocked && !list[7].unlocked);
    EXPECT_EQ(list[0].id, "local.achievement.flare_10") << "identifiers come from the settings";
}

TEST_F(GameServicesTest, SignInFollowsTheSetting) {
    struct Case {
        const char* mode;
        bool signedIn;
        const char* line;
    };
    for (Case c : {Case{"ok", true, nullptr}, Case{"fail", false, "Game services: sign-in failed"}, Case{"signedOut", false, nullptr}}) {
        // Without a new manager, the sign-in of the "ok" case would carry over and the check
        // before Initialize would fail.
        Singletons::ReleaseAll();
        log_.clear();
        Settings::Set("gameServices.signIn", c.mode);
        GooglePlayManager& games = GooglePlayManager::Instance();
        games.Login();
        EXPECT_FALSE(games.isSignedIn()) << "before Initialize the client is not active";
        games.Initialize();
        games.Login();
        EXPECT_EQ(games.isSignedIn(), c.signedIn) << c.mode;
        if (c.line) {
            EXPECT_TRUE(LogHas(c.line)) << c.mode;
        }
        // A refused sign-in is an ordinary log line, not an error.
        EXPECT_TRUE(errors_.empty()) << c.mode;
    }
}

TEST_F(GameServicesTest, ReportsWhileSignedOutAreDroppedAndTheNextCarriesTheTotal) {
    Settings::Set("gameServices.signIn", "signedOut");
    GooglePlayManager& games = GooglePlayManager::Instance();
    games.Initialize();
    games.Login();
    AchievementManager::Instance().FlareAchivement(5);
    EXPECT_EQ(Progress("achievement_flare_"), (std::vector<int>(5, 0)));
    games.WriteLeaderBoard(700);  // signed out: a sign-in instead, the score is not reported
    EXPECT_TRUE(games.client().Scores(GameServiceIds::leaderboard_ranking()).empty());
    Settings::Set("gameServices.signIn", "ok");
    games.WriteLeaderBoard(700);
    EXPECT_TRUE(games.isSignedIn()) << "the leaderboard write asked for a sign-in";
    // The write that triggers the sign-in does not send its score afterwards; the caller has to
    // write it again.
    EXPECT_TRUE(games.client().Scores(GameServiceIds::leaderboard_ranking()).empty());
    // The argument is the running total, not an increase, so 6 against a goal of 10 gives 60
    // although the report of 5 was lost.
    AchievementManager::Instance().FlareAchivement(6);
    EXPECT_EQ(Progress("achievement_flare_"), (std::vector<int>{60, 30, 20, 15, 12}));
}

TEST_F(GameServicesTest, LeaderboardWritesAreLoggedAndKept) {
    GooglePlayManager& games = SignedIn();
    games.WriteLeaderBoard(300);
    games.WriteLeaderBoard(900);
    EXPECT_TRUE(LogHas("Write LeaderBoard Success"));
    Settings::Set("gameServices.leaderboardWrite", "fail");
    // 5000 would be the best score, so it would show up below if a failed write were kept.
    games.WriteLeaderBoard(5000);
    EXPECT_TRUE(LogHas("Write LeaderBoard Failed"));

    Singletons::ReleaseAll();  // the next run reads the records file
    auto scores = GooglePlayManager::Instance().client().Scores(GameServiceIds::leaderboard_ranking());
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_EQ(scores[0].score, 900);
    EXPECT_EQ(scores[1].score, 300);
}

TEST_F(GameServicesTest, ScreensOpenWhenSignedInElseTheSignInStarts) {
    int leaderboards = 0, achievements = 0;
    GooglePlayManager::SetLeaderboardScreen([&] { ++leaderboards; });
    GooglePlayManager::SetAchievementsScreen([&] { ++achievements; });
    Settings::Set("gameServices.signIn", "signedOut");
    GooglePlayManager& games = GooglePlayManager::Instance();
    games.Initialize();
    games.ShowLeaderBoardUI();
    games.ShowAchievement();
    EXPECT_EQ(leaderboards + achievements, 0);
    Settings::Set("gameServices.signIn", "ok");
    // This call only signs in and opens no screen, which is why the achievements count ends at 1
    // and not 2.
    games.ShowAchievement();  // signs in
    games.ShowLeaderBoardUI();
    games.ShowAchievement();
    EXPECT_EQ(leaderboards, 1);
    EXPECT_EQ(achievements, 1);
    // The screen callbacks are static and hold references to this test's local counters, so they
    // must be cleared before the test returns.
    GooglePlayManager::SetLeaderboardScreen({});
    GooglePlayManager::SetAchievementsScreen({});
    games.OnSavedGameSelected(GooglePlayManager::SELECT_UI_STATUS::SAVED_GAME_SELECTED, "SaveData");
    games.OnSavedGameSelected(GooglePlayManager::SELECT_UI_STATUS::USER_CLOSED_UI, "");
    EXPECT_TRUE(LogHas("Saved game select"));
    EXPECT_TRUE(LogHas("Fail Select UI"));
}

TEST_F(GameServicesTest, ADamagedRecordsFileIsKeptAsideAndTheRecordsStartEmpty) {
    // The first text is cut off and does not parse; the second is valid JSON whose progress is a
    // string instead of a number.
    for (const char* damage : {"{\"achievements\":", R"({"achievements":{"achievement_pro_pilot":{"progress":"x"}}})"}) {
        Singletons::ReleaseAll();
        errors_.clear();
        // The prefix also matches the copy set aside in the previous pass, which would otherwise
        // make the count below 2.
        for (const auto& name : FilesStartingWith(dir_, "GameServices.json")) std::filesystem::remove(dir_ / name);
        WriteFile(dir_ / "GameServices.json", damage);
        GooglePlayManager& games = SignedIn();
        EXPECT_TRUE(ErrorContains("GameServices.json is damaged")) << damage;
        EXPECT_EQ(FilesStartingWith(dir_, "GameServices.json.broken-").size(), 1u);
        AchievementManager::Instance().PlayTimeAchivement(1);
        EXPECT_EQ(games.client().Achievements()[5].progress, 100);
        // After the damage, new progress is recorded and can be written out to a fresh file.
        EXPECT_TRUE(games.client().Flush());
        EXPECT_TRUE(std::filesystem::exists(dir_ / "GameServices.json"));
    }
}

}  // namespace
