// Advertising through the real in-game scene and the local ad stand-in: the interstitial's spacing
// and the remove-ads switch, the rewarded video paid only when watched to the end, failures chosen in
// the settings, banners made on their first show, a frozen and silent game while a full-screen ad is
// up, and the app's pause meeting an interstitial. Pictures of every ad view are written next to the
// test program (ads_*.png).
#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "ads/AdsManager.h"
#include "ads/LocalAdClient.h"
#include "ads/LocalAdView.h"
#include "ads/AdsDriver.h"
#include "app/MainManager.h"
#include "data/DataManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/SdlGraphics.h"
#include "engine/render/SdlScreenshot.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/render/Camera.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/SpriteWidget.h"
#include "game/PlayFieldFixture.h"
#include "services/SoundManager.h"
#include "ui/ChildPath.h"
#include "ui/Form.h"
#include "ui/FormManager.h"
#include "ui/SelectPopupForm.h"

namespace contrail::test {
namespace {

// The screen rectangle of everything drawn under an object.
struct Box {
    // Starts inside out, so the first corner added sets both ends: min(1e9, 40) and max(-1e9, 40)
    // are both 40. An object with nothing active to draw leaves it inverted, and such a box counts
    // as apart from every other.
    engine::Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
};
// Walks the tree depth first and widens the one box passed down. An inactive object ends its
// branch, so hidden children add nothing to the area.
void AddToBox(engine::GameObject* object, engine::Camera* camera, Box& box) {
    if (!object->activeInHierarchy()) return;
    if (auto* sprite = object->GetComponent<engine::SpriteWidget>()) {
        // Two opposite corners bound a sprite only while it stands upright on screen; a rotated
        // one would need all four. Taking min and max of both still copes with a mirrored sprite,
        // whose corners swap sides.
        for (engine::Vector2 corner : {sprite->localMin(), sprite->localMax()}) {
            engine::Vector3 at = camera->WorldToScreenPoint(object->transform().TransformPoint({corner.x, corner.y, 0.0f}));
            box.lo = {std::min(box.lo.x, at.x), std::min(box.lo.y, at.y)};
            box.hi = {std::max(box.hi.x, at.x), std::max(box.hi.y, at.y)};
        }
    }
    for (engine::GameObject* child : object->children()) AddToBox(child, camera, box);
}
// Measures through the form manager's current camera, so boxes can be compared with each other
// only if they are taken while that camera stays the same.
Box ScreenBox(engine::GameObject* object) {
    Box box;
    AddToBox(object, FormManager::Instance().CurrentCamera(), box);
    return box;
}

class Ads : public PlayFieldFixture {
protected:
    // The overrides come after LoadAtOnce so that a derived fixture can also replace the load
    // time. All of it must be set before the scene starts, because the menu's start already makes
    // the manager and begins the first loads.
    void BeforeScene() override {
        AdsDriver::LoadAtOnce();
        for (const auto& [key, value] : Overrides()) engine::Settings::Set(key, value);
    }
    // Settings laid over the shipped ones before the scene starts.
    virtual std::vector<std::pair<std::string, std::string>> Overrides() const { return {}; }

    AdsManager& Manager() { return AdsManager::Instance(); }
    AdsFront& Front() { return Manager().GetAdsFront(); }
    AdsRewarded& Rewarded() { return Manager().GetAdsRewarded(); }
    // The manager made, started, and its first loads ended.
    void ReadyAds() {
        // Called only for its effect: Instance makes the manager if the scene has not. The frames
        // after it let the start run and the loads, which take zero seconds here, report back.
        Manager();
        Step(3);
    }
    SoundManager& Sound() { return SoundManager::Instance(); }
    // Music playing, so that muting shows on a real source.
    void PlayMusic() {
        Sound().PlayBGMSound("BGM", 0.7f, true);
        // A fatal assertion in a helper leaves only the helper, so the test goes on after a
        // failure here.
        ASSERT_FALSE(Sound().BgmAudio()->mute());
    }
    // Reads whichever full-screen ad is up, interstitial or rewarded, so the caller must know that
    // one is on screen.
    engine::Label* Countdown() { return ComponentAt<engine::Label>(AdsDriver::FullScreen(), "Countdown"); }
    // Show requests until the interstitial's turn comes (it shows when loaded).
    void RequestUntilShown() {
        // Five requests are enough from a count of zero for every gap: with the largest, 4, the
        // first four are skipped and the fifth shows. The loop stops at the first success, so no
        // request is counted behind the ad.
        for (int i = 0; i < 5 && !Front().IsAdsShowing(); ++i) Front().ShowAds();
        ASSERT_TRUE(Front().IsAdsShowing());
    }
    // Lets a frame pass before drawing, so a running countdown moves on a little with each
    // picture.
    void Picture(const char* name) {
        Step();  // the views laid out and anchored
        std::filesystem::path file = std::filesystem::path(GAME_SCREENSHOT_DIR) / name;
        WritePicture(file);
    }
    // Checks the manager's flag and the real source, so a mute that never reached the source is
    // noticed. It can be called straight after ShowAds, before any frame, since the freeze does
    // not wait for the view.
    void ExpectFrozenAndSilent() {
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_TRUE(Sound().IsSoundMute());
        EXPECT_TRUE(Sound().BgmAudio()->mute());
    }
    void ExpectRunningWithSound() {
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(Sound().IsSoundMute());
        EXPECT_FALSE(Sound().BgmAudio()->mute());
    }
};

TEST_F(Ads, TheManagerIsOnePersistentObjectMadeFromItsTemplate) {
    AdsManager& ads = Manager();
    EXPECT_EQ(&AdsManager::Instance(), &ads);
    EXPECT_EQ(ads.gameObject().name(), "AdsManager");
    EXPECT_TRUE(world().IsPersistent(&ads.gameObject()));
    // Kept as a handle because the duplicate is destroyed within the next frame; a plain pointer
    // would dangle, while the handle then gives null.
    engine::ObjectHandle second = engine::Instantiate(AdsManager::kTemplate)->handle();
    Step();
    EXPECT_EQ(second.Get(), nullptr) << "a second manager goes at once";
    EXPECT_EQ(&AdsManager::Instance(), &ads);
    Step(2);
    EXPECT_TRUE(Rewarded().IsLoaded()) << "the start loads the rewarded video";
    EXPECT_TRUE(Front().IsLoaded()) << "and the interstitial";
    ASSERT_NE(AdsDriver::Local(), nullptr);
    EXPECT_EQ(AdsDriver::Local()->AppId(), engine::Settings::Text("ads.appId"));
}

TEST_F(Ads, TheFourthShowRequestShowsTheInterstitialAndLaterOnesComeAfterTwoToFourSkipped) {
    ReadyAds();
    PlayMusic();
    // The first gap is fixed, not drawn: requests one to three raise the count to 1, 2 and 3, and
    // the fourth finds the gap used up and shows.
    EXPECT_EQ(Front().RandomAds(), 3);
    for (int request = 1; request <= 3; ++request) {
        Front().ShowAds();
        Step();
        EXPECT_EQ(Game().DeathCount(), request) << "the count lives in the in-game manager";
        EXPECT_FALSE(Front().IsAdsShowing());
        EXPECT_EQ(AdsDriver::FullScreen(), nullptr);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
    // No frame passes between this request and the checks below: the count, the new gap, the
    // showing state and the freeze all change inside the call. Only the view needs the next frame.
    Front().ShowAds();
    EXPECT_EQ(Game().DeathCount(), 0);
    EXPECT_GE(Front().RandomAds(), AdsFront::kMinSkipped);
    EXPECT_LE(Front().RandomAds(), AdsFront::kMaxSkipped);
    EXPECT_TRUE(Front().IsAdsShowing());
    ExpectFrozenAndSilent();
    Step();
    ASSERT_NE(AdsDriver::FullScreen(), nullptr);

    // Later gaps: each drawn from 2 to 4, all three seen over a seeded run.
    engine::Random::Seed(11);
    std::set<int> gaps;
    for (int round = 0; round < 30; ++round) {
        int skipped = 0;
        Game().SetDeathCount(0);
        // The first round reads the gap drawn by the fourth request above, before the seeding; the
        // other 29 come from the seeded draws. The interstitial shown earlier stays up throughout,
        // and requests are still counted behind it.
        int gap = Front().RandomAds();
        gaps.insert(gap);
        // Ends only if requests are counted, and skipped equals the gap only if each adds exactly
        // one. With a gap of 3 the count goes 1, 2, 3 and the loop stops, leaving the next request
        // to take the turn.
        for (; Game().DeathCount() < gap; ++skipped) Front().ShowAds();
        EXPECT_EQ(skipped, gap);
        Front().ShowAds();  // its turn: the count starts over and a new gap is drawn
        EXPECT_EQ(Game().DeathCount(), 0);
    }
    EXPECT_EQ(gaps, (std::set<int>{2, 3, 4}));
}

TEST_F(Ads, AnInterstitialClosesOnlyAfterItsCountdownAndThenGivesTheGameBack) {
    ReadyAds();
    PlayMusic();
    RequestUntilShown();
    Step();
    engine::GameObject* close = AdsDriver::CloseButton();
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->activeInHierarchy()) << "no close button during the countdown";
    ASSERT_NE(Countdown(), nullptr);
    // The number is written out here, while the waits below follow the setting, so changing
    // ads.interstitialCloseSeconds means changing these texts too.
    EXPECT_EQ(Countdown()->text(), "Close in 3 s");
    StepSeconds(1.0f);
    EXPECT_EQ(Countdown()->text(), "Close in 2 s") << "the countdown runs on real time while the game is frozen";
    Picture("ads_interstitial_countdown.png");
    Tap(AdsDriver::Mask());  // presses on the ad reach nothing below and do not close it
    EXPECT_TRUE(Front().IsAdsShowing());
    ExpectFrozenAndSilent();
    // Waits the whole closing time on top of the second already spent, so the countdown is well
    // past its end, not right at it.
    StepSeconds(AdsDriver::CloseSeconds());
    ASSERT_TRUE(close->activeInHierarchy());
    EXPECT_FALSE(Countdown()->gameObject().activeSelf());
    Picture("ads_interstitial_close.png");
    Tap(close);
    Step();
    EXPECT_FALSE(Front().IsAdsShowing());
    EXPECT_EQ(AdsDriver::FullScreen(), nullptr);
    ExpectRunningWithSound();
    // Gives the load started by the closing time to end; it takes zero seconds but is reported on
    // a later frame.
    Step(2);
    EXPECT_TRUE(Front().IsLoaded()) << "the next interstitial loads once the shown one closed";
}

TEST_F(Ads, TheBackKeyClosesAFullScreenAdOnlyWhenItsCloseButtonIsUpAndNeverReachesTheForms) {
    ReadyAds();
    // The form manager may hold no such window yet, so null counts as closed.
    auto popupOpen = [] {
        auto* popup = FormManager::Instance().GetWindow<Form>(SelectPopupForm::kKey);
        return popup && popup->IsOpen();
    };
    input_.TapBack();  // the menu's own back key: the exit question, which the ads leave alone
    Step(2);
    // Proves that the back key does open this popup when no ad is up. Without that, finding it
    // closed at the end of the test would show nothing.
    ASSERT_TRUE(popupOpen());
    FormManager::Instance().CloseWindow(SelectPopupForm::kKey);
    StepSeconds(1.0f);

    RequestUntilShown();
    Step();
    input_.TapBack();
    Step(2);
    EXPECT_TRUE(Front().IsAdsShowing()) << "no way out before the countdown ends";
    StepSeconds(AdsDriver::CloseSeconds());
    input_.TapBack();
    Step(2);
    EXPECT_FALSE(Front().IsAdsShowing());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    int paid = 0;
    Rewarded().ShowAds([&] { ++paid; });
    Step();
    // Works one frame into the video because a rewarded ad has its close button up from the start,
    // unlike the interstitial above.
    input_.TapBack();
    Step(2);
    EXPECT_EQ(AdsDriver::FullScreen(), nullptr) << "a video can be left early";
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(popupOpen()) << "the forms never saw the back key";
}

TEST_F(Ads, WithAdsRemovedNoInterstitialShowsAndTheCountStaysButBannersAndVideosStillWork) {
    // Changes a copy of the current save and writes it back whole, so the other saved values stay
    // as they were.
    SaveData save = DataManager::Instance().CurrentData();
    save.isAdsRemoved = true;
    ASSERT_TRUE(DataManager::Instance().WriteDataJson(save));
    ReadyAds();
    // A count of 2 tells "left alone" apart from "reset to 0". With the gap at 3, one more request
    // would fill it and the next would show, so eight requests would surely bring an ad if the
    // switch were ignored.
    Game().SetDeathCount(2);
    for (int i = 0; i < 8; ++i) Front().ShowAds();
    Step();
    EXPECT_EQ(Game().DeathCount(), 2);
    // Still the first gap: a refused request draws no new one.
    EXPECT_EQ(Front().RandomAds(), 3);
    EXPECT_FALSE(Front().IsAdsShowing());
    EXPECT_EQ(AdsDriver::FullScreen(), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Rewarded().IsLoaded());
    Manager().GetBigAdsBanner().ShowBanner();
    Step(2);
    EXPECT_TRUE(Manager().GetBigAdsBanner().IsVisible());
}

TEST_F(Ads, ARewardedVideoWatchedToTheEndPaysOnceAndItsCloseRunsOnce) {
    ReadyAds();
    ASSERT_TRUE(Rewarded().IsLoaded());
    PlayMusic();
    int paid = 0, closed = 0;
    // Subscribed before the show, as the event is emptied once it has run. The reward has its own
    // callback, so paying and closing are counted apart.
    Rewarded().closeEvent.Add([&] { ++closed; });
    Rewarded().ShowAds([&] { ++paid; });
    ExpectFrozenAndSilent();
    Step();
    ASSERT_NE(AdsDriver::FullScreen(), nullptr);
    EXPECT_EQ(Countdown()->text(), "Reward in 5 s");
    EXPECT_TRUE(AdsDriver::CloseButton()->activeInHierarchy()) << "a video can always be closed";
    StepSeconds(2.0f);
    Picture("ads_rewarded_countdown.png");
    EXPECT_EQ(paid, 0);
    // With the 2 seconds already watched this runs past the end of the video. The reward comes
    // when the countdown ends, while the ad is still up, not when it is closed.
    StepSeconds(AdsDriver::RewardSeconds());
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(Countdown()->text(), "Reward earned!");
    StepSeconds(1.0f);
    EXPECT_EQ(paid, 1);
    // Earning the reward does not resume the game; only closing the ad does.
    ExpectFrozenAndSilent();
    Tap(AdsDriver::CloseButton());
    Step();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(Rewarded().closeEvent.Empty()) << "closeEvent is one-shot";
    EXPECT_EQ(AdsDriver::FullScreen(), nullptr);
    ExpectRunningWithSound();
    Step(2);
    EXPECT_TRUE(Rewarded().IsLoaded()) << "the next video loads once this one closed";
}

TEST_F(Ads, ARewardedVideoClosedEarlyPaysNothingButItsCloseRunsAndTheGameUnfreezes) {
    ReadyAds();
    PlayMusic();
    int paid = 0, closed = 0;
    Rewarded().closeEvent.Add([&] { ++closed; });
    Rewarded().ShowAds([&] { ++paid; });
    Step();
    // Stops one second short: 4 of the default 5 seconds are watched, plus a frame, so just under
    // one second is left and the label still reads 1.
    StepSeconds(AdsDriver::RewardSeconds() - 1.0f);
    EXPECT_EQ(Countdown()->text(), "Reward in 1 s");
    Tap(AdsDriver::CloseButton());
    // Waits far longer than the second that was left, so a countdown still running after the close
    // would pay here and be caught.
    StepSeconds(AdsDriver::RewardSeconds());
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(closed, 1);
    ExpectRunningWithSound();
    EXPECT_FALSE(Rewarded().IsShowing());
}

TEST_F(Ads, AVideoClosedWhileThePlayerChoseSilenceLeavesTheSoundOff) {
    ReadyAds();
    PlayMusic();
    // Set after PlayMusic, whose own check needs an unmuted source. Closing the ad must go back to
    // the player's saved choice instead of simply turning the sound on.
    Sound().SetIsSaveSoundMute(true);
    Rewarded().ShowAds([] {});
    Step();
    Tap(AdsDriver::CloseButton());
    Step();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Sound().IsSoundMute());
    EXPECT_TRUE(Sound().BgmAudio()->mute());
}

// The menu's start already made the manager; here its first loads take two seconds of real time.
class AdsLoadingLater : public Ads {
protected:
    // The base must run first: it sets the load time to zero, and the two seconds have to replace
    // that.
    void BeforeScene() override {
        Ads::BeforeScene();
        engine::Settings::Set("ads.loadSeconds", 2.0);
    }
};

TEST_F(AdsLoadingLater, OnLoadedRunsOnceWhenTheVideoHasLoadedAndIsThenCleared) {
    int loadedCalls = 0;
    // Subscribing is still in time because the load is under way; ReadyAds is left out so that no
    // frames are spent first.
    Rewarded().onLoaded.Add([&] { ++loadedCalls; });
    Step();
    EXPECT_FALSE(Rewarded().IsLoaded());
    EXPECT_EQ(loadedCalls, 0);
    StepSeconds(2.5f);
    ASSERT_TRUE(Rewarded().IsLoaded());
    EXPECT_EQ(loadedCalls, 1);
    EXPECT_TRUE(Rewarded().onLoaded.Empty()) << "onLoaded is one-shot";
    Rewarded().ShowAds([] {});
    Step();
    Tap(AdsDriver::CloseButton());
    StepSeconds(2.5f);
    EXPECT_TRUE(Rewarded().IsLoaded()) << "the next video loads once this one closed";
    // The second load has ended by now, so a subscriber kept from the first one would have raised
    // this to 2.
    EXPECT_EQ(loadedCalls, 1) << "nobody subscribed again";
}

TEST_F(AdsLoadingLater, ShowAdsWithNoVideoLoadedDoesNothing) {
    ASSERT_FALSE(Rewarded().IsLoaded());
    int paid = 0;
    Rewarded().ShowAds([&] { ++paid; });
    // Checked before any frame: without a loaded video the call must not freeze the game even for
    // a moment, as there would be no close to undo it.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Rewarded().IsShowing());
    Step();
    EXPECT_EQ(AdsDriver::FullScreen(), nullptr);
}

// The load time stays at the base's zero, so the failures arrive within the frames of ReadyAds.
class AdsThatFailToLoad : public Ads {
    std::vector<std::pair<std::string, std::string>> Overrides() const override { return {{"ads.load", "fail"}}; }
};

TEST_F(AdsThatFailToLoad, NothingLoadsNothingShowsAndNothingRetries) {
    ReadyAds();
    StepSeconds(5.0f);
    EXPECT_FALSE(Rewarded().IsLoaded());
    EXPECT_FALSE(Front().IsLoaded());
    EXPECT_TRUE(LogContains("rewarded video failed to load"));
    EXPECT_TRUE(LogContains("interstitial failed to load"));
    int paid = 0;
    Rewarded().ShowAds([&] { ++paid; });
    // The first three requests are counted and the fourth takes the turn, which puts the count
    // back to 0 even though no interstitial is loaded.
    for (int i = 0; i < 4; ++i) Front().ShowAds();
    EXPECT_EQ(Game().DeathCount(), 0) << "the turn came and went with nothing to show";
    Manager().GetAdsBanner().ShowBanner();
    Step(2);
    EXPECT_FALSE(Front().IsAdsShowing());
    EXPECT_EQ(AdsDriver::FullScreen(), nullptr);
    EXPECT_FALSE(Manager().GetAdsBanner().IsVisible()) << "a banner shows nothing until loaded";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // From here a load would succeed, so a hidden retry would show up as a loaded video within the
    // wait.
    engine::Settings::Set("ads.load", "ok");
    StepSeconds(3.0f);
    EXPECT_FALSE(Rewarded().IsLoaded()) << "a failed load is not tried again";
}

// Loading still works here; only the show fails, so the slots reach the point where they have
// already frozen the game.
class AdsThatFailToShow : public Ads {
    std::vector<std::pair<std::string, std::string>> Overrides() const override { return {{"ads.show", "fail"}}; }
};

TEST_F(AdsThatFailToShow, AVideoThatCannotShowUnfreezesTheGameAndGrantsNothing) {
    ReadyAds();
    PlayMusic();
    ASSERT_TRUE(Rewarded().IsLoaded());
    int paid = 0, closed = 0;
    Rewarded().closeEvent.Add([&] { ++closed; });
    Rewarded().ShowAds([&] { ++paid; });
    // The game is frozen as soon as the show is asked for. The failure is reported by the next
    // frame, and that report has to undo the freeze.
    ExpectFrozenAndSilent();
    Step();
    EXPECT_EQ(AdsDriver::FullScreen(), nullptr);
    ExpectRunningWithSound();
    // Outlasts a whole video, so a reward countdown left running without a view would be noticed.
    StepSeconds(AdsDriver::RewardSeconds() + 1.0f);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(closed, 0) << "nothing was shown, so nothing closed";
    EXPECT_TRUE(LogContains("rewarded video failed to show"));
}

TEST_F(AdsThatFailToShow, AnInterstitialThatCannotShowDoesNotLeaveTheGameFrozen) {
    ReadyAds();
    PlayMusic();
    // Its check passes although the ad will fail: the slot counts as showing from the request
    // until the failure arrives in the next frame.
    RequestUntilShown();
    Step();
    EXPECT_FALSE(Front().IsAdsShowing());
    ExpectRunningWithSound();
}

TEST_F(Ads, ShowBannerBeforeAnyRequestMakesAndLoadsTheView) {
    ReadyAds();
    AdsBanner& big = Manager().GetBigAdsBanner();
    // Unlike the two full-screen ads, a banner is not requested by the manager's start.
    EXPECT_FALSE(big.HasView());
    int loads = 0;
    big.onBannerLoad.Add([&] { ++loads; });
    big.ShowBanner();
    EXPECT_TRUE(big.HasView());
    EXPECT_FALSE(big.IsVisible()) << "nothing shows before the load";
    Step();
    EXPECT_TRUE(big.IsLoaded());
    EXPECT_TRUE(big.IsVisible());
    EXPECT_EQ(loads, 1);
    big.HideBanner();
    EXPECT_FALSE(big.IsVisible());
    // Hiding keeps the view and its loaded ad, so this takes effect at once, with no frame in
    // between.
    big.ShowBanner();
    EXPECT_TRUE(big.IsVisible());
    EXPECT_EQ(loads, 1) << "showing again needs no new banner";
}

TEST_F(Ads, ATappedBannerHidesAndANewOneTakesItsPlace) {
    ReadyAds();
    AdsBanner& top = Manager().GetAdsBanner();
    top.ShowBanner();
    Step(2);
    ASSERT_TRUE(top.IsVisible());
    std::vector<engine::GameObject*> views = AdsDriver::Local()->VisibleBannerViews();
    ASSERT_EQ(views.size(), 1u);
    Picture("ads_top_banner_menu.png");
    // Taken before the tap, which destroys the view. Afterwards the pointers in the list are stale
    // and only the handle may be asked.
    engine::ObjectHandle first = views.front()->handle();
    Tap(ChildAt(views.front(), "Strip"));
    EXPECT_TRUE(LogContains("banner left the application"));
    EXPECT_EQ(first.Get(), nullptr) << "closing the opened ad replaced the view";
    Step(2);
    EXPECT_TRUE(top.IsVisible()) << "the new banner shows once loaded";
}

// Also shows that the app's pause does open the pause form when no interstitial is up.
TEST_F(Ads, ThePauseFormShowsTheLargeBannerAndTakesItDownOnResume) {
    ReadyAds();
    StartPlay();
    StepSeconds(4.0f);  // past the intro banner
    MainManager::Instance()->OnApplicationPause(true);
    StepSeconds(1.0f);
    auto* pause = FormManager::Instance().GetWindow<Form>("UIForm.PauseForm");
    ASSERT_TRUE(pause != nullptr && pause->IsOpen());
    AdsBanner& big = Manager().GetBigAdsBanner();
    ASSERT_TRUE(big.IsVisible());
    std::vector<engine::GameObject*> views = AdsDriver::Local()->VisibleBannerViews();
    // Exactly one view: the top banner must not be up beside the large one.
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views.front()->name(), "AdRectangle");
    // It lies between the HUD's clock and score and the pause panel, covering none of them.
    const Box ad = ScreenBox(views.front());
    engine::GameObject* hud = FormManager::Instance().GetWindow<Form>("UIForm.InGameMainUI")->UIObject();
    for (engine::GameObject* covered : {ChildAt(hud, "TopLeft/Timer"), ChildAt(hud, "TopRight/Score"),
                                        ChildAt(pause->UIObject(), "Bottom/PauseMain/Background")}) {
        ASSERT_NE(covered, nullptr);
        const Box box = ScreenBox(covered);
        // Two boxes are apart if they are separated along at least one axis. Touching edges count
        // as apart: an ad ending at y 550 does not cover a panel starting at 550.
        EXPECT_TRUE(ad.lo.x >= box.hi.x || box.lo.x >= ad.hi.x || ad.lo.y >= box.hi.y || box.lo.y >= ad.hi.y)
            << "the large banner covers " << covered->name();
    }
    Picture("ads_large_banner_pause.png");
    FormManager::Instance().CloseWindow("UIForm.PauseForm");
    Step();
    EXPECT_FALSE(big.IsVisible());
}

TEST_F(Ads, TheAppPausedWhileAnInterstitialShowsOpensNoPauseForm) {
    ReadyAds();
    StartPlay();
    StepSeconds(1.0f);
    RequestUntilShown();
    Step();
    MainManager::Instance()->OnApplicationPause(true);
    Step(2);
    auto* pause = FormManager::Instance().GetWindow<Form>("UIForm.PauseForm");
    // Both outcomes are right: the form was never made, or it exists but is closed.
    EXPECT_TRUE(pause == nullptr || !pause->IsOpen());
    EXPECT_TRUE(Front().IsAdsShowing());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

// A play let go after its engine still asks for its banner: the calls land on slots that load nothing.
TEST(AdsWithoutAWorld, CallsDoNothing) {
    // A plain test without a fixture. It depends on earlier tests having let their world go, so
    // that is checked first.
    ASSERT_EQ(engine::World::Current(), nullptr);
    // Instance still returns a usable object without a world, while Find reports that no real
    // manager lives. Callers can therefore use the slots without checking for null.
    AdsManager& ads = AdsManager::Instance();
    EXPECT_EQ(AdsManager::Find(), nullptr);
    ads.GetAdsBanner().ShowBanner();
    ads.GetAdsRewarded().Request();
    ads.GetAdsRewarded().ShowAds([] { FAIL() << "nothing pays without a video"; });
    // Gives a load or a show started by mistake the chance to report before the checks below.
    ads.Client().Update();
    EXPECT_FALSE(ads.GetAdsBanner().IsVisible());
    EXPECT_FALSE(ads.GetAdsRewarded().IsLoaded());
    EXPECT_EQ(&AdsManager::Instance(), &ads);
}

}  // namespace
}  // namespace contrail::test
