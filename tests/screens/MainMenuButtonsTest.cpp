// The main menu's buttons through the real in-game scene, the shipped template and the local ad
// stand-in, pressed where a finger would press them: the rewarded video for diamonds and the burst
// that flies to the shop button, remove ads, the reward-points buttons and their automatic form, the
// settings column with its mask, the three switches, the shop, the store and the counters. Pictures
// of the menu with the settings column out and of the diamond burst in flight are written next to the
// test program (main_menu_settings.png, main_menu_diamonds.png).
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FakeRewardPoints.h"
#include "ads/AdsDriver.h"
#include "engine/core/Screen.h"
#include "engine/input/Rumble.h"
#include "engine/render/Graphics.h"
#include "engine/render/SdlGraphics.h"
#include "engine/render/SdlScreenshot.h"
#include "engine/widgets/Button.h"
#include "engine/physics/Collider.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/SpriteWidget.h"
#include "game/PlayFieldFixture.h"
#include "screens/MainMenu.h"
#include "screens/ShopUIForm.h"
#include "services/AnalyticsManager.h"
#include "services/RewardPoints.h"
#include "services/SoundManager.h"
#include "services/VibratorManager.h"
#include "ui/ChildPath.h"
#include "ui/FormFactory.h"
#include "ui/RewardParticle.h"

namespace contrail::test {
namespace {

// Stands in for a reward-points form: counts its openings and shows nothing, so the menu under it
// stays pressable.
template <int Which>
class CountingForm : public Form {
public:
    // The menu's reward-points forms come in two kinds, so the template argument picks the name: 0
    // gives the off form, 1 the on form.
    std::string ClassName() const override { return Which == 0 ? "RbOffUIForm" : "RbOnUIForm"; }
    void Start() override {}
    void OpenForm() override {
        ++opened;
        Form::OpenForm();
    }
    // Each instantiation has its own static count, so openings of the off form and the on form are
    // told apart. It outlives a single test, which is why BeforeScene sets it back to 0.
    static inline int opened = 0;
};
using OffForm = CountingForm<0>;
using OnForm = CountingForm<1>;

// Drives the real menu by taps and reads results back from where they end up: the save file, the
// analytics file, the sprites and labels. Derived fixtures vary the start through
// ChangeSaveBeforeScene or KeepsSplash.
class MenuButtons : public PlayFieldFixture {
protected:
    void BeforeScene() override {
        OffForm::opened = OnForm::opened = 0;
        // Registered under the keys the menu itself opens, so its own code path creates the
        // counting forms without knowing about them.
        FormFactory::Register<OffForm>(MainMenu::kRbOffForm);
        FormFactory::Register<OnForm>(MainMenu::kRbOnForm);
        AdsDriver::LoadAtOnce();
        // The client is a member of this fixture, so a test can change its country or state in
        // mid-run and the menu sees the change.
        InstallRewardPoints(&points);
        // Runs last in the setup and ahead of the scene, so a derived fixture's save is in place
        // when the menu first draws.
        ChangeSaveBeforeScene();
    }
    void TearDown() override {
        // The installed pointer leads into this fixture object. It is taken back here, before the
        // object and its client are gone.
        InstallRewardPoints(nullptr);
        PlayFieldFixture::TearDown();
    }
    virtual void ChangeSaveBeforeScene() {}

    // The result is dereferenced at once, so the menu form must already exist. It may be closed:
    // tests still read its parts after a play has started.
    MainMenu& Menu() { return *FormManager::Instance().GetWindow<MainMenu>(MainMenu::kKey); }
    // Looks the child up again on each call, by its path from the form's root object.
    engine::GameObject* Part(const std::string& path) { return ChildAt(Menu().UIObject(), path); }
    engine::GameObject* Bottom(const char* name) { return Part(std::string("BottomForm/Bottom/") + name); }
    engine::GameObject* VideoButton() { return Part("BottomForm/BottomLeft/AdReward"); }
    std::string Caption() { return Bottom("SettingCaption")->GetComponent<engine::Label>()->text(); }
    engine::SpriteWidget* Sprite(const std::string& path) { return ComponentAt<engine::SpriteWidget>(Menu().UIObject(), path); }
    std::string IconOf(const char* name) { return Sprite(std::string("BottomForm/Bottom/") + name + "/Icon")->spriteName(); }
    float MaskAlpha() { return Sprite("Mask")->color().a; }
    bool VideoButtonUsable() { return VideoButton()->GetComponent<engine::Button>()->isEnabled(); }
    // Searches below the menu's root. Null means no burst is in flight, which several tests rely
    // on.
    RewardParticle* Burst() { return Menu().UIObject()->GetComponentInChildren<RewardParticle>(); }

    // The save record as the file on disk holds it, once every save handed over has reached it.
    nlohmann::json SaveOnDisk() const {
        EXPECT_TRUE(DataManager::Instance().Flush());
        std::ifstream in(dataDir / "Data" / "SaveData.json");
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions turned off, a missing or broken file gives a discarded value instead of
        // a throw here; the caller's at() then throws, so the test still fails.
        return nlohmann::json::parse(text.str(), nullptr, false);
    }
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        // Flushed first, so events already reported but not yet written are in the file when it is
        // read.
        AnalyticsManager::Instance().Flush();
        std::ifstream in(dataDir / AnalyticsManager::kFileName);
        // The file holds one JSON object per line. A line that does not parse, or has no "event",
        // throws and fails the test.
        for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line).at("event").get<std::string>());
        return events;
    }
    long EventCount(const std::string& name) const {
        const std::vector<std::string> events = Events();
        return std::count(events.begin(), events.end(), name);
    }
    void WaitForVideo() {
        // Steps for at most 60 frames and stops as soon as the video is there. If one is already
        // loaded, no frame passes.
        for (int frame = 0; frame < 60 && !AdsManager::Instance().GetAdsRewarded().IsLoaded(); ++frame) Step();
        ASSERT_TRUE(AdsManager::Instance().GetAdsRewarded().IsLoaded());
    }
    // Presses the video button and watches the video to its reward (the video stays on screen).
    void WatchVideo() {
        WaitForVideo();
        Tap(VideoButton());
        ASSERT_NE(AdsDriver::FullScreen(), nullptr);
        // The extra tenth of a second carries the run just past the moment the reward is paid, so
        // callers can check the grant with the video still open.
        StepSeconds(AdsDriver::RewardSeconds() + 0.1f);
    }
    void CloseVideo() {
        // Needs a video on screen, since the close button belongs to it.
        ASSERT_NE(AdsDriver::FullScreen(), nullptr);
        Tap(AdsDriver::CloseButton());
    }
    void Picture(const char* name) {
        std::filesystem::path file = std::filesystem::path(GAME_SCREENSHOT_DIR) / name;
        WritePicture(file);
    }

    FakeRewardPoints points;
};

TEST_F(MenuButtons, TheVideoButtonWithNoVideoLoadedDoesNothing) {
    // The first video has to be loaded before the load time is raised, so that the long wait falls
    // on the one after it.
    WaitForVideo();
    engine::Settings::Set("ads.loadSeconds", 60.0);
    WatchVideo();
    CloseVideo();  // the next video takes a minute to load
    FormManager::Instance().CloseWindow(MainMenu::kKey);
    FormManager::Instance().OpenWindow(MainMenu::kKey);  // the opening makes the button usable again
    StepSeconds(4.0f);  // the first burst has landed
    // These two checks fix the case under test: the button takes presses, yet there is no video. A
    // tap that does nothing then has only the missing video as its reason.
    ASSERT_TRUE(VideoButtonUsable());
    ASSERT_FALSE(AdsManager::Instance().GetAdsRewarded().IsLoaded());
    const int diamonds = SaveOnDisk().at("diamond");
    Tap(VideoButton());
    StepSeconds(AdsDriver::RewardSeconds() + 0.1f);
    EXPECT_EQ(AdsDriver::FullScreen(), nullptr);
    EXPECT_EQ(SaveOnDisk().at("diamond"), diamonds);
    EXPECT_EQ(Burst(), nullptr);
    // The one event comes from the video watched at the start; the second tap adds none.
    EXPECT_EQ(EventCount(MainMenu::kRewardEvent), 1);
}

TEST_F(MenuButtons, APaidVideoPutsTwentyDiamondsOnDiskAndTheyFlyToTheShopButton) {
    engine::Settings::Set("ads.loadSeconds", 60.0);  // the video after this one loads long after the burst
    WatchVideo();
    // Checked with the video still open: the grant reaches the disk when the reward is earned, not
    // when the video closes or the diamonds land.
    EXPECT_EQ(SaveOnDisk().at("diamond"), MainMenu::kRewardDiamonds);
    EXPECT_EQ(EventCount(MainMenu::kRewardEvent), 1);
    EXPECT_FALSE(VideoButtonUsable());
    EXPECT_EQ(Burst(), nullptr) << "the diamonds fly once the video has closed";
    CloseVideo();
    Step();
    RewardParticle* burst = Burst();
    ASSERT_NE(burst, nullptr);
    int arrivals = 0;
    bool done = false;
    float doneAt = 0.0f;
    burst->arrivalEvent.Add([&](bool last) {
        // The call with the flag set marks the end of the burst and is not counted as an arrival.
        // It records the burst's own clock, which the time limit below is checked against.
        if (last) done = true, doneAt = burst->Time();
        else ++arrivals;
    });
    engine::GameObject* shop = Bottom("ShopButton");
    // Read before any landing. The bump changes the button's scale and not its position, so the
    // target can be compared exactly.
    const engine::Vector3 target = shop->transform().position();
    EXPECT_EQ(burst->TargetPos().x, target.x);
    EXPECT_EQ(burst->TargetPos().y, target.y);

    StepSeconds(1.5f);  // the particle system's own motion: the diamonds are out around the video button
    EXPECT_GT(burst->InFlight(), 10);
    // Starts at the button's resting scale, so only growth beyond 1 can raise it.
    float biggest = 1.0f;
    bool pictured = false;
    // At 60 frames a second, 150 frames are 2.5 s. With the 1.5 s before them the burst reaches
    // about 4 s, past the limit of 2/0.6 + 0.05, or about 3.38 s, so a late finish is seen as late
    // and not cut off.
    for (int frame = 0; frame < 150 && !done; ++frame) {
        Step();
        biggest = std::max(biggest, shop->transform().localScale().x);
        // Takes the first frame at or after 1.8 s; the flag keeps later frames from overwriting
        // the picture.
        if (!pictured && burst->Time() >= 1.8f) {
            Picture("main_menu_diamonds.png");
            pictured = true;
        }
    }
    EXPECT_TRUE(done);
    EXPECT_LE(doneAt, 2.0f / RewardParticle::kPullRate + 0.05f) << "every diamond lands by 2/0.6 s";
    EXPECT_GE(arrivals, 15);
    EXPECT_GT(biggest, 1.05f) << "each landing bumps the shop button";
    // The loop ends in the frame of the last landing, so the button must be back at exactly its
    // resting size by then.
    EXPECT_EQ(shop->transform().localScale().x, 1.0f);
    // The burst may still hang under the menu in the frame that reports its end; it has to be gone
    // one frame later.
    Step();
    EXPECT_EQ(Burst(), nullptr) << "the burst removes itself";
    EXPECT_FALSE(VideoButtonUsable()) << "no new video has loaded";
    EXPECT_EQ(Sprite("BottomForm/BottomLeft/AdReward/Icon")->color(), MainMenu::kDimColor);

    // No new video has loaded yet, so what makes the button usable again is the opening itself.
    // The diamonds are compared once more because reopening must not pay a second time.
    FormManager::Instance().CloseWindow(MainMenu::kKey);
    FormManager::Instance().OpenWindow(MainMenu::kKey);
    Step();
    EXPECT_TRUE(VideoButtonUsable()) << "a new opening";
    EXPECT_EQ(SaveOnDisk().at("diamond"), MainMenu::kRewardDiamonds);
}

TEST_F(MenuButtons, TheNextLoadedVideoMakesTheButtonUsableAgain) {
    WatchVideo();
    EXPECT_FALSE(VideoButtonUsable());
    CloseVideo();  // the next video loads at once
    WaitForVideo();
    // One more frame after the load gives the menu an update in which to light the button again.
    Step();
    EXPECT_TRUE(VideoButtonUsable());
    EXPECT_EQ(Sprite("BottomForm/BottomLeft/AdReward/Icon")->color().a, 1.0f);
}

TEST_F(MenuButtons, AVideoClosedBeforeItsEndGrantsNothingAndStartsNoBurst) {
    WaitForVideo();
    Tap(VideoButton());
    // Half the time to the reward, so the video closes with nothing earned.
    StepSeconds(AdsDriver::RewardSeconds() / 2);
    CloseVideo();
    // Leaves a full second for a burst or a late grant to show up before checking that neither
    // came.
    StepSeconds(1.0f);
    EXPECT_EQ(SaveOnDisk().at("diamond"), 0);
    EXPECT_EQ(Burst(), nullptr);
    EXPECT_EQ(EventCount(MainMenu::kRewardEvent), 0);
}

TEST_F(MenuButtons, RemoveAdsGrantsTheRemovalAtOnceAndHides) {
    engine::GameObject* button = Part("BottomForm/BottomLeft/AdButton");
    ASSERT_TRUE(button->activeSelf());
    Tap(button);
    EXPECT_EQ(SaveOnDisk().at("isAdsRemoved"), true);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(EventCount("buy_ad"), 1);
}

class AdsRemovedMenu : public MenuButtons {
protected:
    void ChangeSaveBeforeScene() override {
        // Starts from the current record, so the fields not set here keep their values.
        SaveData save = DataManager::Instance().CurrentData();
        save.isAdsRemoved = true;
        save.coin = 1234;
        save.diamond = 56;
        ASSERT_TRUE(DataManager::Instance().WriteDataJson(save));
    }
};

TEST_F(AdsRemovedMenu, HidesRemoveAdsFromTheFirstFrameAndShowsTheSavedBalances) {
    EXPECT_FALSE(Part("BottomForm/BottomLeft/AdButton")->activeSelf());
    EXPECT_EQ(ComponentAt<engine::Label>(Menu().UIObject(), "TopForm/Top/Coin/Label")->text(), "1234");
    EXPECT_EQ(ComponentAt<engine::Label>(Menu().UIObject(), "TopForm/Top/Diamond/Label")->text(), "56");
    // Changes the save behind the menu's back. The label must follow within one frame, without the
    // menu being reopened.
    SaveData save = DataManager::Instance().CurrentData();
    save.coin = 99;
    ASSERT_TRUE(DataManager::Instance().WriteDataJson(save));
    Step();
    EXPECT_EQ(ComponentAt<engine::Label>(Menu().UIObject(), "TopForm/Top/Coin/Label")->text(), "99");
}

TEST_F(MenuButtons, OutsideKoreaTheRewardPointsButtonsStayHiddenAndNoFormOpensByItself) {
    points.country = "us";
    // Both states are tried because each has its own button: the off button goes with no linked
    // account, the on button with a linked one. Outside Korea neither may show.
    for (int state : {RewardPointsClient::STATE_PROCESS, RewardPointsClient::STATE_SIGNIN}) {
        points.state = state;
        // Half a second of frames gives the automatic form time to open, if it were going to.
        StepSeconds(0.5f);
        EXPECT_FALSE(Part("BottomForm/BottomLeft/RB_On")->activeSelf()) << state;
        EXPECT_FALSE(Part("BottomForm/BottomLeft/RB_Off")->activeSelf()) << state;
    }
    EXPECT_EQ(OffForm::opened, 0);
    EXPECT_EQ(OnForm::opened, 0);
}

// Keeps the splash up after the setup, so the test decides with EndSplash when the menu comes into
// view.
class SplashMenu : public MenuButtons {
protected:
    bool KeepsSplash() const override { return true; }
};

TEST_F(SplashMenu, InKoreaWithNoAccountTheOffFormOpensOnceAfterTheSplash) {
    EXPECT_EQ(points.starts, 1) << "the menu starts the client";
    StepSeconds(0.2f);
    EXPECT_EQ(OffForm::opened, 0) << "not over the splash";
    EndSplash();
    Step(2);
    EXPECT_EQ(OffForm::opened, 1);
    FormManager::Instance().CloseWindow(MainMenu::kRbOffForm);
    // The form has been closed, so a menu that opened it whenever it was missing would open it
    // again in this time.
    StepSeconds(0.5f);
    EXPECT_EQ(OffForm::opened, 1) << "once";
    engine::GameObject* off = Part("BottomForm/BottomLeft/RB_Off");
    EXPECT_TRUE(off->activeSelf());
    EXPECT_FALSE(Part("BottomForm/BottomLeft/RB_On")->activeSelf());
    Tap(off);
    // One opening by itself and one by the tap make two.
    EXPECT_EQ(OffForm::opened, 2);
    FormManager::Instance().CloseWindow(MainMenu::kRbOffForm);

    // The state changes while the menu is open, and one frame is enough for the two buttons to
    // swap.
    points.state = RewardPointsClient::STATE_SIGNIN;  // the account is linked
    Step();
    engine::GameObject* on = Part("BottomForm/BottomLeft/RB_On");
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    Tap(on);
    // The tap accounts for the single opening, so linking the account did not open the on form by
    // itself.
    EXPECT_EQ(OnForm::opened, 1);
    EXPECT_EQ(OffForm::opened, 2);
}

TEST_F(MenuButtons, TheSettingsColumnDarkensTheMenuToHalfBlackAndLightensItBack) {
    engine::GameObject* gear = Bottom("Setting");
    // The gear's own height. The column's buttons fold out from it and back to it, so both halves
    // of the test measure from here.
    const float rest = gear->transform().localPosition().y;
    Tap(gear);
    EXPECT_TRUE(Menu().isSettingOn);
    EXPECT_EQ(EventCount(MainMenu::kSettingEvent), 1);
    // Carries the previous frame's darkness through the loop, which checks that the mask never
    // gets lighter on the way.
    float last = MaskAlpha();
    for (int frame = 0; frame < 60; ++frame) {  // smoothly, never past half-black
        Step();
        EXPECT_GE(MaskAlpha(), last);
        EXPECT_LE(MaskAlpha(), MainMenu::kMaskAlpha);
        last = MaskAlpha();
    }
    EXPECT_NEAR(MaskAlpha(), MainMenu::kMaskAlpha, 0.01f);
    EXPECT_EQ(Sprite("Mask")->color().r, 0.0f);
    // The order is that of the column counted from the gear: Vibration rests one kSettingStep
    // away, Sound two and HandSetting three.
    const char* column[] = {"Vibration", "Sound", "HandSetting"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Bottom(column[i])->activeSelf()) << column[i];
        EXPECT_NEAR(Bottom(column[i])->transform().localPosition().y, rest + MainMenu::kSettingStep * static_cast<float>(i + 1), 0.5f)
            << column[i];
    }
    EXPECT_NEAR(gear->transform().localEulerAngles().z, MainMenu::kSettingAngle, 0.5f);
    Picture("main_menu_settings.png");

    Tap(gear);
    EXPECT_FALSE(Menu().isSettingOn);
    Step();
    // `last` still holds the darkest value from the loop above, so one frame after the second tap
    // the mask must already be lighter.
    EXPECT_LT(MaskAlpha(), last);
    EXPECT_TRUE(Bottom("HandSetting")->activeSelf()) << "still folding in";
    // By the end of the fold the buttons are back at the gear's height and switched off, along
    // with the mask.
    StepSeconds(MainMenu::kSettingSeconds);
    for (const char* name : column) {
        EXPECT_FALSE(Bottom(name)->activeSelf()) << name;
        EXPECT_NEAR(Bottom(name)->transform().localPosition().y, rest, 0.5f) << name;
    }
    EXPECT_FALSE(Part("Mask")->activeSelf());
    EXPECT_NEAR(gear->transform().localEulerAngles().z, 0.0f, 0.5f);
    EXPECT_EQ(EventCount(MainMenu::kSettingEvent), 1) << "only the fold out is reported";
}

TEST_F(MenuButtons, TheMenuClosingFoldsTheColumnIn) {
    Tap(Bottom("Setting"));
    StepSeconds(MainMenu::kSettingSeconds);
    // Starting a play closes the menu with the column still out; nobody presses the gear a second
    // time.
    Tap(Bottom("StartButton"));
    StepSeconds(MainMenu::kSettingSeconds + 0.1f);
    EXPECT_FALSE(Menu().isSettingOn);
    EXPECT_FALSE(Bottom("Vibration")->activeSelf());
    EXPECT_FALSE(Part("Mask")->activeSelf());
}

TEST_F(MenuButtons, TheSwitchesOfTheColumnChangeSoundVibrationAndTheSavedHand) {
    Tap(Bottom("Setting"));
    StepSeconds(MainMenu::kSettingSeconds);
    EXPECT_EQ(IconOf("Sound"), SettingSwitches::kSoundSprite);
    EXPECT_EQ(Caption(), "") << "nothing changed yet";
    Tap(Bottom("Sound"));
    // The saved choice and the sound actually being muted are separate states, and the switch has
    // to move both.
    EXPECT_TRUE(SoundManager::Instance().IsSaveSoundMute());
    EXPECT_TRUE(SoundManager::Instance().IsSoundMute());
    EXPECT_EQ(IconOf("Sound"), SettingSwitches::kMuteSprite);
    EXPECT_EQ(Caption(), "Sound: off");
    Tap(Bottom("Sound"));
    EXPECT_FALSE(SoundManager::Instance().IsSaveSoundMute());
    EXPECT_FALSE(SoundManager::Instance().IsSoundMute());
    EXPECT_EQ(IconOf("Sound"), SettingSwitches::kSoundSprite);

    // The count runs on for the whole program, so only the difference matters: switching vibration
    // off adds nothing, switching it on plays one rumble of 1000 ms.
    const int plays = engine::Rumble::playCount();
    Tap(Bottom("Vibration"));
    EXPECT_EQ(Caption(), "Vibration: off");
    EXPECT_FALSE(VibratorManager::Instance().IsVibratorOn());
    EXPECT_EQ(engine::Rumble::playCount(), plays);
    EXPECT_EQ(IconOf("Vibration"), SettingSwitches::kVibrationOffSprite);
    Tap(Bottom("Vibration"));
    EXPECT_TRUE(VibratorManager::Instance().IsVibratorOn());
    EXPECT_EQ(engine::Rumble::playCount(), plays + 1);
    EXPECT_EQ(engine::Rumble::lastMilliseconds(), 1000u);
    EXPECT_EQ(IconOf("Vibration"), SettingSwitches::kVibrationOnSprite);

    EXPECT_EQ(IconOf("HandSetting"), SettingSwitches::kHandRightSprite);
    Tap(Bottom("HandSetting"));
    EXPECT_EQ(Caption(), "Item buttons: left");
    // The hand is saved as the enum's integer value, hence the cast.
    EXPECT_EQ(SaveOnDisk().at("buttonDirection"), static_cast<int>(BUTTON_DIRECTION::LEFT));
    EXPECT_EQ(IconOf("HandSetting"), SettingSwitches::kHandLeftSprite);
    Tap(Bottom("HandSetting"));
    EXPECT_EQ(SaveOnDisk().at("buttonDirection"), static_cast<int>(BUTTON_DIRECTION::RIGHT));
    EXPECT_EQ(IconOf("HandSetting"), SettingSwitches::kHandRightSprite);
    EXPECT_EQ(Caption(), "Item buttons: right");
    Tap(Bottom("Setting"));
    StepSeconds(MainMenu::kSettingSeconds + 0.1f);
    // Asks about the hierarchy and not the object's own flag, so it also holds when the caption is
    // hidden through a parent.
    EXPECT_FALSE(Bottom("SettingCaption")->activeInHierarchy()) << "the caption folds away with the column";
}

TEST_F(MenuButtons, NoTwoRoundButtonsOnShowOverlapWithTheSettingsColumnInOrOut) {
    // The centre on the screen and the width of each shown round button.
    auto rounds = [this] {
        // Each entry is a name with the screen x, the screen y and the width, in that order.
        std::vector<std::pair<std::string, std::array<float, 3>>> found;
        engine::Camera* camera = FormManager::Instance().CurrentCamera();
        std::function<void(engine::GameObject*)> walk = [&](engine::GameObject* object) {
            // Returning here skips the children too, so nothing below a hidden object is counted.
            if (!object->activeInHierarchy()) return;
            auto* sprite = object->GetComponent<engine::SpriteWidget>();
            // A round button is an object with a Button whose sprite name begins with "MenuRound";
            // rfind from position 0 is a prefix test.
            if (object->GetComponent<engine::Button>() && sprite && sprite->spriteName().rfind("MenuRound", 0) == 0) {
                engine::Vector3 mid = camera->WorldToScreenPoint(object->transform().position());
                // The right edge goes through the object's transform and the camera, so scale is
                // included. Twice the distance from the centre is the width: a centre at x 100 and
                // an edge at 140 give 80.
                engine::Vector3 edge = camera->WorldToScreenPoint(object->transform().TransformPoint({sprite->localMax().x, 0, 0}));
                found.push_back({object->name(), {mid.x, mid.y, 2.0f * (edge.x - mid.x)}});
            }
            for (engine::GameObject* child : object->children()) walk(child);
        };
        walk(Menu().UIObject());
        return found;
    };
    // The folded state comes first, since the menu opens that way; the second round folds the
    // column out.
    for (bool out : {false, true}) {
        if (out) {
            Tap(Bottom("Setting"));
            StepSeconds(MainMenu::kSettingSeconds + 0.1f);
        }
        const auto shown = rounds();
        // Guards against passing with too few buttons found. The column adds its three to the six
        // shown before.
        EXPECT_GE(shown.size(), out ? 9u : 6u);
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                const auto& [a, r] = shown[i];
                const auto& [b, s] = shown[j];
                // Treats the buttons as circles: two overlap when their centres are closer than
                // the sum of their radii. Widths of 80 and 60 need at least 70 between centres,
                // and just touching is allowed.
                const float apart = std::hypot(r[0] - s[0], r[1] - s[1]);
                EXPECT_GE(apart, 0.5f * (r[2] + s[2])) << a << " and " << b << " overlap, column " << (out ? "out" : "in");
            }
    }
}

TEST_F(MenuButtons, TheShopButtonAndTheCountersOpenTheShopAtTheirSections) {
    Tap(Bottom("ShopButton"));
    // Fetched once and used through every later closing and reopening, so the test relies on the
    // shop staying the same object.
    auto* shop = FormManager::Instance().GetWindow<ShopUIForm>(MainMenu::kShopForm);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->IsOpen());
    EXPECT_EQ(EventCount(MainMenu::kShopEvent), 1);
    struct Shortcut {
        const char* counter;
        std::size_t section;  // the shop's sections: fighters, items, coins, diamonds
    };
    for (Shortcut shortcut : {Shortcut{"TopForm/Top/Coin", 2}, Shortcut{"TopForm/Top/Diamond", 3}}) {
        // Closed first, so that finding the shop open afterwards is the work of the tap on the
        // counter.
        FormManager::Instance().CloseWindow(MainMenu::kShopForm);
        Step();
        Tap(Part(shortcut.counter));
        EXPECT_TRUE(shop->IsOpen()) << shortcut.counter;
        // Time for the column to finish scrolling before its place is compared with the section's.
        StepSeconds(2.0f);
        ASSERT_NE(shop->Scroll(), nullptr);
        EXPECT_NEAR(shop->Scroll()->gameObject().transform().localPosition().y, shop->SectionY(shortcut.section), 2.0f)
            << shortcut.counter;
    }
    // One from the shop button and one from each of the two counters, which report the same event.
    EXPECT_EQ(EventCount(MainMenu::kShopEvent), 3);
}

TEST_F(MenuButtons, TheFighterAndTheStoreButtonOpenTheStoreAndHideTheFighter) {
    for (const char* path : {"BottomForm/Center/FighterButton", "BottomForm/Center/StoreButton"}) {
        engine::GameObject* fighter = Part("BottomForm/Center/FighterButton");
        // The round before hid the fighter, which is also the first button tapped. Showing it
        // again makes each round prove that its own tap hides it.
        Menu().FighterActive(true);
        Step();
        Tap(Part(path));
        auto* store = FormManager::Instance().GetWindow<Form>(MainMenu::kStoreForm);
        ASSERT_NE(store, nullptr) << path;
        EXPECT_TRUE(store->IsOpen()) << path;
        EXPECT_FALSE(fighter->activeSelf()) << path;
        FormManager::Instance().CloseWindow(MainMenu::kStoreForm);
        // Lets the store's closing settle before the next button is tapped.
        StepSeconds(0.5f);
    }
}

}  // namespace
}  // namespace contrail::test
