// The main menu through the real in-game scene and its shipped template, pressed where a finger
// would press it: the best score after a play, the start button with its analytics lines on disk,
// the saved and the chosen fighter, and the press sound of every button. A picture of the menu is
// written next to the test program (main_menu.png).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/SdlGraphics.h"
#include "engine/render/SdlScreenshot.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/SpriteWidget.h"
#include "game/EndMode.h"
#include "game/PlayFieldFixture.h"
#include "game/ScoreData.h"
#include "game/StartMode.h"
#include "screens/MainMenu.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"
#include "ui/AgreementWindow.h"
#include "ui/ChildPath.h"
#include "ui/GameServicesForm.h"

namespace contrail::test {
namespace {

// Works the menu form by tapping or calling its widgets and then reads the outcome back from the
// game mode, the label and sprite components, the sound sources and the event log. The derived
// fixtures change what the scene starts from (terms not accepted, an edited save, another
// language) by overriding hooks, so their test bodies hold little but checks. The event log grows
// through a whole test, which is why expected lists start with the launch events. A test that has
// begun a play must go through BackHome() before it can tap the start button again.
class Menu : public PlayFieldFixture {
protected:
    MainMenu& Form() { return *FormManager::Instance().GetWindow<MainMenu>(MainMenu::kKey); }
    engine::GameObject* Part(const char* path) { return ChildAt(Form().UIObject(), path); }
    engine::GameObject* StartButton() { return Part("BottomForm/Bottom/StartButton"); }
    std::string BestShown() { return ComponentAt<engine::Label>(Form().UIObject(), "TopForm/Top/BestScore/Label")->text(); }
    std::string FighterShown() {
        return ComponentAt<engine::SpriteWidget>(Form().UIObject(), "BottomForm/Center/FighterButton/Sprite")->spriteName();
    }
    // The check is by dynamic type, so a mode derived from StartMode counts too, and having no
    // current mode gives false.
    bool InMenu() { return dynamic_cast<StartMode*>(Game().CurrentGameMode().get()) != nullptr; }
    bool Playing() { return dynamic_cast<GameNormalMode*>(Game().CurrentGameMode().get()) != nullptr; }
    // Changes the mode directly instead of pressing a home button; the two steps run before the
    // caller looks at the menu or taps it.
    void BackHome() {
        Game().ChangeGameMode(std::make_shared<StartMode>());
        Step(2);
    }

    // The analytics events on disk, in order.
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        // Events may still be held in memory; without the flush the file could lack the latest
        // ones.
        AnalyticsManager::Instance().Flush();
        std::ifstream in(dataDir / AnalyticsManager::kFileName);
        // Each line is a JSON object of its own. A line that does not parse, or has no "event",
        // throws and so fails the test instead of being skipped.
        for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line).at("event").get<std::string>());
        return events;
    }
    // How many effects of the clip at that resource path are playing now.
    static long PlayingCount(const std::string& path) {
        const auto& sources = SoundManager::Instance().ActiveSoundSources();
        // A source without a clip is passed over before its name is read, and one that has
        // finished playing does not count even if it is still in the list.
        return std::count_if(sources.begin(), sources.end(), [&](engine::AudioSource* source) {
            return source->clip() && source->clip()->name() == path && source->isPlaying();
        });
    }

    void Picture(const char* name) {
        std::filesystem::path file = std::filesystem::path(GAME_SCREENSHOT_DIR) / name;
        WritePicture(file);
    }
};

TEST_F(Menu, OpensWithTheLaunchAndAStartTappedBeginsAPlay) {
    ASSERT_TRUE(InMenu());
    ASSERT_TRUE(Form().IsOpen());
    EXPECT_EQ(BestShown(), "0");
    StepSeconds(0.5f);
    Picture("main_menu.png");
    Tap(StartButton());
    EXPECT_TRUE(Playing());
    EXPECT_FALSE(Form().IsOpen());
    // Comparing the whole list checks the order and also rules out a repeated or additional event.
    EXPECT_EQ(Events(), (std::vector<std::string>{"logo", "main", "play_start"}));
}

TEST_F(Menu, AChosenFighterIsReportedWithTheNextStartOnly) {
    const PlayerData* twelve = Game().FindFighter(12);
    ASSERT_NE(twelve, nullptr);
    // No step runs between this call and the next check, so the picture has to change within the
    // call itself.
    Form().SelectFighter(*twelve);
    EXPECT_EQ(FighterShown(), twelve->spriteName);
    Tap(StartButton());
    ASSERT_TRUE(Playing());
    BackHome();
    Tap(StartButton());
    ASSERT_TRUE(Playing());
    // The choice is logged after the play_start of the first start, not when it is made. The
    // second start adds play_start alone, which shows that the pending choice was used up.
    EXPECT_EQ(Events(), (std::vector<std::string>{"logo", "main", "play_start", "select_player012", "main", "play_start"}));
}

TEST_F(Menu, TheShownFighterHoversWhileTheMenuIsOpenAndRestsOnceItCloses) {
    engine::GameObject* sprite = Part("BottomForm/Center/FighterButton/Sprite");
    const float rest = 0.0f;  // the template's height of the sprite
    // One kHoverSeconds takes the sprite up and the next takes it down, so a full cycle lasts
    // twice that. The tolerance of one unit allows for frames that do not end exactly on the
    // turning point.
    StepSeconds(MainMenu::kHoverSeconds);
    EXPECT_NEAR(sprite->transform().localPosition().y, rest + MainMenu::kHoverHeight, 1.0f);
    StepSeconds(MainMenu::kHoverSeconds);
    EXPECT_NEAR(sprite->transform().localPosition().y, rest, 1.0f);
    // Half of the way into the next rise the sprite is off its rest height, so the exact
    // comparison after the tap shows that closing the menu puts it back.
    StepSeconds(MainMenu::kHoverSeconds / 2);
    Tap(StartButton());
    EXPECT_EQ(sprite->transform().localPosition().y, rest);
}

// A first start: the terms window over the menu, the game frozen under it until both boxes are ticked.
class MenuUnderTerms : public Menu {
protected:
    bool TermsAccepted() const override { return false; }
};

TEST_F(MenuUnderTerms, TheShownFighterRestsWhileTheTermsHoldTheGameFrozenAndHoversOnceTheyAreAccepted) {
    // Under a still window nothing on the screen moves, so the window shows the same picture for as
    // long as the player reads.
    engine::GameObject* sprite = Part("BottomForm/Center/FighterButton/Sprite");
    auto* terms = FormManager::Instance().GetWindow<AgreementWindow>(AgreementWindow::kKey);
    ASSERT_TRUE(terms && terms->IsOpen());
    ASSERT_TRUE(Form().IsOpen());
    const float rest = sprite->transform().localPosition().y;
    // With the game running, this wait would bring the sprite to the top of its hover; the exact
    // comparison shows that it has not moved at all.
    StepSeconds(MainMenu::kHoverSeconds);
    EXPECT_EQ(sprite->transform().localPosition().y, rest);
    Tap(ChildAt(terms->UIObject(), "Terms of Service/Button"));
    Tap(ChildAt(terms->UIObject(), "Privacy Policy/Button"));
    Step(2);
    ASSERT_FALSE(terms->IsOpen());
    // The hover begins from rest once the terms are gone, so a single kHoverSeconds reaches the
    // top.
    StepSeconds(MainMenu::kHoverSeconds);
    EXPECT_NEAR(sprite->transform().localPosition().y, rest + MainMenu::kHoverHeight, 1.0f);
}

// Three digits are a minimum width, not a limit: 7 is padded to 007, while 1234 keeps all four.
TEST(SelectPlayerEvent, TheIdIsWrittenInAtLeastThreeDigits) {
    EXPECT_EQ(MainMenu::SelectPlayerEvent(0), "select_player000");
    EXPECT_EQ(MainMenu::SelectPlayerEvent(7), "select_player007");
    EXPECT_EQ(MainMenu::SelectPlayerEvent(12), "select_player012");
    EXPECT_EQ(MainMenu::SelectPlayerEvent(1234), "select_player1234");
}

TEST_F(Menu, TheBestScoreIsReadAgainOnEveryOpening) {
    Tap(StartButton());
    ASSERT_TRUE(Playing());
    ScoreData score;
    // AddMissileScore hands back the new record, so its result has to be assigned.
    score = ScoreData::AddMissileScore(score, 120);
    Game().SetCurrentScoreData(score);
    Game().ChangeGameMode(std::make_shared<EndMode>());  // the fatal hit
    Step(2);
    const int best = DataManager::Instance().CurrentData().score;
    // Only a lower bound is asked for, and the label is compared with the saved value itself, so
    // the test does not depend on the best being exactly 120.
    ASSERT_GE(best, 120);
    BackHome();  // home from the game-over form
    ASSERT_TRUE(Form().IsOpen());
    EXPECT_EQ(BestShown(), std::to_string(best));
}

// A returning player's save: a best score and a fighter other than the first.
class ReturningMenu : public Menu {
protected:
    void BeforeScene() override {
        // Starting from the current record leaves the fields that are not set here as they were.
        SaveData save = DataManager::Instance().CurrentData();
        save.score = 4321;
        save.playerID = 5;
        ASSERT_TRUE(DataManager::Instance().WriteDataJson(save));
    }
};

TEST_F(ReturningMenu, ShowsTheSavedBestAndTheSavedFighter) {
    EXPECT_EQ(BestShown(), "4321");
    const PlayerData* five = Game().FindFighter(5);
    ASSERT_NE(five, nullptr);
    // If both fighters shared a sprite, the last check would pass even with the saved choice
    // ignored.
    ASSERT_NE(five->spriteName, Game().FindFighter(0)->spriteName);
    EXPECT_EQ(FighterShown(), five->spriteName);
}

class KoreanMenu : public Menu {
protected:
    void BeforeScene() override { engine::Application::SetSystemLanguage("Korean"); }
    // The language is set through a static call and would carry over into later tests, so English
    // is put back after the base has torn down.
    void TearDown() override {
        Menu::TearDown();
        engine::Application::SetSystemLanguage("English");
    }
};

TEST_F(KoreanMenu, SpeaksKorean) {
    EXPECT_EQ(ComponentAt<engine::Label>(StartButton(), "Label")->text(), "시작");
    EXPECT_EQ(ComponentAt<engine::Label>(Form().UIObject(), "TopForm/Top/BestScore/Caption")->text(), "최고 기록");
    Picture("main_menu_korean.png");
}

TEST_F(Menu, TheLeaderboardAndAchievementButtonsOpenTheGameServicesScreens) {
    for (const char* path : {"BottomForm/Bottom/RankButton", "BottomForm/Bottom/AchieveButton"}) {
        Tap(Part(path));
        auto* screen = FormManager::Instance().GetWindow<GameServicesForm>(GameServicesForm::kKey);
        ASSERT_NE(screen, nullptr) << path;
        EXPECT_TRUE(screen->IsOpen()) << path;
        // Both buttons open the same window, so it is closed between the passes; otherwise the
        // second check could pass on the window left by the first.
        FormManager::Instance().CloseWindow(GameServicesForm::kKey);
        Step();
    }
}

// The button with the ordinary sound is pressed last on purpose: a Button1 clip still playing from
// an earlier press would spoil the checks that expect none.
TEST_F(Menu, EveryPressPlaysThePressSoundUnlessItsButtonNamesAnotherOrNone) {
    auto* rank = Part("BottomForm/Bottom/RankButton")->GetComponent<engine::Button>();
    rank->SetClickSound("GameOverUI");
    Tap(&rank->gameObject());
    EXPECT_EQ(PlayingCount("Sound/GameOverUI"), 1);
    EXPECT_EQ(PlayingCount("Sound/Button1"), 0);
    // Taps go by place on the screen, so the window just opened must not lie over the next button.
    FormManager::Instance().CloseWindow(GameServicesForm::kKey);
    auto* achieve = Part("BottomForm/Bottom/AchieveButton")->GetComponent<engine::Button>();
    achieve->SetClickSoundOn(false);
    Tap(&achieve->gameObject());
    EXPECT_EQ(PlayingCount("Sound/Button1"), 0) << "a silenced button";
    FormManager::Instance().CloseWindow(GameServicesForm::kKey);
    Tap(StartButton());
    EXPECT_EQ(PlayingCount("Sound/Button1"), 1) << "an ordinary button";
}

}  // namespace
}  // namespace contrail::test
