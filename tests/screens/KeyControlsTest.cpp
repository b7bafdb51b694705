// The game without a mouse, through the real in-game scene and its shipped templates: the arrows or
// the d-pad walk a form's focus in screen order from its main action and Enter or A presses it (main
// menu, yes/no popup, pause, game over); the focus ring shows while keys are in use and hides when
// the pointer moves, and while a full-screen ad lies over the form; the shop's column scrolls to the
// focused good; the item keys spend an item exactly as a tap on its button does, and nothing at all
// with none left; the controller's Start, or unplugging it, pauses a play, and Start resumes it. A
// picture of the ring on the menu is written next to the test program (focus_ring_menu.png) for people
// to look at.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsDriver.h"
#include "ads/AdsManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlGraphics.h"
#include "engine/render/SoftwareRenderBackend.h"
#include "engine/physics/Collider.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/FocusNavigator.h"
#include "game/EndMode.h"
#include "game/GameNormalMode.h"
#include "game/StartMode.h"
#include "items/ItemFixture.h"
#include "screens/InGameMainUI.h"
#include "screens/MainMenu.h"
#include "screens/PauseForm.h"
#include "screens/RestartMenu.h"
#include "screens/ShopUIForm.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/UIPanel.h"
#include "ui/ChildPath.h"
#include "ui/FormFocus.h"
#include "ui/SelectPopupForm.h"

namespace contrail::test {
namespace {

using engine::Key;
using engine::PadButton;

class KeyControls : public ItemFixture {
protected:
    void SetUp() override {
        ItemFixture::SetUp();
        engine::FocusNavigator::Instance().Reset();  // no key used yet in this run
    }
    void TearDown() override {
        engine::Button::SetClickSoundPlayer(nullptr);
        ItemFixture::TearDown();
    }
    engine::FocusNavigator& Focus() { return engine::FocusNavigator::Instance(); }
    std::string Focused() {
        engine::GameObject* f = Focus().focused();
        return f ? f->name() : "(none)";
    }
    void Key1(Key key) {
        input_.TapKey(key);
        Step(2);  // down, then up
    }
    void Pad1(PadButton button) {
        input_.TapPadButton(button);
        Step(2);
    }
    bool PauseOpen() {
        const Form* pause = FormManager::Instance().GetWindow<Form>(PauseForm::kKey);
        return pause && pause->IsOpen();
    }
    bool InPlay() { return dynamic_cast<GameNormalMode*>(Game().CurrentGameMode().get()) != nullptr; }
    InGameMainUI& Hud() { return *FormManager::Instance().GetWindow<InGameMainUI>(InGameMainUI::kKey); }
    void PlayWithHud() {
        StartPlay();
        MakeJetUntouchable();
        StepSeconds(InGameMainUI::kSlideSeconds + 0.2f);
    }

    static bool White(std::uint32_t argb) {
        const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
        return r > 225 && g > 225 && b > 225;
    }
    // Whether the ring's white line runs down the left side of the object's button, 5 units in from
    // the ring's edge (the screen is 720 wide: a unit is a pixel).
    bool RingBeside(engine::GameObject* object) {
        auto* box = object->GetComponent<engine::BoxCollider>();
        engine::Vector3 mid = FormManager::Instance().CurrentCamera()->WorldToScreenPoint(object->transform().position());
        const int x = static_cast<int>(mid.x - box->size().x * 0.5f - engine::FocusNavigator::kRingMargin + 5.0f);
        const int y = static_cast<int>(mid.y);
        const std::vector<std::uint32_t> pixels = RenderPixels();
        const int w = engine::Screen::width(), h = engine::Screen::height();
        int white = 0;
        for (int dy = -10; dy <= 10; ++dy) white += White(pixels[static_cast<std::size_t>((h - 1 - (y + dy)) * w + x)]);
        return white >= 18;
    }
};

TEST_F(KeyControls, TheMenuFocusStartsOnStartWalksTheRowsInScreenOrderAndEnterStartsAPlay) {
    MainMenu& menu = *FormManager::Instance().GetWindow<MainMenu>(MainMenu::kKey);
    ASSERT_TRUE(menu.IsOpen());
    Step();
    engine::GameObject* start = ChildAt(menu.UIObject(), "BottomForm/Bottom/StartButton");
    EXPECT_EQ(Focus().focused(), start);
    EXPECT_FALSE(Focus().ringShown());  // nothing pressed yet: no ring

    Key1(Key::DOWN);  // the first key only shows where the focus is
    EXPECT_EQ(Focused(), "StartButton");
    EXPECT_TRUE(Focus().ringShown());
    EXPECT_TRUE(RingBeside(start));
    WritePicture(std::filesystem::path(GAME_SCREENSHOT_DIR) / "focus_ring_menu.png");

    // Down to the row of round buttons, then along it; the row's ends hold the focus.
    const std::vector<std::pair<Key, const char*>> walk = {
        {Key::DOWN, "RankButton"}, {Key::LEFT, "ShopButton"},    {Key::A, "ShopButton"},
        {Key::RIGHT, "RankButton"}, {Key::D, "AchieveButton"},   {Key::RIGHT, "Setting"},
        {Key::RIGHT, "Setting"},    {Key::LEFT, "AchieveButton"}, {Key::LEFT, "RankButton"},
        {Key::UP, "StartButton"}};
    for (const auto& [key, name] : walk) {
        Key1(key);
        EXPECT_EQ(Focused(), name);
    }

    input_.MoveTo({10.0f, 10.0f});  // the mouse moves: the ring goes, the focus stays
    Step();
    EXPECT_FALSE(Focus().ringShown());
    EXPECT_FALSE(RingBeside(start));
    Key1(Key::UP);
    EXPECT_TRUE(Focus().ringShown());
    EXPECT_EQ(Focused(), "StartButton");

    std::vector<std::string> sounds;
    engine::Button::SetClickSoundPlayer([&sounds](const std::string& key) { sounds.push_back(key); });
    input_.SetKey(Key::ENTER, true);
    Step();
    EXPECT_TRUE(start->GetComponent<engine::Button>()->isPressed());  // held: the button dips, no click yet
    EXPECT_FALSE(InPlay());
    input_.SetKey(Key::ENTER, false);
    Step();
    EXPECT_TRUE(InPlay());
    EXPECT_EQ(sounds.size(), 1u) << "the press sound of a click";
}

TEST_F(KeyControls, ThePopupOverTheMenuTakesTheFocusOnYesAndEnterAnswersIt) {
    Step();
    FormManager::Instance().OpenWindow(SelectPopupForm::kKey);
    auto* popup = FormManager::Instance().GetWindow<SelectPopupForm>(SelectPopupForm::kKey);
    int answered = 0;
    popup->AddOkAction([&answered] {  // as the shop's purchase does: done, and closed
        ++answered;
        FormManager::Instance().CloseWindow(SelectPopupForm::kKey);
    });
    Step();
    EXPECT_EQ(Focused(), "YES");
    for (Key key : {Key::RIGHT, Key::RIGHT, Key::DOWN, Key::UP}) Key1(key);
    EXPECT_EQ(Focused(), "NO") << "the menu under the popup takes no focus";
    Key1(Key::LEFT);
    EXPECT_EQ(Focused(), "YES");
    Key1(Key::ENTER);
    StepSeconds(SelectPopupForm::kTweenSeconds + 0.1f);  // it shrinks away
    EXPECT_EQ(answered, 1);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(Focused(), "StartButton") << "back on the menu, the focus starts on its main action again";
}

TEST_F(KeyControls, EscapeTwiceAndEnterOnAPlayAnswersTheQuitQuestionNoAndThePlayGoesOn) {
    PlayWithHud();
    for (int press = 0; press < 3; ++press) {  // Escape, Escape, Enter
        if (press < 2) input_.TapBack();
        else input_.TapKey(Key::ENTER);
        Step(2);
        StepSeconds(FormManager::kEscapeDelay);  // past the back key's lock-out and the popup's opening
    }
    StepSeconds(SelectPopupForm::kTweenSeconds + 0.1f);
    EXPECT_FALSE(engine::Application::quitRequested());
    EXPECT_FALSE(FormManager::Instance().GetWindow<Form>(SelectPopupForm::kKey)->IsOpen());
    EXPECT_TRUE(PauseOpen()) << "the question closed on NO, back to the pause";
    EXPECT_EQ(Focused(), "Resume");
}

TEST_F(KeyControls, StartPausesTheFocusStartsOnResumeAndAOrStartResumesWhileTheItemKeysWaitForThePlay) {
    SetCounts(2, 2);
    input_.SetPadConnected(true);
    PlayWithHud();
    const std::string before = SaveFileText();
    Pad1(PadButton::START);
    PauseForm& pause = *FormManager::Instance().GetWindow<PauseForm>(PauseForm::kKey);
    ASSERT_TRUE(pause.IsOpen());
    StepSeconds(PauseForm::kZoomSeconds + 0.1f);
    EXPECT_EQ(Focused(), "Resume");
    EXPECT_TRUE(Focus().ringShown()) << "a controller's button counts as keys in use";
    Key1(Key::SPACE);  // the game stands still: the flare waits
    Pad1(PadButton::X);
    EXPECT_EQ(SaveFileText(), before);

    Pad1(PadButton::DPAD_DOWN);
    EXPECT_EQ(Focused(), "Restart");
    Pad1(PadButton::DPAD_UP);
    EXPECT_EQ(Focused(), "Resume");
    Pad1(PadButton::A);
    StepSeconds(PauseForm::kZoomSeconds + 0.1f);
    EXPECT_FALSE(pause.IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(InPlay());

    // Start toggles: a second press resumes, as the resume button does.
    Pad1(PadButton::START);
    ASSERT_TRUE(pause.IsOpen()) << "the press that pauses does not resume in the same frame";
    StepSeconds(PauseForm::kZoomSeconds + 0.1f);
    Pad1(PadButton::START);
    StepSeconds(PauseForm::kZoomSeconds + 0.1f);
    EXPECT_FALSE(pause.IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(InPlay());
}

TEST_F(KeyControls, AControllerUnpluggedMidPlayPausesItAndInTheMenuChangesNothing) {
    input_.SetPadConnected(true);
    Step(2);
    input_.SetPadConnected(false);
    Step(2);
    EXPECT_FALSE(PauseOpen());

    input_.SetPadConnected(true);
    PlayWithHud();
    ASSERT_FALSE(PauseOpen());
    input_.SetPadConnected(false);
    Step();
    EXPECT_TRUE(PauseOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(KeyControls, TheGameOverFocusStartsOnPlayAgainAndEnterPlaysAgain) {
    StartPlay();
    MakeJetUntouchable();
    Game().EndPlay();
    RestartMenu& menu = *FormManager::Instance().GetWindow<RestartMenu>(RestartMenu::kKey);
    ASSERT_TRUE(menu.IsOpen());
    StepSeconds(RestartMenu::kPopSeconds * RestartMenu::kPanelCount + 0.5f);  // the reveal
    EXPECT_EQ(Focused(), "ReStart");
    for (auto [key, name] : std::vector<std::pair<Key, const char*>>{
             {Key::LEFT, "ReStart"}, {Key::LEFT, "Home"}, {Key::RIGHT, "ReStart"}, {Key::RIGHT, "Shop"}, {Key::LEFT, "ReStart"}}) {
        Key1(key);
        EXPECT_EQ(Focused(), name);
    }
    Key1(Key::ENTER);
    Step();
    EXPECT_TRUE(InPlay());
}

TEST_F(KeyControls, NoRingShowsAroundAButtonStillTooSmallToHoldItWhileTheResultsPopIn) {
    PlayWithHud();
    Key1(Key::LEFT);  // the keys are in use
    Game().EndPlay();
    int shown = 0;
    for (int frame = 0; frame < 60 * (RestartMenu::kPopSeconds * RestartMenu::kPanelCount + 1.0f); ++frame) {
        Step();
        if (!Focus().ringShown()) continue;
        ++shown;
        engine::GameObject* ring = ChildAt(&FormManager::Instance().CurrentUIPanel()->gameObject(), "FocusRing/Ring");
        ASSERT_NE(ring, nullptr);
        const engine::Vector2 size = ring->GetComponent<engine::SpriteWidget>()->size();
        EXPECT_GE(std::min(size.x, size.y), 2.0f * FormFocus::kRingBorder) << "frame " << frame << ": a ring of " << size.x << " x " << size.y;
    }
    EXPECT_GT(shown, 0) << "the ring shows on play again once it has popped in";
}

TEST_F(KeyControls, TheItemKeysSpendAsATapDoesAndWithNoneLeftTheSaveOnDiskStaysAsItWas) {
    SetCounts(0, 2);
    PlayWithHud();
    const std::string before = SaveFileText();
    Key1(Key::SPACE);
    input_.SetPadConnected(true);
    Pad1(PadButton::A);
    input_.SetPadAxis(engine::PadAxis::RIGHT_TRIGGER, 1.0f);
    Step(2);
    input_.SetPadAxis(engine::PadAxis::RIGHT_TRIGGER, 0.0f);
    Step();
    EXPECT_EQ(SaveFileText(), before) << "no flare left: nothing is written";
    EXPECT_EQ(Mode().FixedItem(0)->usageCount, 0);

    Key1(Key::E);
    EXPECT_NE(SaveFileText().find("\"emp\":1"), std::string::npos);
    input_.SetPadAxis(engine::PadAxis::LEFT_TRIGGER, 0.8f);  // the left trigger, held for a while, is one press
    Step(5);
    input_.SetPadAxis(engine::PadAxis::LEFT_TRIGGER, 0.0f);
    Step();
    EXPECT_NE(SaveFileText().find("\"emp\":0"), std::string::npos);
    EXPECT_EQ(Mode().FixedItem(1)->usageCount, 0);
}

TEST_F(KeyControls, WalkingDownTheShopScrollsItsColumnSoTheFocusedGoodIsInItsWindow) {
    Step();
    FormManager::Instance().OpenWindow(ShopUIForm::kKey);
    auto* shop = FormManager::Instance().GetWindow<ShopUIForm>(ShopUIForm::kKey);
    StepSeconds(1.0f);
    engine::ScrollView* scroll = shop->Scroll();
    ASSERT_NE(scroll, nullptr);
    const float top = scroll->transform().localPosition().y;
    // The window's size and the focused good's place in the scroll view's own units.
    auto inWindow = [scroll](engine::GameObject* good) {
        engine::Vector2 center, size;
        if (!scroll->panel()->LocalClip(center, size)) return false;
        const float y = scroll->transform().InverseTransformPoint(good->transform().position()).y;
        return std::fabs(y - center.y) < size.y * 0.5f;
    };
    Key1(Key::DOWN);  // shows the ring
    bool scrolled = false;
    for (int press = 0; press < 12; ++press) {
        Key1(Key::DOWN);
        engine::GameObject* focus = Focus().focused();
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(inWindow(focus)) << focus->name() << " after " << press + 1 << " presses";
        scrolled = scrolled || scroll->transform().localPosition().y > top + 100.0f;
    }
    EXPECT_TRUE(scrolled) << "the column moved up to show the goods below its window";
}

class KeyControlsWithAds : public KeyControls {
protected:
    void BeforeScene() override { AdsDriver::LoadAtOnce(); }
};

TEST_F(KeyControlsWithAds, AFullScreenAdOverTheMenuHidesTheRingAndKeepsEnterFromTheMenu) {
    for (int frame = 0; frame < 60 && !AdsManager::Instance().GetAdsRewarded().IsLoaded(); ++frame) Step();
    ASSERT_TRUE(AdsManager::Instance().GetAdsRewarded().IsLoaded());
    auto& menu = *FormManager::Instance().GetWindow<MainMenu>(MainMenu::kKey);
    Tap(ChildAt(menu.UIObject(), "BottomForm/BottomLeft/AdReward"));  // the video plays over the menu
    ASSERT_NE(AdsDriver::FullScreen(), nullptr);
    Key1(Key::DOWN);
    Key1(Key::UP);
    EXPECT_FALSE(Focus().ringShown());
    Key1(Key::ENTER);
    EXPECT_FALSE(InPlay()) << "Enter went to the menu under the video";
    StepSeconds(AdsDriver::RewardSeconds() + 0.1f);
    input_.TapBack();  // the back key closes the video once it has paid
    Step(3);
    ASSERT_EQ(AdsDriver::FullScreen(), nullptr);
    Key1(Key::DOWN);
    EXPECT_TRUE(Focus().ringShown());
}

}  // namespace
}  // namespace contrail::test
