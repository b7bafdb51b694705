// The moves between the game modes as a player makes them, with taps on the real menu, HUD, pause form
// and game-over form: the start button; the app sent to the background during a play, with the pause
// form already up and under an interstitial; restart and home from the pause form; home and play
// again from game over. Pictures of a play's first second (the intro banner over the HUD) and of the
// game-over form are written next to the test program (play_intro.png, play_game_over.png).
#include <filesystem>
#include <memory>
#include <string>

#include "ads/AdsDriver.h"
#include "ads/AdsManager.h"
#include "app/MainManager.h"
#include "app/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/render/Graphics.h"
#include "engine/render/SdlGraphics.h"
#include "engine/render/SdlScreenshot.h"
#include "game/PlayFieldFixture.h"
#include "screens/InGameMainUI.h"
#include "screens/PauseForm.h"
#include "screens/RestartMenu.h"
#include "ui/ChildPath.h"
#include "ui/IntroLogo.h"

namespace contrail::test {
namespace {

// The tests act through taps on children found by their path in the form, and read the result from
// the managers. The helpers build on each other: a game over starts from a play past its intro.
class PlayThroughForms : public PlayFieldFixture {
protected:
    // Has to be set before the scene loads, since the tests expect a menu banner after one frame
    // and a loaded interstitial without waiting.
    void BeforeScene() override { AdsDriver::LoadAtOnce(); }

    // Valid only while a normal play is the current mode; the cast does not check, so do not call
    // it on the menu.
    GameNormalMode& Play() { return static_cast<GameNormalMode&>(*Game().CurrentGameMode()); }
    InGameMainUI& Hud() { return *FormManager::Instance().GetWindow<InGameMainUI>(InGameMainUI::kKey); }
    // A pointer, unlike the HUD and the game-over form, so that PauseOpen can ask before there is
    // a pause form.
    PauseForm* Pause() { return FormManager::Instance().GetWindow<PauseForm>(PauseForm::kKey); }
    RestartMenu& GameOverForm() { return *FormManager::Instance().GetWindow<RestartMenu>(RestartMenu::kKey); }
    bool PauseOpen() { return Pause() && Pause()->IsOpen(); }
    bool IsOpen(const std::string& key) {
        Form* form = FormManager::Instance().GetWindow<Form>(key);
        return form && form->IsOpen();
    }
    // A play past its intro banner, with the HUD slid in and a jet nothing hits.
    void PlayPastIntro() {
        StartPlay();
        // With the collider off no missile can end the play by chance; game over comes only from
        // the direct HitPlayer call.
        Jet().gameObject().GetComponent<engine::SphereCollider>()->SetEnabled(false);
        StepThroughIntro();
        // The slide's length plus a tenth of a second, so the buttons are in place before a tap
        // looks up their position.
        StepSeconds(InGameMainUI::kSlideSeconds + 0.1f);
    }
    void PauseThroughTheHud() {
        Tap(ChildAt(Hud().UIObject(), "Top/Pause"));
        ASSERT_TRUE(PauseOpen());
        // The zoom runs to its end although the game stands still at time scale 0 under the form.
        StepSeconds(PauseForm::kZoomSeconds + 0.05f);
    }
    // The game-over form after a fatal hit, its panels popped.
    void GameOverAfterAHit(int missileScore) {
        PlayPastIntro();
        Game().AddMissileScore(missileScore);
        // The score goes in while the play runs. The hit needs no missile, and the form has to be
        // open at once, with no frame in between.
        Jet().HitPlayer(nullptr);
        ASSERT_TRUE(GameOverForm().IsOpen());
        // Allows one pop after another for all panels, and half a second more.
        StepSeconds(RestartMenu::kPopSeconds * RestartMenu::kPanelCount + 0.5f);
    }
    void Picture(const char* name) {
        std::filesystem::path file = std::filesystem::path(GAME_SCREENSHOT_DIR) / name;
        WritePicture(file);
    }
};

TEST_F(PlayThroughForms, TheMenusStartButtonClosesTheMenuHidesItsBannerAndOpensThePlayWithItsBanner) {
    // The fixture has already ended the splash; this frame lets the menu bring up its banner.
    Step();
    AdsBanner& banner = AdsManager::Instance().GetAdsBanner();
    ASSERT_TRUE(banner.IsShown()) << "the menu shows its banner once the splash has gone";
    Form* menu = FormManager::Instance().GetWindow<Form>(ModeForms::kMainMenu);
    ASSERT_TRUE(menu && menu->IsOpen());
    Tap(ChildAt(menu->UIObject(), "BottomForm/Bottom/StartButton"));
    EXPECT_EQ(Game().CurrentGameModeName(), "GameNormalMode");
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_FALSE(banner.IsShown());
    EXPECT_TRUE(IsOpen(IntroLogo::kKey));
    // The mode has changed but the play has not begun: that takes the two frames stepped below,
    // after which the HUD is up as well.
    EXPECT_FALSE(Play().IsStart());
    Step(2);
    EXPECT_TRUE(Hud().IsOpen()) << "the controls come up once the camera tracks the jet";
    EXPECT_TRUE(Play().IsStart());
}

TEST_F(PlayThroughForms, TheAppSentAwayPausesOnceAndNotAgainWhileThePauseFormOrAnInterstitialIsUp) {
    PlayPastIntro();
    MainManager& app = *MainManager::Instance();
    app.OnApplicationPause(true);
    ASSERT_TRUE(PauseOpen()) << "the HUD opens the pause form";
    // Lets the first zoom finish, so that a scale of 1 is a firm starting point for the second
    // pause.
    StepSeconds(PauseForm::kZoomSeconds + 0.05f);
    ASSERT_EQ(Pause()->PauseMainUI()->transform().localScale().x, 1.0f);

    app.OnApplicationPause(true);  // again, with the pause form up
    Step();
    // Opening the form again would restart the zoom, and one frame later the scale would still be
    // short of 1.
    EXPECT_EQ(Pause()->PauseMainUI()->transform().localScale().x, 1.0f) << "the panel does not zoom in again";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    Tap(ChildAt(Pause()->PauseMainUI(), "Resume"));
    // The form stays open while it zooms out, so closing is checked only after that time.
    StepSeconds(PauseForm::kZoomSeconds + 0.05f);
    ASSERT_FALSE(PauseOpen());
    ASSERT_EQ(engine::Time::timeScale(), 1.0f);

    AdsFront& front = AdsManager::Instance().GetAdsFront();
    Game().SetDeathCount(front.RandomAds());  // this request shows one
    front.ShowAds();
    ASSERT_TRUE(front.IsAdsShowing());
    // The play is running again and the pause form is closed, so only the interstitial can keep
    // the form from opening.
    app.OnApplicationPause(true);
    Step();
    EXPECT_FALSE(PauseOpen()) << "no pause form over an interstitial";
}

TEST_F(PlayThroughForms, RestartFromThePauseFormTearsTheFieldDownAndStartsAPlayFromZero) {
    PlayPastIntro();
    const float oldClock = Play().Time();
    // The old clock has to be well past zero, or the zero expected of the new play would prove
    // nothing.
    ASSERT_GT(oldClock, 0.3f);
    Game().AddMissileScore(10);
    PauseThroughTheHud();
    const InGameMode* old = Game().CurrentGameMode().get();
    Tap(ChildAt(Pause()->PauseMainUI(), "Restart"));
    ASSERT_NE(Game().CurrentGameMode().get(), old);
    EXPECT_EQ(Game().CurrentGameModeName(), "GameNormalMode");
    EXPECT_EQ(Game().CurrentScoreData(), ScoreData()) << "the new play's record starts at zero";
    // Still exactly zero after the frames of the tap, because the clock waits for the intro banner
    // to close.
    EXPECT_EQ(Play().Time(), 0.0f);
    EXPECT_TRUE(IsOpen(IntroLogo::kKey)) << "every play opens with its banner";
    StepSeconds(PauseForm::kZoomSeconds + 0.1f);
    EXPECT_FALSE(PauseOpen());
    // playTime counts plays, not seconds: it stays 0 here and becomes 1 when a play is left from
    // game over.
    EXPECT_EQ(DataManager::Instance().CurrentData().playTime, 0) << "a play left from pause is not counted";
}

TEST_F(PlayThroughForms, HomeFromThePauseFormOpensTheMenuAndPaysNothing) {
    PlayPastIntro();
    Game().AddMissileScore(50);
    PauseThroughTheHud();
    Tap(ChildAt(Pause()->PauseMainUI(), "Home"));
    EXPECT_EQ(Game().CurrentGameModeName(), "StartMode");
    EXPECT_TRUE(IsOpen(ModeForms::kMainMenu));
    EXPECT_FALSE(Hud().IsOpen());
    EXPECT_FALSE(PauseOpen());
    // At game over 50 points would be worth 10 coins; leaving from the pause form saves neither
    // coins nor score.
    EXPECT_EQ(DataManager::Instance().CurrentData().coin, 0);
    EXPECT_EQ(DataManager::Instance().CurrentData().score, 0);
}

TEST_F(PlayThroughForms, HomeFromGameOverCreditsTheCoinsAndTheMenuOpensOverAClearedField) {
    GameOverAfterAHit(120);
    Picture("play_game_over.png");
    // Read before the tap, while the finished play's record is still the current one.
    const int coins = Game().CurrentScoreData().CoinData();
    // Five points make one coin: 120 / 5 = 24.
    ASSERT_EQ(coins, 24);  // 120 points
    EXPECT_EQ(DataManager::Instance().CurrentData().coin, 0) << "the coins wait for the game-over screen to be left";
    Tap(ChildAt(GameOverForm().UIObject(), "ButtonForm/Home"));
    EXPECT_EQ(Game().CurrentGameModeName(), "StartMode");
    EXPECT_EQ(DataManager::Instance().CurrentData().coin, coins);
    EXPECT_FALSE(GameOverForm().IsOpen());
    EXPECT_TRUE(IsOpen(ModeForms::kMainMenu));
    EXPECT_TRUE(Active<EnemyMissile>("MissilePool").empty()) << "the field is cleared";
    EXPECT_EQ(CameraControl().CameraState(), CameraController::CAMERA_STATE::MAIN_MENU);
}

TEST_F(PlayThroughForms, PlayAgainFromGameOverCreditsTheCoinsAndTheNewPlayOpensWithItsBanner) {
    GameOverAfterAHit(45);
    // Has to be read before the tap, since the new play starts with a record at zero. 45 points
    // give 9 coins.
    const int coins = Game().CurrentScoreData().CoinData();
    Tap(ChildAt(GameOverForm().UIObject(), "ButtonForm/ReStart"));
    EXPECT_EQ(Game().CurrentGameModeName(), "GameNormalMode");
    EXPECT_EQ(DataManager::Instance().CurrentData().coin, coins);
    // Leaving from game over counts the play, unlike a restart from the pause form.
    EXPECT_EQ(DataManager::Instance().CurrentData().playTime, 1);
    EXPECT_FALSE(GameOverForm().IsOpen());
    EXPECT_TRUE(IsOpen(IntroLogo::kKey));
    Step(2);
    EXPECT_TRUE(Hud().IsOpen());
}

TEST_F(PlayThroughForms, TheSceneEndingAtGameOverCreditsTheCoinsAndOffersNoInterstitial) {
    GameOverAfterAHit(100);
    AdsFront& front = AdsManager::Instance().GetAdsFront();
    // With an interstitial loaded and the count set to show one, its absence at the end comes from
    // the scene ending and not from a lack of ads.
    ASSERT_TRUE(front.IsLoaded());
    Game().SetDeathCount(front.RandomAds());  // a request now would show one
    SceneManager::Instance().DestroyManager();  // the game quits on the game-over screen
    // 100 points pay 20 coins without a tap on Home or ReStart, so quitting here does not lose
    // them.
    EXPECT_EQ(DataManager::Instance().CurrentData().coin, 20);
    EXPECT_FALSE(front.IsAdsShowing());
    // The scene's managers are gone from here on, so the helpers that go through Game() or the
    // forms can no longer be used.
    EXPECT_FALSE(InGameManager::HasInstance());
    EXPECT_FALSE(FormManager::HasInstance());
}

TEST_F(PlayThroughForms, APlaysFirstSecondShowsTheIntroBannerOverTheHudAndTheClockAtZero) {
    StartPlay();
    // One second falls in the banner's hold, after its 0.9 seconds of opening and before the fold
    // at about 1.9, so the picture shows it at full size.
    StepSeconds(1.0f);
    ASSERT_TRUE(IsOpen(IntroLogo::kKey));
    EXPECT_TRUE(Hud().IsOpen());
    // The HUD is already up, but the play clock does not move while the banner is open.
    EXPECT_EQ(Play().Time(), 0.0f);
    Picture("play_intro.png");
}

}  // namespace
}  // namespace contrail::test
