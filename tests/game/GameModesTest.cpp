// The three game modes through the real loop: what a play hands its HUD and when, the clock held by
// the intro while the first wave is already out, the background event, the reward-points notice, the
// moves of the mode table (restart from pause, a fatal hit, home and play again from game over) and
// what a finished play leaves in the save file on disk.
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/AdsManager.h"
#include "app/MainManager.h"
#include "data/JsonDataParser.h"
#include "engine/audio/AudioSource.h"
#include "flight/DragController.h"
#include "game/EndMode.h"
#include "game/PlayFieldFixture.h"
#include "game/PlayHud.h"
#include "game/RewardToast.h"
#include "game/StartMode.h"
#include "services/GameServiceIds.h"
#include "services/GooglePlayManager.h"
#include "services/RewardPoints.h"
#include "services/SoundManager.h"
#include "ui/FormFactory.h"

namespace contrail::test {
namespace {

// What the fakes below were asked, in order.
std::vector<std::string>* gCalls = nullptr;
// Does nothing while no list is installed, so the recording classes can also be called during
// teardown, after gCalls is reset.
void Note(const std::string& call) {
    if (gCalls) gCalls->push_back(call);
}

// A HUD that records what the play asks of it.
class RecordingHud : public Form, public PlayHud, public PausableForm {
public:
    std::string ClassName() const override { return "InGameMainUI"; }
    // The base form runs first and the note follows, so the recorder really opens and closes and
    // IsOpen() can be checked beside the call list.
    void OpenForm() override {
        Form::OpenForm();
        Note("Open");
    }
    void CloseForm() override {
        Form::CloseForm();
        Note("Close");
    }
    // Counted instead of noted: the running clock reaches the HUD every frame, and a note for each
    // would drown the exact call lists the tests compare.
    void SetTimer(float time) override {
        ++timerCalls;
        lastTimer = time;
    }
    void SetItem(std::span<Item* const> itemArr) override {
        // The span is only a view of the caller's array, so the pointers are copied out. The items
        // themselves still belong to the play, which is why it has to send nulls when it drops
        // them.
        items.assign(itemArr.begin(), itemArr.end());
        Note("SetItem");
    }
    void AddTutorialItem() override { Note("AddTutorialItem"); }
    void GameResume() override { Note("GameResume"); }
    void OnPauseEvent() override { Note("OnPauseEvent"); }

    int timerCalls = 0;
    float lastTimer = -1.0f;
    std::vector<Item*> items;
};

// Records nothing, so opening or closing it leaves the call list untouched.
class PlainPauseForm : public Form {
public:
    std::string ClassName() const override { return "PauseForm"; }
};

class RecordingToast : public Form, public RewardToast {
public:
    std::string ClassName() const override { return "RbToastForm"; }
    // Both numbers go into the note, so one string comparison checks the call and its arguments,
    // as in "StartRBTost 35 1".
    void StartRBTost(int point, int over) override { Note("StartRBTost " + std::to_string(point) + " " + std::to_string(over)); }
};

// A reward-points client whose state a test sets.
class FakeRewardPoints : public RewardPointsClient {
public:
    const std::string& CountryCode() const override { return country; }
    int GetRBState() const override { return state; }
    int GetRealRbPoint() const override { return 35; }
    int GetRBOver() const override { return 1; }
    // Leaving STATE_TOAST is how a test sees that the play has consumed the waiting result.
    void ClearState() override { state = STATE_SIGNIN; }
    void SetRbPoint(int) override {}
    void GetRewardBridgePoint() override {}
    void RBStart() override {}

    // By default the client is Korean and has a result waiting, so a test changes only the part it
    // is about.
    std::string country = "kr";
    int state = STATE_TOAST;
};

// A play whose start records the running score it found, so a test sees what the last play left.
class ProbedPlay : public GameNormalMode {
public:
    explicit ProbedPlay(ScoreData& found) : found(found) {}
    void Initialize() override {
        // Must be read before the base Initialize, which resets the running score to zero.
        found = InGameManager::Instance().CurrentScoreData();
        GameNormalMode::Initialize();
    }
    // Refers to a local of the test and is written only in Initialize, so the test must keep that
    // local alive through the mode change.
    ScoreData& found;
};

// A main menu whose start records the coins on disk and whether the game-over form was still open.
class ProbedMenu : public StartMode {
public:
    ProbedMenu(int& coins, bool& restartOpen) : coins(coins), restartOpen(restartOpen) {}
    void Initialize() override {
        // Both values are taken before StartMode::Initialize runs, so they show what the previous
        // mode's release had already done and not what the menu does itself.
        coins = DataManager::Instance().CurrentData().coin;
        Form* restart = FormManager::Instance().GetWindow<Form>(ModeForms::kRestartMenu);
        // A form that was never created comes back null and counts as closed.
        restartOpen = restart && restart->IsOpen();
        StartMode::Initialize();
    }
    int& coins;
    bool& restartOpen;
};

class Modes : public PlayFieldFixture {
protected:
    void TearDown() override {
        // These settings are global and would leak into the next test. A fake client is a local of
        // the test body and already gone by now, so its pointer is dropped before the base fixture
        // takes the scene down.
        gCalls = nullptr;
        InstallRewardPoints(nullptr);
        Pattern::ForgetPatternDatas();
        PlayFieldFixture::TearDown();
    }
    // The cast is unchecked, so call this only while the current mode is a GameNormalMode or
    // derives from it; once a hit has switched to EndMode it is invalid.
    GameNormalMode& Play() { return static_cast<GameNormalMode&>(*Game().CurrentGameMode()); }
    bool IsOpen(const std::string& key) {
        Form* form = FormManager::Instance().GetWindow<Form>(key);
        return form && form->IsOpen();
    }
    void Save(void (*change)(SaveData&)) {
        SaveData save = DataManager::Instance().CurrentData();
        change(save);
        ASSERT_TRUE(DataManager::Instance().WriteDataJson(save));
    }
    // Reads the file itself and not the manager's copy in memory, so a value that was changed but
    // never written shows up as a failure.
    nlohmann::json SaveFileOnDisk() {
        EXPECT_TRUE(DataManager::Instance().Flush());  // the file is written in the background
        std::ifstream in(dataDir / "Data" / "SaveData.json");
        return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    // A score record as a play would leave it at its end.
    static ScoreData Record(int missile, float seconds, int coin) {
        // Gives the parts a total is made of: Record(120, 61.9f, 100) is 120 + 100 + 61 whole
        // seconds = 281.
        return ScoreData::AddTimeScore(ScoreData::AddCoinScore(ScoreData::AddMissileScore(ScoreData(), missile), coin), seconds);
    }
    // The fake service keeps each score it was sent, so this count grows over a test and does not
    // start again for each case.
    std::size_t Reported() {
        return GooglePlayManager::Instance().client().Scores(GameServiceIds::leaderboard_ranking()).size();
    }
    // Guided missiles of the test table that are out.
    int TableMissiles() {
        int n = 0;
        // The comparison adds 0 or 1. Counting by the name in kTwoWaves keeps other missiles of
        // the pool out of the result.
        for (EnemyMissile* m : Active<EnemyMissile>("MissilePool")) n += m->GetMissileStatus().objectName == "Test";
        return n;
    }
};

// The same scene with recording forms in place of the HUD, the pause form and the toast.
class ModesWithFakes : public Modes {
protected:
    void BeforeScene() override {
        // The recorders take the game's own keys, so the modes open them without knowing, and
        // Hud() can ask for the recorder type under the same key.
        FormFactory::Register<RecordingHud>(ModeForms::kInGameMainUI);
        FormFactory::Register<PlainPauseForm>(ModeForms::kPauseForm);
        FormFactory::Register<RecordingToast>(ModeForms::kRbToastForm);
        gCalls = &calls;
    }
    void TearDown() override {
        Modes::TearDown();
        FormFactory::Add(ModeForms::kRbToastForm, nullptr);  // the recording toast ends with this fixture
    }
    // Dereferences the window without a check, so it may be used only after a play has created the
    // HUD.
    RecordingHud& Hud() { return *FormManager::Instance().GetWindow<RecordingHud>(ModeForms::kInGameMainUI); }
    std::vector<std::string> calls;
};

// The HUD is opened and closed again at once, then given its items while hidden. It opens for good
// only when the camera tracks the jet.
TEST_F(ModesWithFakes, APlayFillsItsHudWhileHiddenAndBringsItUpWithTheControlsAtTimeZero) {
    Game().ChangeGameMode(std::make_shared<GameNormalMode>());
    // The whole list is compared, so this also proves that the menu before the play sent the HUD
    // nothing.
    EXPECT_EQ(calls, (std::vector<std::string>{"Open", "Close", "AddTutorialItem", "SetItem"}));
    ASSERT_EQ(Hud().items.size(), 2u);
    EXPECT_EQ(Hud().items[0], Play().FixedItem(0));
    EXPECT_EQ(Hud().items[1], Play().FixedItem(1));
    EXPECT_NE(Play().FixedItem(0), nullptr);
    EXPECT_FALSE(Hud().IsOpen());
    EXPECT_TRUE(IsOpen(ModeForms::kIntroLogo));
    EXPECT_FALSE(AdsManager::Instance().GetAdsBanner().IsShown()) << "the play hides the banner";

    Step(2);  // the camera tracks the jet: the controls come up
    ASSERT_TRUE(Play().IsStart());
    EXPECT_EQ(calls.back(), "Open");
    EXPECT_TRUE(Hud().IsOpen());
    EXPECT_TRUE(IsOpen(ModeForms::kDragController));
    EXPECT_EQ(Hud().timerCalls, 1) << "only the zero of the controls while the intro runs";
    EXPECT_EQ(Hud().lastTimer, 0.0f);

    StepThroughIntro();
    StepSeconds(1.0f);
    // Exact equality is right here: the HUD is handed the very float that the play keeps, not one
    // computed apart.
    EXPECT_EQ(Hud().lastTimer, Play().Time()) << "the HUD shows the clock every frame once it runs";
    EXPECT_NEAR(Play().Time(), 1.0f, 0.02f);

    calls.clear();
    Game().ChangeGameMode(std::make_shared<StartMode>());
    // The release closes the HUD first and then empties its item slots.
    EXPECT_EQ(calls, (std::vector<std::string>{"Close", "SetItem"}));
    EXPECT_EQ(Hud().items, (std::vector<Item*>{nullptr, nullptr})) << "the HUD keeps nothing of the dropped items";
    EXPECT_FALSE(IsOpen(ModeForms::kDragController));
}

// Sends the background event in three situations, and only the first may reach the HUD: in play
// with nothing on top, with the pause form open, and back in the menu.
TEST_F(ModesWithFakes, TheBackgroundEventPausesThroughTheHudOnlyWhenNothingElseIsOnScreen) {
    // Holding the pointer keeps the mode object alive after the switch, so the empty event at the
    // end proves that the release unsubscribes, not the destructor.
    auto play = std::make_shared<GameNormalMode>();  // kept past its release
    Game().ChangeGameMode(play);
    Step(2);
    MainManager& app = *MainManager::Instance();
    app.OnApplicationPause(true);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "OnPauseEvent"), 1);

    FormManager::Instance().OpenWindow(ModeForms::kPauseForm);
    // Cleared after the form is opened, so what follows can come only from the event.
    calls.clear();
    app.OnApplicationPause(true);
    EXPECT_TRUE(calls.empty()) << "the pause form is open already";
    FormManager::Instance().CloseWindow(ModeForms::kPauseForm);

    app.OnApplicationPause(false);  // coming back calls nothing
    EXPECT_TRUE(calls.empty());

    Game().ChangeGameMode(std::make_shared<StartMode>());
    calls.clear();
    app.OnApplicationPause(true);
    EXPECT_TRUE(calls.empty()) << "the menu is not paused: the play unsubscribed";
    EXPECT_TRUE(app.onAppPauseEvent.Empty());
}

TEST_F(ModesWithFakes, AWaitingPointsResultIsShownOnceAndOnlyForAKoreanClient) {
    FakeRewardPoints client;
    client.country = "us";
    InstallRewardPoints(&client);
    StartPlay();
    EXPECT_EQ(client.state, RewardPointsClient::STATE_TOAST) << "not Korean: the play leaves the result alone";
    EXPECT_FALSE(IsOpen(ModeForms::kRbToastForm));

    // The play is already running when the country changes, so the notice has to be picked up by
    // its frames and not only at its start.
    client.country = "kr";
    calls.clear();
    // Three frames, yet the list below holds one call: clearing the state with the first showing
    // keeps the next frames from showing it again.
    Step(3);
    EXPECT_EQ(client.state, RewardPointsClient::STATE_SIGNIN);
    EXPECT_TRUE(IsOpen(ModeForms::kRbToastForm));
    EXPECT_EQ(calls, (std::vector<std::string>{"StartRBTost 35 1"}));
}

TEST_F(Modes, WithoutAToastFormTheNoticeIsClearedAndTheRegistryNamesTheKey) {
    // A null factory takes the key out of the registry, so opening the form fails with the logged
    // line instead of creating one.
    FormFactory::Add(ModeForms::kRbToastForm, nullptr);  // a build without the toast's class
    FakeRewardPoints client;
    InstallRewardPoints(&client);
    errors_.clear();
    StartPlay();
    // The state is cleared although nothing could be shown; otherwise the play would try again,
    // and log again, every frame.
    EXPECT_EQ(client.state, RewardPointsClient::STATE_SIGNIN);
    EXPECT_TRUE(LogContains("UIForm.RbToastForm is not class name"));
    EXPECT_EQ(Game().CurrentGameModeName(), "GameNormalMode");
}

// Two rows alike but for Wave_Time, one missile each, so the number of missiles tells how many
// waves have come out.
const char* const kTwoWaves = R"([
  {"Wave_Time": 0, "Object Name": "Test", "Move Speed": 0.5, "Turn Speed": 0.1, "LimitDegree": 45,
   "Object_Type": 1, "Missile_Life Time": 30, "Type": 1},
  {"Wave_Time": 1, "Object Name": "Test", "Move Speed": 0.5, "Turn Speed": 0.1, "LimitDegree": 45,
   "Object_Type": 1, "Missile_Life Time": 30, "Type": 1}])";

TEST_F(Modes, TheClockStandsWhileTheIntroRunsButTheWaveOfSecondZeroIsAlreadyOut) {
    // The table has to be in place before the play starts, since the wave of second 0 is fired
    // with the start.
    Pattern::SetPatternDatas(JsonDataParser::ParseGamePatternData(kTwoWaves, "Test.json"));
    StartPlay();
    EXPECT_EQ(TableMissiles(), 1) << "the wave of second 0 comes with the play";
    StepSeconds(2.0f);
    ASSERT_TRUE(IsOpen(ModeForms::kIntroLogo));
    EXPECT_EQ(Play().Time(), 0.0f);
    EXPECT_EQ(TableMissiles(), 1);
    StepThroughIntro();
    // The clock stands at about 0.9 here, although well over two seconds of frames have run. Had
    // the waves followed the frames, the second one would be out already.
    StepSeconds(0.9f);
    EXPECT_EQ(TableMissiles(), 1) << "second 1 of the clock, not of the frames";
    // Takes the clock to about 1.1, just past the wave of second 1.
    StepSeconds(0.2f);
    EXPECT_EQ(TableMissiles(), 2);
    EXPECT_EQ(Game().CurrentGameModeName(), "GameNormalMode");
}

TEST_F(Modes, SavedShieldsGiveAShieldInEffectAndLeaveOneFewerOnDisk) {
    const struct {
        // The shields on disk before the play, whether one is in effect once the controls are up
        // (1 or 0), and the shields left on disk: 3 saved gives one in effect and 2 left.
        int saved, inEffect, left;
    } cases[] = {{3, 1, 2}, {1, 1, 0}, {0, 0, 0}};
    // The case without shields comes last, so it also shows that a shield from an earlier play
    // does not carry over.
    for (const auto& c : cases) {
        SaveData save = DataManager::Instance().CurrentData();
        save.shield = c.saved;
        ASSERT_TRUE(DataManager::Instance().WriteDataJson(save));
        Game().ChangeGameMode(std::make_shared<GameNormalMode>());
        EXPECT_EQ(SaveFileOnDisk()["shield"], c.saved) << "nothing is spent before the controls come up";
        // The second frame brings up the controls, and that is the moment a saved shield is spent.
        Step(2);
        EXPECT_EQ(Game().ContainsItem("Shield"), c.inEffect == 1) << c.saved;
        EXPECT_EQ(SaveFileOnDisk()["shield"], c.left) << c.saved;
        Game().ChangeGameMode(std::make_shared<StartMode>());
    }
}

TEST_F(Modes, TheGameOverTotalsTheRecordReportsOnlyABetterBestAndCountsEveryPlay) {
    ASSERT_TRUE(GooglePlayManager::Instance().isSignedIn());
    // The same 281-point play meets four earlier bests. Against 0 it is saved and reported;
    // against 281 and 300 nothing changes; against 280 it wins by one point and makes the second
    // report.
    const struct {
        int best, saved;
        std::size_t reported;
    } cases[] = {{0, 281, 1}, {281, 281, 1}, {300, 300, 1}, {280, 281, 2}};
    // Taken once and raised by one per case, because each game over adds a play whether or not the
    // score is a new best.
    int plays = DataManager::Instance().CurrentData().playTime;
    for (const auto& c : cases) {
        SaveData save = DataManager::Instance().CurrentData();
        save.score = c.best;
        ASSERT_TRUE(DataManager::Instance().WriteDataJson(save));
        // The record is set by hand and the game-over mode entered directly, so no play's clock
        // adds seconds to the total.
        Game().SetCurrentScoreData(Record(120, 61.9f, 100));
        Game().ChangeGameMode(std::make_shared<EndMode>());
        Step();
        ++plays;
        EXPECT_EQ(ScoreData::ScoreCalculation(Game().CurrentScoreData()), 281);
        // (281 + 4) / 5 in whole numbers is 57, a fifth rounded up.
        EXPECT_EQ(Game().CurrentScoreData().CoinData(), 57);
        EXPECT_EQ(SaveFileOnDisk()["score"], c.saved) << c.best;
        EXPECT_EQ(SaveFileOnDisk()["playTime"], plays) << c.best;
        EXPECT_EQ(Reported(), c.reported) << "a play equal to the best is not reported: " << c.best;
        EXPECT_TRUE(IsOpen(ModeForms::kRestartMenu));
        // Going home credits the coins, so each of the four rounds adds its 57 to the sum checked
        // after the loop.
        Game().ChangeGameMode(std::make_shared<StartMode>());
    }
    EXPECT_EQ(SaveFileOnDisk()["coin"], 4 * 57);
}

TEST_F(Modes, RestartFromPauseAddsTheOldPlaysSecondsBeforeTheNewPlayStartsFromZero) {
    StartPlay();
    StepThroughIntro();
    StepSeconds(3.0f);
    Game().AddMissileScore(10);
    ScoreData found;
    // The pause form's restart: the field goes first, then the old play is released.
    Game().GameRelease();
    // The switch releases the old play before it starts the new one, and the probe looks in
    // between: by then the seconds must be in the record, and the reset not yet done.
    Game().ChangeGameMode(std::make_shared<ProbedPlay>(found));
    EXPECT_EQ(found.MissileScore(), 10);
    EXPECT_NEAR(found.TimeScore(), 3.0f, 0.02f) << "the old play's seconds are still added";
    EXPECT_EQ(Game().CurrentScoreData(), ScoreData()) << "the new play starts from zero";
    EXPECT_TRUE(IsOpen(ModeForms::kIntroLogo));
    EXPECT_EQ(Play().Time(), 0.0f);
}

TEST_F(Modes, AFatalHitEndsThePlayInsideTheHitAndHomeCreditsTheCoinsBeforeTheMenuClears) {
    SaveData save = DataManager::Instance().CurrentData();
    save.coin = 10;
    ASSERT_TRUE(DataManager::Instance().WriteDataJson(save));
    StartPlay();
    ASSERT_TRUE(IsOpen(ModeForms::kDragController));
    // Replaces the running score in mid-play. The intro still holds the clock at zero, so no
    // seconds are added and the total stays 120 + 100 = 220.
    Game().SetCurrentScoreData(Record(120, 0.0f, 100));
    Jet().HitPlayer(nullptr);
    ASSERT_EQ(Game().CurrentGameModeName(), "EndMode") << "the switch happens inside the hit";
    EXPECT_FALSE(IsOpen(ModeForms::kDragController));
    EXPECT_FALSE(IsOpen(ModeForms::kIntroLogo));
    EXPECT_TRUE(IsOpen(ModeForms::kRestartMenu));
    EXPECT_TRUE(AdsManager::Instance().GetAdsBanner().IsShown()) << "the game-over screen shows the banner";
    EXPECT_EQ(Game().CurrentScoreData().CoinData(), 44);  // 220 points

    // Both start with the opposite of what is expected, so a probe that never ran would fail the
    // checks.
    int coinsAtMenu = -1;
    bool restartOpenAtMenu = true;
    Game().ChangeGameMode(std::make_shared<ProbedMenu>(coinsAtMenu, restartOpenAtMenu));
    // 10 coins were saved and the 220 points pay 44 more.
    EXPECT_EQ(coinsAtMenu, 54) << "the coins are credited before the menu starts";
    EXPECT_FALSE(restartOpenAtMenu);
    EXPECT_TRUE(IsOpen(ModeForms::kMainMenu));
    EXPECT_EQ(SaveFileOnDisk()["coin"], 54);
    EXPECT_EQ(CameraControl().CameraState(), CameraController::CAMERA_STATE::MAIN_MENU);
}

TEST_F(Modes, PlayAgainFromGameOverCreditsTheCoinsAndStartsAFreshPlay) {
    StartPlay();
    Game().SetCurrentScoreData(Record(50, 0.0f, 0));
    Jet().HitPlayer(nullptr);
    ASSERT_EQ(Game().CurrentGameModeName(), "EndMode");
    // The game-over mode pays out on release, so going straight into a new play must credit the
    // coins just as going home does.
    Game().ChangeGameMode(std::make_shared<GameNormalMode>());
    // 50 points pay 10 coins, and this save started with none.
    EXPECT_EQ(SaveFileOnDisk()["coin"], 10);
    EXPECT_FALSE(IsOpen(ModeForms::kRestartMenu));
    EXPECT_FALSE(IsOpen(ModeForms::kMainMenu));
    EXPECT_EQ(Game().CurrentScoreData(), ScoreData());
    Step(2);
    EXPECT_TRUE(Jet().gameObject().activeSelf());
    EXPECT_TRUE(Play().IsStart());
}

TEST_F(Modes, HomeFromPauseClosesThePlayAndTheMenuStartsItsMusicAndBannerAgain) {
    Step();
    ASSERT_TRUE(AdsManager::Instance().GetAdsBanner().IsShown()) << "the menu shows the banner";
    StartPlay();
    EXPECT_FALSE(IsOpen(ModeForms::kMainMenu));
    Game().ChangeGameMode(std::make_shared<StartMode>());
    EXPECT_TRUE(IsOpen(ModeForms::kMainMenu));
    EXPECT_FALSE(IsOpen(ModeForms::kDragController));
    EXPECT_FALSE(IsOpen(ModeForms::kIntroLogo));
    EXPECT_TRUE(AdsManager::Instance().GetAdsBanner().IsShown()) << "a play's end puts the banner back";
    EXPECT_TRUE(LogContains("StartMode Init"));
    // One more frame, to see that nothing in the menu's own update hides the banner again.
    Step();
    EXPECT_TRUE(AdsManager::Instance().GetAdsBanner().IsShown());
    EXPECT_EQ(Game().CurrentScoreData().CoinData(), 0) << "a play left from pause pays nothing";
}

// The play's music takes its livelier mix while the jet is in fever, and its first mix again after;
// a new play's music begins in its first mix whatever the last play ended in.
TEST_F(Modes, TheFeverLiftsThePlaysMusic) {
    StartPlay();
    engine::AudioSource* music = SoundManager::Instance().BgmAudio();
    ASSERT_NE(music, nullptr);
    ASSERT_EQ(music->clip()->name(), "Sound/Ingame");
    EXPECT_EQ(music->clip()->mixes(), 2);
    // The first mix is number 0, and the clip has two.
    EXPECT_EQ(music->mix(), 0);
    // Spawning a fever missile is enough to mark the fever, so the test needs no jet in that
    // state; the music follows on the next frame.
    Game().FeverSpawnMissile();  // as the jet's fever does, once a physics step
    Step();
    EXPECT_EQ(music->mix(), SoundManager::kLiftMix);
    Game().FeverMissileDestroy();
    Step();
    EXPECT_EQ(music->mix(), 0);
    // Ends this play in fever on purpose, so the lifted mix is what the next play finds.
    Game().FeverSpawnMissile();
    Step();
    Game().ChangeGameMode(std::make_shared<GameNormalMode>());
    // Checked without a step in between: the new play must set the mix as it starts, not a frame
    // later.
    EXPECT_EQ(music->mix(), 0) << "the next play's music begins lifted";
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(Modes, AWholePlayLeavesItsBestItsCountAndItsCoinsInTheSaveFile) {
    StartPlay();
    StepThroughIntro();
    StepSeconds(4.0f);
    ASSERT_EQ(Game().CurrentGameModeName(), "GameNormalMode");
    Game().AddMissileScore(30);
    // Read before the hit, because the hit replaces the mode and Play() would then cast the wrong
    // type.
    const float seconds = Play().Time();
    Jet().HitPlayer(nullptr);
    // The total counts whole seconds only, so the fraction is cut off here as well.
    const int total = 30 + static_cast<int>(seconds);
    // The best and the count are written at the game over, but the coins only when it is left, so
    // the file is read after this switch.
    Game().ChangeGameMode(std::make_shared<StartMode>());
    nlohmann::json file = SaveFileOnDisk();
    EXPECT_EQ(file["score"], total);
    EXPECT_EQ(file["playTime"], 1);
    // About 4 seconds give 33 or 34 points, and either pays 7 coins, as (33 + 4) / 5 and (34 + 4)
    // / 5 are both 7.
    EXPECT_EQ(file["coin"], (total + 4) / 5);
    EXPECT_EQ(file["isAgreement"], true);
}

}  // namespace
}  // namespace contrail::test
