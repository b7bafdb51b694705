// The in-play HUD through the real in-game scene and its shipped template: the clock's text, colour
// and pulse, the play-time reports to the reward-points client, the beginner's gift and its finger,
// the count labels, the hand setting's side and the slides. A picture of a play with the HUD is
// written next to the test program (hud_play.png) for people to look at.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SdlGraphics.h"
#include "engine/render/SdlScreenshot.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/SpriteWidget.h"
#include "game/StartMode.h"
#include "items/FixedItemButton.h"
#include "items/ItemFixture.h"
#include "screens/InGameMainUI.h"
#include "screens/PauseForm.h"
#include "services/RewardPoints.h"
#include "services/SoundManager.h"
#include "ui/ChildPath.h"
#include "ui/IntroLogo.h"

namespace contrail::test {
namespace {

using BUTTON_DIRECTION = InGameMainUI::BUTTON_DIRECTION;

// A reward-points client that only notes the play-time reports it receives.
class ReportRecorder final : public RewardPointsClient {
public:
    const std::string& CountryCode() const override { return country; }
    int GetRBState() const override { return STATE_SIGNIN; }
    int GetRealRbPoint() const override { return 0; }
    int GetRBOver() const override { return 0; }
    void ClearState() override {}
    void SetRbPoint(int point) override { pending = point; }
    // This call starts an update, so the points last given to SetRbPoint become a report here. A
    // SetRbPoint with no call after it leaves no trace, and the pending value stays for the next
    // update.
    void GetRewardBridgePoint() override { reports.push_back(pending); }
    void RBStart() override {}

    std::vector<int> reports;  // the points of each update started, in order

private:
    std::string country = "kr";
    int pending = 0;
};

// A returning player's scene with no attack waves and a jet nothing can hit, so a play lasts as long
// as a test wants.
class Hud : public ItemFixture {
protected:
    void SetUp() override {
        ItemFixture::SetUp();
        // The recorder goes in after the base set-up, so nothing that happens there can add a
        // report.
        InstallRewardPoints(&recorder);
    }
    void TearDown() override {
        // The recorder is a member of this fixture, so its pointer is withdrawn before the base
        // tears down and before the member itself is destroyed.
        InstallRewardPoints(nullptr);
        ItemFixture::TearDown();
    }

    // A play whose HUD is up and has finished sliding in.
    void Play() {
        StartPlay();
        // The jet is protected before any time passes, so no hit can end the play during the
        // slide. The extra 0.1 s puts the controls at rest, which the tests that note resting
        // positions rely on.
        MakeJetUntouchable();
        StepSeconds(InGameMainUI::kSlideSeconds + 0.1f);
    }
    void Home() {
        // Going back to the start mode ends the play, so a following Play() opens the HUD afresh
        // and runs its per-play resets and gift again.
        Game().ChangeGameMode(std::make_shared<StartMode>());
        Step(2);
    }
    InGameMainUI& Ui() { return *FormManager::Instance().GetWindow<InGameMainUI>(InGameMainUI::kKey); }
    // A missing label turns into a text that no expectation matches, so the check fails readably
    // instead of reading through null.
    std::string Text(engine::Label* label) { return label ? label->text() : "(no label)"; }
    // Parses the save file's text rather than asking DataManager, so a change that was made only
    // in memory shows up as a difference. The parse check is an EXPECT because an ASSERT cannot be
    // used in a function that returns a value; after a failed parse the test goes on with the
    // record as it stands.
    SaveData Saved() {
        SaveData record;
        std::string reason;
        EXPECT_TRUE(SaveData::FromText(SaveFileText(), record, reason)) << reason;
        return record;
    }
    // Starts from the current record, so only these four fields change. Passing 3 as giftedPlays
    // rules out the beginner's gift, which would otherwise add one to each count when the play
    // opens. Call it before Play(), since the gift and the side of the buttons are settled by the
    // opening.
    void Save(int flares, int emps, int giftedPlays, BUTTON_DIRECTION side = BUTTON_DIRECTION::RIGHT) {
        SaveData save = DataManager::Instance().CurrentData();
        save.flare = flares;
        save.emp = emps;
        save.tutorialPlayTime = giftedPlays;
        save.buttonDirection = side;
        ASSERT_TRUE(DataManager::Instance().WriteDataJson(save));
    }
    // A press of a HUD button and the frame after it, in which the labels show what it changed.
    void Press(engine::GameObject* button) {
        Tap(button);
        Step();
    }
    // How many effects of the clip at that resource path are playing now.
    static long PlayingCount(const std::string& path) {
        const auto& sources = SoundManager::Instance().ActiveSoundSources();
        // A clip carries its resource path as its name. Sources without a clip and those that have
        // finished are passed over, so the result tells what can be heard at this moment, not what
        // has been played so far.
        return std::count_if(sources.begin(), sources.end(), [&](engine::AudioSource* source) {
            return source->clip() && source->clip()->name() == path && source->isPlaying();
        });
    }
    // Where an object of the UI is on the screen, in pixels.
    engine::Vector3 OnScreen(engine::GameObject* object) {
        // Local positions are measured from a parent that may sit at either edge, so questions
        // about sides and edges are asked in pixels through the UI camera.
        return FormManager::Instance().CurrentCamera()->WorldToScreenPoint(object->transform().position());
    }
    // Index 0 is the flare and 1 the EMP, the same order as CountLabel and ItemUi.
    engine::GameObject* Button(int i) { return &Ui().ItemUi(i)->gameObject(); }

    ReportRecorder recorder;
};

TEST_F(Hud, TheClockReadsMinutesSecondsAndHundredthsWithThreeMinuteDigitsPastNinetyNineMinutes) {
    Play();
    // Hundredths are cut, not rounded: 75.456 s is one minute and 15.456 s, shown as 01:15.45.
    // 119.99 has no exact float, yet must still read .99. Minutes never roll over into hours:
    // 6061.5 s is 101 minutes and 1.5 s.
    const struct {
        float time;
        const char* text;
    } cases[] = {
        {0.0f, "00:00.00"},     {75.456f, "01:15.45"},   {119.99f, "01:59.99"}, {599.5f, "09:59.50"},
        {5999.99f, "99:59.99"}, {6000.0f, "100:00.00"},  {6061.5f, "101:01.50"}, {60000.0f, "1000:00.00"},
    };
    for (const auto& c : cases) {
        // No frame runs between setting the time and reading the label, so the text is the one
        // this very call wrote.
        Ui().SetTimer(c.time);
        EXPECT_EQ(Text(Ui().TimerLabel()), c.text) << c.time;
    }
}

TEST_F(Hud, APlayShowsTheClockAtZeroInWhiteWhileTheIntroHoldsIt) {
    Play();
    EXPECT_TRUE(Ui().IsOpen());
    // The slide's whole time has passed by now, so a clock that ran under the intro would already
    // show more than zero.
    EXPECT_EQ(Text(Ui().TimerLabel()), "00:00.00");
    EXPECT_EQ(Ui().TimerLabel()->color(), engine::Color::White());
    EXPECT_EQ(Text(Ui().ScoreLabel()), "Score: 0");
}

TEST_F(Hud, TheClockTurnsRedOverTwoMinutesThenKeepsItsColourAndPulses) {
    Play();
    // The colour fades evenly from white to red over 120 s: red stays at 1 while green and blue
    // are 1 - time/120, so 60 s gives 0.5.
    Ui().SetTimer(60.0f);
    engine::Color half = Ui().TimerLabel()->color();
    EXPECT_FLOAT_EQ(half.r, 1.0f);
    EXPECT_FLOAT_EQ(half.g, 0.5f);
    EXPECT_FLOAT_EQ(half.b, 0.5f);
    Ui().SetTimer(119.99f);
    const engine::Color nearlyRed = Ui().TimerLabel()->color();
    EXPECT_FLOAT_EQ(nearlyRed.r, 1.0f);
    // At 119.99 s green is 1 - 119.99/120, about 0.00008: nearly red, but still a step of the
    // fade. This is the colour kept from here on.
    EXPECT_LT(nearlyRed.g, 0.001f);
    EXPECT_FALSE(Ui().IsTimerTweeningStart());
    EXPECT_EQ(Ui().TimerUI()->transform().localScale().x, 1.0f);

    // Two minutes exactly already counts as over. The fade stops without a last write, so the
    // label keeps the colour of 119.99 s, and the pulse sets its starting scale within the same
    // call.
    Ui().SetTimer(120.0f);
    EXPECT_EQ(Ui().TimerLabel()->color(), nearlyRed) << "from two minutes on the colour stays";
    EXPECT_TRUE(Ui().IsTimerTweeningStart());
    EXPECT_FLOAT_EQ(Ui().TimerUI()->transform().localScale().x, InGameMainUI::kPulseFrom);
    Ui().SetTimer(150.0f);
    EXPECT_EQ(Ui().TimerLabel()->color(), nearlyRed);
    // A steady shrink from 1.3 to 1 stands near 1.015 after 0.95 s. The next 0.15 s carry it past
    // the full second to about 0.1 s into a new round, near 1.27, which tells a repeating pulse
    // from one that stops at 1.
    StepSeconds(0.95f);
    EXPECT_LT(Ui().TimerUI()->transform().localScale().x, 1.05f) << "shrinks to 1 over a second";
    StepSeconds(0.15f);
    EXPECT_GT(Ui().TimerUI()->transform().localScale().x, 1.2f) << "and starts again from 1.3";

    Home();
    Play();  // the next play's opening ends the pulse
    EXPECT_FALSE(Ui().IsTimerTweeningStart());
    EXPECT_EQ(Ui().TimerUI()->transform().localScale().x, 1.0f);
    EXPECT_EQ(Ui().TimerLabel()->color(), engine::Color::White());
}

TEST_F(Hud, PlayTimeIsReportedOnEveryTenthSecondAfterTheFirstTenWorthOneTwoOrThreePoints) {
    Play();
    // A report needs a second not seen before, divisible by ten, and a time above 10. In the first
    // row 10.0 is not above 10 but uses up second 10, so 10.5 is silent too and only 20.0 reports.
    // The worth changes just after a full minute: 60 s still gives 1 and 70 s gives 2, 120 s gives
    // 2 and 130 s gives 3.
    const struct {
        const char* what;
        std::vector<float> times;
        std::vector<int> reports;
    } cases[] = {
        {"a frame at exactly 10 s skips that report", {9.99f, 10.0f, 10.5f, 19.99f, 20.0f}, {1}},
        {"just past 10 s reports", {9.99f, 10.01f, 10.5f}, {1}},
        {"one report per second reached", {20.0f, 20.2f, 20.9f, 21.0f}, {1}},
        {"60 s is still worth 1, 70 s 2", {59.9f, 60.0f, 69.9f, 70.0f}, {1, 2}},
        {"120 s is worth 2, 130 s 3", {119.9f, 120.0f, 129.9f, 130.0f, 6000.0f}, {2, 3, 3}},
        {"seconds between the tens report nothing", {31.0f, 45.0f, 59.0f}, {}},
    };
    for (const auto& c : cases) {
        // Setting the clock back to zero replaces the second remembered from the row before. The
        // list is cleared after it, so each row starts from nothing.
        Ui().SetTimer(0.0f);
        recorder.reports.clear();
        for (float t : c.times) Ui().SetTimer(t);
        EXPECT_EQ(recorder.reports, c.reports) << c.what;
    }
}

TEST_F(Hud, ARealPlayReportsAtTwentySecondsButNotAtTenWhenAFrameEndsExactlyOnTen) {
    StartPlay();
    MakeJetUntouchable();
    // Quarter-second frames add up to exactly 10 s, so the clock meets 10.0 itself.
    for (int i = 0; i < 160 && Game().CurrentGameModeName() == "GameNormalMode"; ++i) {
        // A quarter is exact in binary, so forty such frames add up to 10.0 with no rounding
        // error. The loop's 160 frames are 40 s, enough for the intro and 21 s of play, and they
        // bound the wait if the clock never gets there.
        Step(1, 0.25f);
        if (Text(Ui().TimerLabel()) == "00:21.00") break;
    }
    EXPECT_EQ(Text(Ui().TimerLabel()), "00:21.00");
    // The single point is the report at 20 s. The frame that landed on 10.0 used up that second
    // without reporting, as in the first row of the test above.
    EXPECT_EQ(recorder.reports, std::vector<int>{1});
    EXPECT_EQ(Ui().BeforeTime(), 21);
}

TEST_F(Hud, TheFirstThreePlaysOfANewPlayerGetTheGiftAndTheFingerTheFourthNeither) {
    for (int play = 1; play <= 4; ++play) {
        Play();
        const SaveData saved = Saved();
        // No item is used in between, so the stock equals the number of gifts: 1, 2, 3, and still
        // 3 in the fourth play. The count of gifted plays stops there as well.
        const int gifts = std::min(play, InGameMainUI::kGiftPlays);
        EXPECT_EQ(saved.tutorialPlayTime, gifts) << "play " << play;
        EXPECT_EQ(saved.flare, gifts) << "play " << play;
        EXPECT_EQ(saved.emp, gifts) << "play " << play;
        EXPECT_EQ(Ui().FingerObject()->activeSelf(), play <= 3) << "play " << play;
        EXPECT_EQ(Text(Ui().CountLabel(0)), std::to_string(gifts) + "/5") << "play " << play;
        // Each round must start from the menu, as the gift belongs to the opening of a play.
        Home();
    }
}

TEST_F(Hud, TheGiftNeverRaisesAnItemAboveFiveNorTakesAnyAway) {
    // Each item is topped up on its own. With 5 flares and 4 EMPs only the EMP rises, to 5, and
    // the play still counts as gifted. With 8 flares the stock is neither raised nor cut down to
    // 5.
    const struct {
        int flares, emps, gifted;
        int flaresAfter, empsAfter, giftedAfter;
    } cases[] = {
        {5, 4, 0, 5, 5, 1},
        {8, 0, 2, 8, 1, 3},  // bought in the shop beyond five: kept
        {2, 2, 3, 2, 2, 3},  // no gift after three plays
    };
    for (const auto& c : cases) {
        Save(c.flares, c.emps, c.gifted);
        Play();
        const SaveData saved = Saved();
        EXPECT_EQ(saved.flare, c.flaresAfter) << c.flares << "/" << c.emps << "/" << c.gifted;
        EXPECT_EQ(saved.emp, c.empsAfter) << c.flares << "/" << c.emps << "/" << c.gifted;
        EXPECT_EQ(saved.tutorialPlayTime, c.giftedAfter) << c.flares << "/" << c.emps << "/" << c.gifted;
        Home();
    }
}

TEST_F(Hud, TheItemButtonsShowTheirItemsAndReadZeroOfFiveWhenUsedUp) {
    Save(0, 2, 3);
    Play();
    EXPECT_EQ(Ui().ItemUi(0)->UiSprite()->spriteName(), "Flare");
    EXPECT_EQ(Ui().ItemUi(1)->UiSprite()->spriteName(), "EmpUI");
    EXPECT_EQ(Text(Ui().CountLabel(0)), "0/5");
    EXPECT_EQ(Text(Ui().CountLabel(1)), "2/5");
    // The whole text is compared, so a press without a flare may not alter any field of the
    // record, not just the flare count.
    const std::string before = SaveFileText();
    Press(Button(0));  // no flare left: nothing happens
    EXPECT_EQ(SaveFileText(), before);
    EXPECT_EQ(Text(Ui().CountLabel(0)), "0/5");
    Press(Button(1));
    EXPECT_EQ(Saved().emp, 1);
    EXPECT_EQ(Text(Ui().CountLabel(1)), "1/5");
    // The two EMPs go in one play, 2 to 1 to 0, with the label and the file agreeing at the end.
    Press(Button(1));
    EXPECT_EQ(Text(Ui().CountLabel(1)), "0/5");
    EXPECT_EQ(Saved().emp, 0);
}

TEST_F(Hud, PressingTheFlareWithTheFingerShownHidesTheFingerAndSpendsTheFlareOnDisk) {
    Play();  // a new player's first play: one flare and one EMP as a gift
    ASSERT_TRUE(Ui().FingerObject()->activeSelf());
    ASSERT_EQ(Saved().flare, 1);
    // The finger bobs between its place and 60 units above the middle of the flare's button.
    const float target = Button(0)->transform().localPosition().y + InGameMainUI::kFingerLift;
    // Both extremes start far outside any real height, so the first frame replaces them.
    float lowest = 1e9f, highest = -1e9f;
    for (int frame = 0; frame < 70; ++frame) {
        Step();
        const float y = Ui().FingerObject()->transform().localPosition().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    // The finger is sampled once a frame and may turn between two samples, hence the 2 units of
    // slack. The frames have to cover a full bob, since both of its ends are checked.
    EXPECT_NEAR(lowest, target, 2.0f);
    EXPECT_GT(highest, target + 80.0f);
    Press(Button(0));
    EXPECT_FALSE(Ui().FingerObject()->activeSelf());
    EXPECT_EQ(Saved().flare, 0);
    // The untouched EMP shows that the press spent one item and not the whole gift.
    EXPECT_EQ(Saved().emp, 1);
    EXPECT_EQ(Text(Ui().CountLabel(0)), "0/5");
}

TEST_F(Hud, TheItemButtonsSitOnTheSideOfTheHandSettingAndMoveOverOnResume) {
    Save(1, 1, 3, BUTTON_DIRECTION::LEFT);
    Play();
    const float middle = static_cast<float>(engine::Screen::width()) / 2.0f;
    EXPECT_EQ(Ui().ItemButtonParent()->parent()->name(), "BottomLeft");
    EXPECT_LT(OnScreen(Button(0)).x, middle);
    // The resting place is measured from the corner the buttons hang on: positive x leads inward
    // from the left edge, negative x from the right. The hiding offset has the opposite sign, so
    // the buttons leave over their own edge.
    EXPECT_GT(Ui().BasicItemPos().x, 0.0f);
    EXPECT_EQ(Ui().ItemDirection().x, -InGameMainUI::kItemHideOffset);

    // The hand setting changed in the pause form's settings column, as a player does it.
    Tap(Ui().PauseUI());
    // The buttons slide out while the form zooms in. Waiting for the longer of the two leaves the
    // buttons fully hidden and the form's buttons at their final places, where the next tap has to
    // hit.
    StepSeconds(std::max(InGameMainUI::kSlideSeconds, PauseForm::kZoomSeconds) + 0.1f);
    EXPECT_LT(OnScreen(Button(0)).x, 0.0f) << "hidden past the left edge while paused";
    engine::GameObject* pauseForm = FormManager::Instance().GetWindow<PauseForm>(PauseForm::kKey)->UIObject();
    Tap(ChildAt(pauseForm, "Bottom/PauseMain/Setting"));
    // The switch has to have finished moving out of the column before it is tapped.
    StepSeconds(PauseForm::kSettingSeconds + 0.1f);
    Tap(ChildAt(pauseForm, "Bottom/PauseMain/HandSetting"));
    // The choice reaches the disk at once, while the buttons keep their old corner until Resume.
    EXPECT_EQ(Saved().buttonDirection, BUTTON_DIRECTION::RIGHT);
    EXPECT_EQ(Ui().ItemButtonParent()->parent()->name(), "BottomLeft") << "moves over only on resume";
    Tap(ChildAt(pauseForm, "Bottom/PauseMain/Resume"));
    StepSeconds(InGameMainUI::kSlideSeconds + 0.1f);
    EXPECT_EQ(Ui().ItemButtonParent()->parent()->name(), "BottomRight");
    EXPECT_GT(OnScreen(Button(0)).x, middle);
    EXPECT_LT(OnScreen(Button(0)).x, static_cast<float>(engine::Screen::width()));
    EXPECT_LT(Ui().BasicItemPos().x, 0.0f);
    Press(Button(0));  // where the thumb now finds it
    EXPECT_EQ(Saved().flare, 0);
}

TEST_F(Hud, TheItemButtonsSoundOnlyTheirItemAndThePauseButtonThePressSound) {
    Save(1, 0, 3);
    Play();
    // The silent press comes first: with nothing played yet, any sound found after it could only
    // be its own.
    Press(Button(1));  // no EMP left: no sound at all
    EXPECT_EQ(PlayingCount("Sound/Button1"), 0);
    EXPECT_EQ(PlayingCount("Sound/emp3"), 0);
    Press(Button(0));
    EXPECT_EQ(PlayingCount("Sound/Flare"), 1);
    EXPECT_EQ(PlayingCount("Sound/Button1"), 0);
    Tap(Ui().PauseUI());
    EXPECT_EQ(PlayingCount("Sound/Button1"), 1);
}

TEST_F(Hud, TheControlsSlideOutOnPauseEvenWithTheGameStoppedAndBackOnResume) {
    Play();
    engine::GameObject* pause = Ui().PauseUI();
    // Resting places are noted after Play() has let the slide finish. The later checks are
    // relative to them.
    const engine::Vector3 rest = pause->transform().localPosition();
    const engine::Vector3 itemsRest = Ui().ItemButtonParent()->transform().localPosition();
    EXPECT_EQ(itemsRest.x, Ui().BasicItemPos().x);
    Tap(pause);
    EXPECT_TRUE(FormManager::Instance().GetWindow<Form>(InGameMainUI::kPauseFormKey)->IsOpen());
    // With the scale at zero scaled time stands still, so the controls can reach their hidden
    // places only if the slide runs on unscaled time.
    engine::Time::SetTimeScale(0.0f);  // as a paused game stands
    StepSeconds(InGameMainUI::kSlideSeconds + 0.1f);
    EXPECT_FLOAT_EQ(pause->transform().localPosition().y, rest.y + InGameMainUI::kSlideDistance);
    EXPECT_FLOAT_EQ(Ui().ItemButtonParent()->transform().localPosition().x, itemsRest.x + InGameMainUI::kItemHideOffset);
    // Calls the HUD directly instead of pressing the form's Resume button, so only the HUD's own
    // way back is tried here.
    Ui().GameResume();
    StepSeconds(InGameMainUI::kSlideSeconds + 0.1f);
    EXPECT_FLOAT_EQ(pause->transform().localPosition().y, rest.y);
    EXPECT_FLOAT_EQ(Ui().ItemButtonParent()->transform().localPosition().x, itemsRest.x);
    // The time scale is shared by the whole program. Left at zero, it would freeze the tests that
    // run after this one.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(Hud, TheBackKeyDuringPlayOpensThePauseForm) {
    Play();
    const float rest = Ui().PauseUI()->transform().localPosition().y;
    input_.TapBack();
    // Two frames are far less than the slide takes, so the button is only required to have started
    // upward, not to have arrived.
    Step(2);
    EXPECT_TRUE(FormManager::Instance().GetWindow<Form>(InGameMainUI::kPauseFormKey)->IsOpen());
    EXPECT_GT(Ui().PauseUI()->transform().localPosition().y, rest) << "the pause button slides up";
}

TEST_F(Hud, APictureOfAPlayWithTheHud) {
    Play();
    // Waits for the intro to close so that it does not cover the picture. The frame limit keeps a
    // stuck intro from hanging the test.
    for (int frame = 0; frame < 600 && FormManager::Instance().GetWindow<Form>(IntroLogo::kKey)->IsOpen(); ++frame) Step();
    MissileData guided(MissileStatus(MISSILE_KIND::Guided, 12, MissileStatus::STRAIGHT_DIRECTION::NONE, "Guided_Missile"),
                       TrackingStatus(0.6f, 5.0f, 45.0f));
    for (int i = 0; i < 6; ++i) Game().FireMissile(guided);
    StepSeconds(1.5f);
    // 100 for coins and 240 for missiles add up to the 340 on the label.
    Game().SetCurrentScoreData(ScoreData::AddMissileScore(ScoreData::AddCoinScore(ScoreData(), 100), 240));
    StepSeconds(1.2f);  // the "+N" pop-ups have gone
    // Set after the last stepped frame, so the picture shows 01:15.45 and not the play's real
    // time.
    Ui().SetTimer(75.456f);
    EXPECT_EQ(Text(Ui().ScoreLabel()), "Score: 340");
    std::filesystem::path file = std::filesystem::path(GAME_SCREENSHOT_DIR) / "hud_play.png";
    std::unique_ptr<engine::Graphics> graphics = engine::CreateSdlGraphics(1.0f);
    std::string error;
    ASSERT_TRUE(engine::WriteScreenshot(world(), *graphics, engine::Screen::width(), engine::Screen::height(), file.string(), error))
        << error;
    // A floor on the size catches a file that was created but left empty or cut short.
    EXPECT_GT(std::filesystem::file_size(file), 10000u);
    // Every widget of the HUD lies inside the screen.
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    // The position of each part is checked, not its outline, so a part whose edge hangs over the
    // screen's border would still pass.
    for (engine::GameObject* part : {Ui().PauseUI(), Ui().TimerUI(), &Ui().ScoreLabel()->gameObject(), Button(0), Button(1)}) {
        const engine::Vector3 at = OnScreen(part);
        EXPECT_TRUE(at.x > 0.0f && at.x < w && at.y > 0.0f && at.y < h) << part->name() << " at " << at.x << ", " << at.y;
    }
}

}  // namespace
}  // namespace contrail::test
