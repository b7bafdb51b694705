// The pause form and the game-over form through the real in-game scene, their shipped templates and
// the local ad stand-in: every press is a tap at the widget's place on screen. Pictures of the pause
// form with its settings column out and of the game-over form after its reveal are written next to
// the test program (pause_settings.png, game_over.png) for people to look at.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "ads/AdsDriver.h"
#include "ads/AdsManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Rumble.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"
#include "engine/render/Graphics.h"
#include "engine/render/SdlGraphics.h"
#include "engine/render/SdlScreenshot.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/UIRoot.h"
#include "game/EndMode.h"
#include "game/GameNormalMode.h"
#include "game/InGameMode.h"
#include "game/ScoreData.h"
#include "game/StartMode.h"
#include "items/ItemFixture.h"
#include "screens/InGameMainUI.h"
#include "screens/PauseForm.h"
#include "screens/RestartMenu.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"
#include "services/VibratorManager.h"
#include "ui/ChildPath.h"

namespace contrail::test {
namespace {

// A returning player's scene with no attack waves and a jet nothing can hit.
class PauseAndGameOver : public ItemFixture {
protected:
    void SetUp() override {
        ItemFixture::SetUp();
        // The vibration test relies on this: its first tap has to switch vibration off and its
        // second on.
        VibratorManager::Instance().SetIsVibratorOn(true);  // every run starts with vibration on
    }

    // A play whose HUD is up, paused through the HUD's pause button; the panel has zoomed in unless
    // `zoomed` is false.
    void PlayAndPause(bool zoomed = true) {
        StartPlay();
        MakeJetUntouchable();
        StepSeconds(InGameMainUI::kSlideSeconds + 0.2f);  // the HUD has slid in
        // Read after the slide in and before the tap, because the pause moves the HUD away; the
        // freeze test compares against it to see the button back in place.
        pausePosition = PauseButton()->transform().localPosition();
        Tap(PauseButton());
        ASSERT_TRUE(Pause().IsOpen());
        // With `zoomed` false the caller gets the panel while it is still larger than its final
        // size.
        if (zoomed) WaitReal(PauseForm::kZoomSeconds);
    }
    engine::GameObject* PauseButton() { return ChildAt(Hud().UIObject(), "Top/Pause"); }
    InGameMainUI& Hud() { return *FormManager::Instance().GetWindow<InGameMainUI>(InGameMainUI::kKey); }
    PauseForm& Pause() { return *FormManager::Instance().GetWindow<PauseForm>(PauseForm::kKey); }
    // Names are looked up below the zooming panel, not below the form's root as MenuPart() does
    // for the game-over form.
    engine::GameObject* PausePart(const char* name) { return ChildAt(Pause().PauseMainUI(), name); }
    std::string IconOf(const char* button) {
        auto* icon = ComponentAt<engine::SpriteWidget>(PausePart(button), "Icon");
        // A missing icon gives a text that matches no sprite name, so the comparison fails with a
        // readable message instead of following a null pointer.
        return icon ? icon->spriteName() : "(no icon)";
    }
    // Steps real time while the game stands still.
    void WaitReal(float seconds) { StepSeconds(seconds); }

    // A play that ends with this score record, as a fatal hit ends it; the game-over form opens.
    void GameOver(const ScoreData& score) {
        StartPlay();
        // Keeps a stray hit from ending the play before the score record below is in place.
        MakeJetUntouchable();
        // Has to come after the start and before EndPlay(), so that the play ends with this record
        // and the form shows its numbers.
        Game().SetCurrentScoreData(score);
        Game().EndPlay();
        ASSERT_TRUE(Menu().IsOpen());
    }
    static ScoreData Score(int missiles, float seconds, int coins) {
        ScoreData score;
        // Each Add function returns a new record, which is passed on to the next one.
        score = ScoreData::AddMissileScore(score, missiles);
        score = ScoreData::AddTimeScore(score, seconds);
        return ScoreData::AddCoinScore(score, coins);
    }
    // 100 + 85 points: 37 coins.
    void GameOverWith37Coins() { GameOver(Score(100, 0.0f, 85)); }
    RestartMenu& Menu() { return *FormManager::Instance().GetWindow<RestartMenu>(RestartMenu::kKey); }
    engine::GameObject* MenuPart(const char* path) { return ChildAt(Menu().UIObject(), path); }
    std::string MenuText(const char* path) {
        auto* label = ComponentAt<engine::Label>(Menu().UIObject(), path);
        // As in IconOf(), a missing label becomes a text that fails the comparison visibly.
        return label ? label->text() : "(no label)";
    }
    // The panels pop one after another, each taking kPopSeconds, so the reveal lasts their
    // product; half a second is added as a margin.
    void WaitForReveal() { StepSeconds(RestartMenu::kPopSeconds * RestartMenu::kPanelCount + 0.5f); }

    void CloseVideo() {
        // Tells a video that never opened apart from a close button that does not work.
        ASSERT_NE(AdsDriver::FullScreen(), nullptr);
        Tap(AdsDriver::CloseButton());
        Step(2);
    }

    SaveData Saved() {
        SaveData record;
        std::string reason;
        // Parses the text of the save file instead of asking DataManager, so the tests see what
        // was really written. A text that does not parse fails the test with the parser's reason.
        EXPECT_TRUE(SaveData::FromText(SaveFileText(), record, reason)) << reason;
        return record;
    }
    // Counts log lines by searching for the text of the event field. The closing quote is part of
    // the search, so an event whose name merely begins with `name` is not counted. As with any
    // buffered log, the flush has to come before the file is opened.
    int EventCount(const std::string& name) {
        AnalyticsManager::Instance().Flush();
        std::ifstream in(AnalyticsManager::Instance().LogPath());
        std::string line;
        int count = 0;
        while (std::getline(in, line))
            if (line.find("\"event\":\"" + name + "\"") != std::string::npos) ++count;
        return count;
    }
    void Picture(const char* name) {
        std::filesystem::path file = std::filesystem::path(GAME_SCREENSHOT_DIR) / name;
        WritePicture(file);
    }

    engine::Vector3 pausePosition;  // the HUD's pause button before the pause
};

TEST_F(PauseAndGameOver, APauseFreezesAndSilencesTheGameUntilTheZoomAwayAfterResumeHasEnded) {
    // The panel is left in mid zoom so that its enlarged scale can be seen below.
    PlayAndPause(false);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(SoundManager::Instance().IsSoundMute());
    EXPECT_TRUE(AdsManager::Instance().GetBigAdsBanner().IsShown());
    EXPECT_GT(Pause().PauseMainUI()->transform().localScale().x, 2.0f) << "the panel zooms in from three times its size";
    // Physics steps follow game time, so this count must stand still through the pause and must
    // have grown once the game runs again.
    const std::int64_t steps = engine().fixedStepCount();
    WaitReal(PauseForm::kZoomSeconds + 0.1f);
    EXPECT_FLOAT_EQ(Pause().PauseMainUI()->transform().localScale().x, 1.0f);
    EXPECT_EQ(engine().fixedStepCount(), steps) << "no physics step while paused";

    Tap(PausePart("Resume"));
    // Stops a tenth of a second before the zoom ends, and the later wait of 0.15 s passes the end
    // by 0.05 s. Between them the two checks pin the moment at which the form closes and time
    // restarts, while the sound is already back before it.
    WaitReal(PauseForm::kZoomSeconds - 0.1f);
    EXPECT_TRUE(Pause().IsOpen()) << "the panel is still zooming away";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(SoundManager::Instance().IsSoundMute()) << "the sound comes back with the resume";
    WaitReal(0.15f);
    EXPECT_FALSE(Pause().IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(AdsManager::Instance().GetBigAdsBanner().IsShown());
    // The HUD needs its slide time after the form has closed before its position can be compared.
    StepSeconds(InGameMainUI::kSlideSeconds);
    EXPECT_GT(engine().fixedStepCount(), steps);
    EXPECT_NEAR(PauseButton()->transform().localPosition().y, pausePosition.y, 0.01f) << "the HUD slid back";
}

// The large banner of the pause hangs from the top of the screen and the panel stands on its bottom:
// on a tall screen the banner shows between the HUD's bar and the panel, covering neither; on a screen
// too short for both (3:4), the panel stays whole and no banner is asked for.
class PauseBanner : public PauseAndGameOver, public ::testing::WithParamInterface<int> {};

TEST_P(PauseBanner, ShowsOnlyWhereItClearsThePanel) {
    const int height = GetParam();
    // Set before the play and the pause, since the decision for or against a banner depends on the
    // height at that moment.
    engine::Screen::SetResolution(720, height, false);
    // Called ahead of the pause so that the banner's view can be expected after only 0.2 s; the
    // settings test below waits two seconds instead.
    AdsDriver::LoadAtOnce();
    PlayAndPause();
    StepSeconds(0.2f);
    // At a width of 720, a height of 960 is the 3:4 screen that gets no banner, while 1280 and
    // 1560 leave room for one.
    const bool tall = height >= 1280;
    EXPECT_EQ(AdsManager::Instance().GetBigAdsBanner().IsShown(), tall);
    std::vector<engine::GameObject*> banners = AdsDriver::Local()->VisibleBannerViews();
    ASSERT_EQ(banners.size(), tall ? 1u : 0u);
    // Without a banner there is nothing to measure.
    if (!tall) return;
    // Screen pixels, y from the top: the banner's bottom edge lies above the panel's top edge.
    engine::Camera& camera = *FormManager::Instance().CurrentCamera();
    const float pixelsPerUnit = static_cast<float>(height) / engine::UIRoot::ScreenHeightUnits();
    // WorldToScreenPoint counts y from the bottom, so it is turned over here, and `sign` picks the
    // edge: +1 the bottom, -1 the top. At a height of 1280, a centre at y 1000 lies 280 from the
    // top; with half a height of 50 pixels its edges are at 330 and 230. This holds for widgets
    // centred on their position.
    auto fromTop = [&](engine::GameObject* object, float halfHeight, float sign) {
        const float y = static_cast<float>(height) - camera.WorldToScreenPoint(object->transform().position()).y;
        return y + sign * halfHeight * pixelsPerUnit;
    };
    auto* strip = ComponentAt<engine::SpriteWidget>(banners[0], "Strip");
    auto* panel = ComponentAt<engine::SpriteWidget>(Pause().PauseMainUI(), "Background");
    ASSERT_TRUE(strip && panel);
    // Larger values lie lower on the screen. From the top down the order has to be the clock, the
    // banner and the panel, with no overlap.
    const float bannerBottom = fromTop(&strip->gameObject(), 0.5f * strip->height(), 1.0f);
    const float panelTop = fromTop(&panel->gameObject(), 0.5f * panel->height(), -1.0f);
    EXPECT_LE(bannerBottom, panelTop) << "the banner covers the panel's top";
    auto* clock = ComponentAt<engine::Widget>(Hud().UIObject(), "TopLeft/Timer");
    ASSERT_NE(clock, nullptr);
    EXPECT_GE(fromTop(&strip->gameObject(), 0.5f * strip->height(), -1.0f), fromTop(&clock->gameObject(), 0.5f * clock->height(), 1.0f))
        << "the banner covers the HUD's clock";
}

// The generator names the cases Height960, Height1280 and Height1560, so a failure shows its
// screen height instead of an index.
INSTANTIATE_TEST_SUITE_P(ScreenHeights, PauseBanner, ::testing::Values(960, 1280, 1560),
                         [](const auto& info) { return "Height" + std::to_string(info.param); });

TEST_F(PauseAndGameOver, ResumeAndRestartAnswerOnceWhileThePanelZoomsAway) {
    PlayAndPause();
    Tap(PausePart("Resume"));
    Tap(PausePart("Restart"));  // the panel is on its way out: no restart
    EXPECT_TRUE(Pause().IsClosing());
    WaitReal(PauseForm::kZoomSeconds);
    // The log proves that the second tap was ignored: a restart that got through would have
    // written its event. Time running again shows that the resume itself was still carried out.
    EXPECT_EQ(EventCount(PauseForm::kRestartEvent), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(PauseAndGameOver, TheSettingsColumnFoldsOutAboveTheGearAndBackIn) {
    PlayAndPause();
    // The folded buttons wait at this height, so it serves as the base for the places they take
    // when the column is out.
    const float rest = PausePart("Vibration")->transform().localPosition().y;
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Pause().SettingButton(i)->activeSelf());
    Tap(PausePart("Setting"));
    WaitReal(PauseForm::kSettingSeconds);
    EXPECT_TRUE(Pause().IsSettingOn());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Pause().SettingButton(i)->activeSelf());
        // The places are 120 units apart: 120, 240 and 360 above the rest height for the buttons
        // 0, 1 and 2.
        EXPECT_FLOAT_EQ(Pause().SettingButton(i)->transform().localPosition().y, rest + 120.0f * static_cast<float>(i + 1));
    }
    // A quarter turn below zero reads as 270 on a scale from 0 to 360.
    EXPECT_FLOAT_EQ(PausePart("Setting")->transform().localEulerAngles().z, 270.0f);
    EXPECT_EQ(EventCount(PauseForm::kSettingEvent), 1);
    WaitReal(2.0f);  // the large banner has loaded meanwhile
    Picture("pause_settings.png");

    // The second tap catches the buttons part of the way down. If the fold out added its distance
    // to wherever they stood, they would end off their 120-unit places.
    Tap(PausePart("Setting"));
    Tap(PausePart("Setting"));  // out again before the fold in has ended: still in line
    WaitReal(PauseForm::kSettingSeconds);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(Pause().SettingButton(i)->transform().localPosition().y, rest + 120.0f * static_cast<float>(i + 1));
    Tap(PausePart("Setting"));
    WaitReal(PauseForm::kSettingSeconds);
    EXPECT_FALSE(Pause().IsSettingOn());
    for (int i = 0; i < 3; ++i) {
        // Hidden and back at the rest height: both matter, as a button left higher up would start
        // the next fold out from the wrong place.
        EXPECT_FALSE(Pause().SettingButton(i)->activeSelf());
        EXPECT_FLOAT_EQ(Pause().SettingButton(i)->transform().localPosition().y, rest);
    }
    EXPECT_FLOAT_EQ(PausePart("Setting")->transform().localEulerAngles().z, 0.0f);
}

TEST_F(PauseAndGameOver, TheHandButtonShowsTheOtherSideAtOnceAndSavesIt) {
    PlayAndPause();
    Tap(PausePart("Setting"));
    WaitReal(PauseForm::kSettingSeconds);
    EXPECT_EQ(IconOf("HandSetting"), SettingSwitches::kHandRightSprite);
    Tap(PausePart("HandSetting"));
    // Checked without a wait, so the icon has to change in the same tap. The file is read right
    // after it, which shows that the setting is saved during the pause and not first on resume: 1
    // goes with the left sprite, 0 with the right one.
    EXPECT_EQ(IconOf("HandSetting"), SettingSwitches::kHandLeftSprite);
    EXPECT_NE(SaveFileText().find("\"buttonDirection\":1"), std::string::npos) << SaveFileText();
    Tap(PausePart("HandSetting"));
    EXPECT_EQ(IconOf("HandSetting"), SettingSwitches::kHandRightSprite);
    EXPECT_NE(SaveFileText().find("\"buttonDirection\":0"), std::string::npos) << SaveFileText();
}

TEST_F(PauseAndGameOver, VibrationSwitchedOnBuzzesForASecondAndSwitchedOffDoesNot) {
    PlayAndPause();
    Tap(PausePart("Setting"));
    WaitReal(PauseForm::kSettingSeconds);
    // The counter is static and may already hold earlier plays, so only its change from here on is
    // compared.
    const int plays = engine::Rumble::playCount();
    // Vibration is on from SetUp(), so this tap switches it off and must not start the motor.
    Tap(PausePart("Vibration"));
    EXPECT_FALSE(VibratorManager::Instance().IsVibratorOn());
    EXPECT_EQ(engine::Rumble::playCount(), plays);
    EXPECT_EQ(IconOf("Vibration"), SettingSwitches::kVibrationOffSprite);
    Tap(PausePart("Vibration"));
    EXPECT_TRUE(VibratorManager::Instance().IsVibratorOn());
    EXPECT_EQ(engine::Rumble::playCount(), plays + 1);
    EXPECT_EQ(engine::Rumble::lastMilliseconds(), 1000u);
    EXPECT_EQ(IconOf("Vibration"), SettingSwitches::kVibrationOnSprite);
}

TEST_F(PauseAndGameOver, SoundSwitchedOffDuringThePauseStaysOffAfterResume) {
    PlayAndPause();
    Tap(PausePart("Setting"));
    WaitReal(PauseForm::kSettingSeconds);
    EXPECT_EQ(IconOf("Sound"), SettingSwitches::kSoundSprite);
    Tap(PausePart("Sound"));
    // Two states are involved: the saved choice of the player, and the mute in effect, which the
    // pause also sets. Resume lifts the second only as far as the first allows, so here the game
    // stays silent, unlike in the freeze test above.
    EXPECT_TRUE(SoundManager::Instance().IsSaveSoundMute());
    EXPECT_EQ(IconOf("Sound"), SettingSwitches::kMuteSprite);
    Tap(PausePart("Resume"));
    WaitReal(PauseForm::kZoomSeconds + 0.1f);
    EXPECT_FALSE(Pause().IsOpen());
    EXPECT_TRUE(SoundManager::Instance().IsSoundMute()) << "the player chose silence";
}

TEST_F(PauseAndGameOver, HomeWithTheColumnOutClosesAtOnceFoldsTheColumnAndOpensTheMenu) {
    PlayAndPause();
    // Taken before the column folds out, as the button itself moves with it.
    const float rest = PausePart("Vibration")->transform().localPosition().y;
    Tap(PausePart("Setting"));
    WaitReal(PauseForm::kSettingSeconds);
    Tap(PausePart("Home"));
    // No wait stands between the tap and these checks: unlike Resume and Restart, Home closes the
    // form without the zoom away.
    EXPECT_FALSE(Pause().IsOpen());
    EXPECT_FALSE(Pause().IsSettingOn());
    EXPECT_EQ(Game().CurrentGameModeName(), "StartMode");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(AdsManager::Instance().GetBigAdsBanner().IsShown());
    EXPECT_EQ(EventCount(PauseForm::kHomeEvent), 1);
    // Gives a fold still under way the time to end, so the checks below see where the buttons
    // finally come to rest.
    StepSeconds(PauseForm::kSettingSeconds);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Pause().SettingButton(i)->activeSelf());
        EXPECT_FLOAT_EQ(Pause().SettingButton(i)->transform().localPosition().y, rest);
    }
}

TEST_F(PauseAndGameOver, RestartTearsThePlayDownAndStartsANewOneAfterTheZoom) {
    PlayAndPause();
    // Kept for its address only. The old mode may be gone by the time of the comparison, so
    // nothing may be read through this pointer.
    const InGameMode* old = Game().CurrentGameMode().get();
    Tap(PausePart("Restart"));
    EXPECT_EQ(EventCount(PauseForm::kRestartEvent), 1);
    // The new play is in place at once, while the panel is still in front; only its clock waits
    // for the zoom to end.
    EXPECT_NE(Game().CurrentGameMode().get(), old);
    EXPECT_EQ(Game().CurrentGameModeName(), "GameNormalMode");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "frozen until the panel has zoomed away";
    WaitReal(PauseForm::kZoomSeconds + 0.05f);
    EXPECT_FALSE(Pause().IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(PauseAndGameOver, AnInterstitialOfferedByRestartKeepsTheGameFrozenAfterThePanelHasGone) {
    PlayAndPause();
    WaitReal(2.0f);  // the interstitial has loaded
    // Setting the count straight to the value in use spares the test a series of deaths.
    Game().SetDeathCount(AdsManager::Instance().GetAdsFront().RandomAds());  // this request shows one
    Tap(PausePart("Restart"));
    ASSERT_TRUE(AdsManager::Instance().GetAdsFront().IsAdsShowing());
    WaitReal(PauseForm::kZoomSeconds + 0.05f);
    EXPECT_FALSE(Pause().IsOpen());
    // Two things hold time still here, the pause form and the interstitial. The closing form must
    // not restart the clock while the other is still up; only closing the interstitial does.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the interstitial is still on screen";
    // The close button is pressed only after CloseSeconds() have passed, with a tenth of a second
    // to spare.
    WaitReal(AdsDriver::CloseSeconds() + 0.1f);
    Tap(AdsDriver::CloseButton());
    Step();
    EXPECT_FALSE(AdsManager::Instance().GetAdsFront().IsAdsShowing());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(GameOverTimeText, ReadsLikeThePlayTimer) {
    // Hundredths are cut, not rounded: 75.456 s is one minute and 15.456 s, shown as 01:15.45. As
    // a float, 119.99 is stored slightly below that value, and the text must still end in .99.
    // Minutes are not limited to two digits: 6000.5 s is 100 minutes and half a second.
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{0.0f, "00:00.00"}, {75.456f, "01:15.45"}, {119.99f, "01:59.99"}, {61.9f, "01:01.90"}, {6000.5f, "100:00.50"}};
    for (const auto& c : cases) EXPECT_EQ(RestartMenu::TimeText(c.seconds), c.text) << c.seconds;
}

TEST_F(PauseAndGameOver, TheResultsShowTheBestScoreTheScoreTheTimeTheTotalAndTheCoins) {
    SaveData save = DataManager::Instance().CurrentData();
    // Higher than the total of this play, so the best score on the form has to come from the save.
    save.score = 500;
    ASSERT_TRUE(DataManager::Instance().WriteDataJson(save));
    GameOver(Score(120, 61.9f, 100));
    EXPECT_EQ(MenuText("BestScore/Label"), "500");
    // Missiles and coins make up the score: 120 + 100 = 220. The time is left out here and enters
    // the total below with its whole seconds: 220 + 61 = 281.
    EXPECT_EQ(MenuText("CurrentScore/Label"), "220");
    EXPECT_EQ(MenuText("Time/Label"), "01:01.90");
    EXPECT_EQ(MenuText("TotalScore/Label"), "281");
    // Agrees with a fifth of the total rounded up: 281 / 5 is 56.2, giving 57, just as 185 points
    // give exactly 37 in the other tests.
    EXPECT_EQ(MenuText("Coin/Label"), "57");
}

TEST_F(PauseAndGameOver, ThePanelsPopOneAfterAnotherAndTheButtonsComeLast) {
    GameOverWith37Coins();
    auto panels = Menu().Panels();
    // The first panel is the mask, which starts from a scale of its own; the others start from
    // nothing.
    EXPECT_FLOAT_EQ(panels[0]->transform().localScale().x, RestartMenu::kMaskStartScale);
    for (std::size_t i = 1; i < panels.size(); ++i) EXPECT_EQ(panels[i]->transform().localScale().x, 0.0f) << i;
    // After four and a half pops, panels 0 to 3 are finished, panel 4 is in the middle of its pop
    // and panel 5 has not begun.
    StepSeconds(RestartMenu::kPopSeconds * 4.5f);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(panels[i]->transform().localScale().x, 1.0f) << i;
    EXPECT_GT(panels[4]->transform().localScale().x, 0.0f);
    EXPECT_EQ(panels[5]->transform().localScale().x, 0.0f);
    EXPECT_EQ(MenuPart("ButtonForm")->transform().localScale().x, 0.0f) << "the buttons come last";
    WaitForReveal();
    for (std::size_t i = 0; i < panels.size(); ++i) EXPECT_FLOAT_EQ(panels[i]->transform().localScale().x, 1.0f) << i;
    EXPECT_TRUE(MenuPart("AdReward")->activeSelf());
    Picture("game_over.png");
}

TEST_F(PauseAndGameOver, TheJetBlowsUpAboveTheMaskWhereItWentDownWhileThePanelsPopIn) {
    StartPlay();
    StepSeconds(1.0f);
    // Taken before the hit, while the jet is still flying, as the place where the blast has to
    // appear.
    const engine::Vector3 jetOnScreen = Game().MainCamera()->WorldToScreenPoint(Jet().transform().position());
    Jet().HitPlayer(nullptr);  // no shield: the play ends in this frame
    ASSERT_TRUE(Menu().IsOpen());
    // Early in the reveal, when the blast is burning and the panels that would cover it have
    // hardly begun to pop in.
    StepSeconds(0.15f);
    // Drawn bright through the dimming mask, at the jet's place on the screen.
    const std::vector<std::uint32_t> pixels = RenderPixels();
    const int w = engine::Screen::width(), h = engine::Screen::height();
    int brightest = 0;
    // Looks at every second pixel of a square reaching 20 pixels to each side, 21 by 21 samples,
    // since the bright part of the fire need not lie exactly on the jet's centre.
    for (int dy = -20; dy <= 20; dy += 2)
        for (int dx = -20; dx <= 20; dx += 2) {
            const int x = static_cast<int>(jetOnScreen.x) + dx, y = static_cast<int>(jetOnScreen.y) + dy;
            // Screen points count y from the bottom but the picture's rows run from the top, so y
            // = 0 is read from the last row, h - 1.
            const std::uint32_t p = pixels[static_cast<std::size_t>((h - 1 - y) * w + x)];
            // Adds two of the colour bytes, at most 510 together. A sum above 400 needs each of
            // them to be at least 146, so one bright channel alone does not pass.
            brightest = std::max(brightest, static_cast<int>((p >> 16) & 0xFF) + static_cast<int>((p >> 8) & 0xFF));
        }
    EXPECT_GT(brightest, 400) << "the blast's fire is seen over the mask";
    Picture("game_over_blast.png");
    // Under the panels, which cover it as they pop in.
    auto depthOf = [](engine::GameObject* object) {
        // Collects the lowest depth in the whole subtree. Comparing a panel's lowest with the
        // blast's highest shows that the entire panel lies in front, not just one part of it.
        int lowest = 1 << 30;
        std::vector<engine::Renderable*> drawn;
        object->GetComponentsInChildren(drawn);
        for (engine::Renderable* r : drawn) lowest = std::min(lowest, r->depth());
        return lowest;
    };
    int highestBlast = 0;
    std::vector<engine::Renderable*> blast;
    MenuPart("Blast")->GetComponentsInChildren(blast);
    // With nothing found, highestBlast would stay 0 and the comparisons with the panels would
    // prove nothing.
    ASSERT_FALSE(blast.empty());
    for (engine::Renderable* r : blast) highestBlast = std::max(highestBlast, r->depth());
    EXPECT_GT(depthOf(MenuPart("Blast")), depthOf(MenuPart("Mask2")));
    // Mask2 is itself one of the panels but belongs under the blast, so it is left out of this
    // check.
    for (engine::GameObject* panel : Menu().Panels())
        if (panel != MenuPart("Mask2")) {
            EXPECT_GT(depthOf(panel), highestBlast) << panel->name();
        }
}

TEST_F(PauseAndGameOver, TheBackKeyActsAsHomeDuringTheRevealAndTheRevealStops) {
    GameOverWith37Coins();
    // Two pops in, so the key arrives in the middle of the reveal and there are later pops left to
    // stop.
    StepSeconds(RestartMenu::kPopSeconds * 2.0f);
    input_.TapBack();
    Step(2);
    EXPECT_EQ(Game().CurrentGameModeName(), "StartMode");
    EXPECT_FALSE(Menu().IsOpen());
    EXPECT_EQ(EventCount(RestartMenu::kHomeEvent), 1);
    // Leaving by the back key credits the coins just as the home button does.
    EXPECT_EQ(Saved().coin, 37);
    // A whole reveal's time passes after leaving, so a sequence that was still running would have
    // reached the buttons by now.
    WaitForReveal();
    EXPECT_EQ(MenuPart("ButtonForm")->transform().localScale().x, 0.0f) << "no pop carries on behind the menu";
}

TEST_F(PauseAndGameOver, AWatchedVideoDoublesThe37CoinsOnceAnd74AreSavedOnLeaving) {
    GameOverWith37Coins();
    WaitForReveal();
    EXPECT_EQ(MenuText("Coin/Label"), "37");
    // Separates an ad that has not loaded from a button that does not answer.
    ASSERT_TRUE(AdsManager::Instance().GetAdsRewarded().IsLoaded());
    Tap(MenuPart("AdReward"));
    Step();
    ASSERT_NE(AdsDriver::FullScreen(), nullptr);
    WaitReal(AdsDriver::RewardSeconds() + 0.5f);  // watched to the end
    CloseVideo();
    EXPECT_EQ(MenuText("Coin/Label"), "74");
    EXPECT_FALSE(MenuPart("AdReward")->activeSelf());
    EXPECT_EQ(EventCount(RestartMenu::kRewardEvent), 1);
    // The doubled amount exists only on the form so far. Crediting 37 at the game over and 74 on
    // leaving would add up to 111, which the last check rules out.
    EXPECT_EQ(Saved().coin, 0) << "the coins are credited when the form is left";
    Tap(MenuPart("ButtonForm/Home"));
    EXPECT_EQ(Game().CurrentGameModeName(), "StartMode");
    EXPECT_EQ(Saved().coin, 74);
}

TEST_F(PauseAndGameOver, AVideoClosedEarlyPaysNothingAndTheButtonStays) {
    GameOverWith37Coins();
    WaitForReveal();
    Tap(MenuPart("AdReward"));
    Step();
    // Stops short of the reward, for which the test above waits RewardSeconds().
    WaitReal(1.0f);
    CloseVideo();
    EXPECT_EQ(AdsDriver::FullScreen(), nullptr);
    EXPECT_EQ(MenuText("Coin/Label"), "37");
    // The offer stays open after an early close, so the player can try again; after a paid video
    // the button is hidden.
    EXPECT_TRUE(MenuPart("AdReward")->activeSelf());
    // Closing the video must not leave the game frozen.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Tap(MenuPart("ButtonForm/ReStart"));
    EXPECT_EQ(Game().CurrentGameModeName(), "GameNormalMode");
    EXPECT_EQ(EventCount(RestartMenu::kRestartEvent), 1);
    // Restart is a way of leaving the form as well, so it credits the coins too, here without the
    // doubling.
    EXPECT_EQ(Saved().coin, 37);
}

}  // namespace
}  // namespace contrail::test
