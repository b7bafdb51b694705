// The desktop settings through the real in-game scene: the pause form's full-screen, volume and shake
// buttons (every press a tap at the widget's place), the volumes as the mixer plays them, the shake
// as the play camera moves, the player's Settings.json on disk, and the first start's controls hint.
// Pictures of the pause form with both settings columns out and of the hint in English and Korean are
// written next to the test program (pause_desktop_settings.png, controls_hint.png,
// controls_hint_korean.png, and hint_then_banner.png and hint_then_banner_keys.png at the frame a
// play begins under the hint) for people to look at.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Screen.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/UIPanel.h"
#include "game/StartMode.h"
#include "items/ItemFixture.h"
#include "screens/ControlsHint.h"
#include "screens/InGameMainUI.h"
#include "screens/MainMenu.h"
#include "screens/PauseForm.h"
#include "screens/PlayerStore.h"
#include "screens/ShopUIForm.h"
#include "services/DesktopSettings.h"
#include "services/SoundManager.h"
#include "ui/ChildPath.h"
#include "ui/IntroLogo.h"

namespace contrail::test {
namespace {

// Flushes the settings first, so a change still held in memory is on disk before the file is read.
// Parsing runs with exceptions off: a missing or malformed file gives a discarded value instead of
// a throw, which is why callers that expect trouble assert is_object() before indexing.
nlohmann::json UserSettings(const std::filesystem::path& dataDir) {
    DesktopSettings::Instance().Flush();
    std::ifstream in(dataDir / DesktopSettings::kUserFileName);
    return nlohmann::json::parse(in, nullptr, false);
}

// Drives the pause form through taps and reads results from three places: the form's own widgets,
// the settings service and the file on disk. The suites below for shake levels and the controls
// hint derive from it for its helpers.
class DesktopPause : public ItemFixture {
protected:
    void SetUp() override {
        ItemFixture::SetUp();
        // The window's state is held statically, so full screen switched on by one test would
        // otherwise carry over into the next.
        engine::DesktopWindow::Reset();
    }
    // A play paused through the HUD's button, with both settings columns folded out.
    void PauseWithSettingsOut() {
        StartPlay();
        MakeJetUntouchable();
        // Taps land where a widget stands at that moment, so each slide, zoom and fold must have
        // run its time before the next tap. The extra 0.2 seconds takes the HUD's slide past its
        // end.
        StepSeconds(InGameMainUI::kSlideSeconds + 0.2f);
        Tap(ChildAt(FormManager::Instance().GetWindow<Form>(InGameMainUI::kKey)->UIObject(), "Top/Pause"));
        StepSeconds(PauseForm::kZoomSeconds);
        Tap(Part("Setting"));
        StepSeconds(PauseForm::kSettingSeconds);
    }
    // Dereferenced without a check, so the pause form must already be registered with the form
    // manager when this is called.
    PauseForm& Pause() { return *FormManager::Instance().GetWindow<PauseForm>(PauseForm::kKey); }
    engine::GameObject* Part(const char* name) { return ChildAt(Pause().PauseMainUI(), name); }
    std::string IconOf(const char* button) { return ComponentAt<engine::SpriteWidget>(Part(button), "Icon")->spriteName(); }
    // Asks the audio backend for the channel's volume, not the source for its own, so the result
    // includes the settings, the cap at full and the pause's silence.
    static float Played(const engine::AudioSource* source) {
        return engine::AudioSystem::Backend().Volume(source->channel());
    }
    void Picture(const char* name) { WritePicture(std::filesystem::path(GAME_SCREENSHOT_DIR) / name); }
};

TEST_F(DesktopPause, VolumeButtonsStepTheVolumesTheMixerPlaysAtAndTheSettingsFileKeepsThem) {
    PauseWithSettingsOut();
    for (engine::GameObject* button : {Part("SoundVolume"), Part("MusicVolume"), Part("Shake"), Part("Fullscreen"), Part("SecondRail"), Part("Rail")})
        EXPECT_TRUE(button->activeInHierarchy()) << button->name();
    EXPECT_FLOAT_EQ(Part("SecondRail")->transform().localScale().y, 1.0f) << "the second column's strip has grown";
    EXPECT_FLOAT_EQ(Part("Rail")->transform().localScale().y, 1.0f) << "and the first one's";
    Tap(Part("SoundVolume"));  // from full round to silence
    EXPECT_EQ(DesktopSettings::Instance().SoundVolume(), 0.0f);
    Tap(Part("SoundVolume"));
    EXPECT_EQ(Pause().Caption(), "Sound 25%");
    for (int i = 0; i < 3; ++i) Tap(Part("MusicVolume"));
    EXPECT_EQ(Pause().Caption(), "Music 50%");
    EXPECT_EQ(IconOf("SoundVolume"), "Icon_SoundLevel1");
    EXPECT_EQ(IconOf("MusicVolume"), "Icon_MusicLevel2");
    Picture("pause_desktop_settings.png");
    const engine::AudioSource* music = SoundManager::Instance().BgmAudio();
    EXPECT_EQ(Played(music), 0.0f) << "the pause keeps everything silent";

    Tap(Part("Resume"));
    StepSeconds(PauseForm::kZoomSeconds + 0.1f);
    // The in-game music plays at its own volume of 1 times the music setting; a flare's 2 is held to
    // full before the sound setting applies.
    EXPECT_FLOAT_EQ(Played(music), 0.5f);
    engine::AudioSource* flare = SoundManager::Instance().PlayEffectSound("Flare", 2.0f, false);
    ASSERT_NE(flare, nullptr);
    EXPECT_FLOAT_EQ(Played(flare), 0.25f);

    nlohmann::json file = UserSettings(dataDir);
    ASSERT_TRUE(file.is_object());
    EXPECT_EQ(file["desktop"]["soundVolume"], 0.25);
    EXPECT_EQ(file["desktop"]["musicVolume"], 0.5);
}

TEST_F(DesktopPause, ShakeAndFullScreenSwitchesCycleAndAreKept) {
    PauseWithSettingsOut();
    const struct {
        SHAKE_LEVEL level;
        const char* icon;
        const char* caption;
        const char* saved;
    } steps[] = {{SHAKE_LEVEL::REDUCED, "Icon_ShakeReduced", "Screen shake: reduced", "reduced"},
                 {SHAKE_LEVEL::OFF, "Icon_ShakeOff", "Screen shake: off", "off"},
                 {SHAKE_LEVEL::FULL, "Icon_ShakeFull", "Screen shake: full", "full"}};
    for (const auto& step : steps) {
        Tap(Part("Shake"));
        EXPECT_EQ(DesktopSettings::Instance().Shake(), step.level);
        EXPECT_EQ(IconOf("Shake"), step.icon);
        EXPECT_EQ(Pause().Caption(), step.caption);
        EXPECT_EQ(UserSettings(dataDir)["desktop"]["shake"], step.saved);
    }
    EXPECT_EQ(IconOf("Fullscreen"), PauseForm::kFullscreenOffSprite);
    Tap(Part("Fullscreen"));
    EXPECT_TRUE(engine::DesktopWindow::fullscreen()) << "the window is asked for full screen";
    EXPECT_EQ(IconOf("Fullscreen"), PauseForm::kFullscreenOnSprite);
    EXPECT_EQ(Pause().Caption(), "Full screen: on");
    EXPECT_EQ(UserSettings(dataDir)["desktop"]["fullscreen"], true);
    // Full screen left by the window's own key shows on the switch.
    engine::DesktopWindow::Report(false, 480, 854);
    Step();
    EXPECT_EQ(IconOf("Fullscreen"), PauseForm::kFullscreenOffSprite);
    // Folded in, the columns and their strips are gone: no empty dark column is left on the panel.
    Tap(Part("Setting"));
    StepSeconds(PauseForm::kSettingSeconds + 0.1f);
    for (engine::GameObject* part : {Part("Shake"), Part("SecondRail"), Part("Rail")}) EXPECT_FALSE(part->activeSelf()) << part->name();
}

TEST_F(DesktopPause, AnUnusableSettingsFileIsKeptAsideBeforeTheDesktopGroupIsWritten) {
    namespace fs = std::filesystem;
    PauseWithSettingsOut();
    const fs::path file = dataDir / DesktopSettings::kUserFileName;
    int press = 0;
    const char* const kShakes[] = {"reduced", "off", "full"};  // after each press
    // Not JSON, not an object, and a key said twice: rewritten, the file would keep only one value.
    for (const std::string broken : {"{\"rewards\": {\"aesKey\": \"AB", "[1, 2, 3]\n", "{\"desktop\": {\"shake\": \"off\", \"shake\": \"full\"}}"}) {
        SCOPED_TRACE(broken);
        for (const auto& entry : fs::directory_iterator(dataDir))
            if (entry.path().filename().string().rfind("Settings.json.", 0) == 0) fs::remove(entry.path());
        std::ofstream(file, std::ios::binary) << broken;
        Tap(Part("Shake"));
        ++press;
        nlohmann::json now = UserSettings(dataDir);
        ASSERT_TRUE(now.is_object());
        EXPECT_EQ(now["desktop"]["shake"], kShakes[press - 1]);
        int kept = 0;
        for (const auto& entry : fs::directory_iterator(dataDir)) {
            if (entry.path().filename().string().rfind("Settings.json.broken-", 0) != 0) continue;
            ++kept;
            std::ifstream in(entry.path(), std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), broken);
        }
        EXPECT_EQ(kept, 1);
    }
}

// The camera's jolts under each shake setting, against the full shake.
class ShakeLevels : public DesktopPause, public ::testing::WithParamInterface<std::pair<SHAKE_LEVEL, float>> {};

TEST_P(ShakeLevels, ScaleTheCameraJolts) {
    DesktopSettings::Instance().SetShake(GetParam().first);
    StartPlay();
    MakeJetUntouchable();
    constexpr float kJolt = 0.03f;  // the first jolt of the shake, in world units
    CameraControl().CameraShake(0.5f, 0.015f, kJolt);
    float widest = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        // Measured from the jet, so the distance the play itself travels drops out and the
        // sideways jolt is left.
        float off = CameraControl().transform().position().x - Jet().transform().position().x;
        widest = std::max(widest, std::fabs(off));
    }
    // The widest offset over the 30 frames is the first jolt times the setting's factor: 0.03 at
    // full, 0 when off.
    EXPECT_NEAR(widest, kJolt * GetParam().second, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(EachSetting, ShakeLevels,
                         ::testing::Values(std::pair{SHAKE_LEVEL::FULL, 1.0f},
                                           std::pair{SHAKE_LEVEL::REDUCED, DesktopSettings::kReducedShake},
                                           std::pair{SHAKE_LEVEL::OFF, 0.0f}));

// A first start: the hint has never been shown.
class FirstStartHint : public DesktopPause {
protected:
    // Overrides the fixture's answer, so the scene starts as if the hint had not been seen.
    bool ControlsHintSeen() const override { return false; }
    ControlsHint& Hint() { return *FormManager::Instance().GetWindow<ControlsHint>(ControlsHint::kKey); }
    float PanelAlpha() { return Hint().UIObject()->GetComponent<engine::UIPanel>()->alpha(); }
};

TEST_F(FirstStartHint, ShowsOverTheMenuForAFewSecondsThenNeverAgain) {
    Step();
    ASSERT_TRUE(Hint().IsOpen());
    EXPECT_TRUE(Hint().IsShowing());
    // Marked as shown while it is still on screen, so a run that ends before the hint closes does
    // not bring it back at the next start.
    EXPECT_EQ(UserSettings(dataDir)["desktop"]["controlsHintShown"], true);
    StepSeconds(ControlsHint::kFadeSeconds + 1.0f);
    EXPECT_FLOAT_EQ(PanelAlpha(), 1.0f);
    Picture("controls_hint.png");
    StepSeconds(ControlsHint::kShowSeconds);
    EXPECT_FALSE(Hint().IsOpen());
    // Back at the menu after a play, it stays away.
    StartPlay();
    Game().ChangeGameMode(std::make_shared<StartMode>());
    Step(3);
    EXPECT_TRUE(FormManager::Instance().GetWindow<MainMenu>(MainMenu::kKey)->IsOpen());
    EXPECT_FALSE(Hint().IsOpen());
}

// The first start's hint over the menu, then a play started by a click on start or by the keys: the
// hint and the play's opening banner are never on screen in the same frame.
class HintThenPlay : public FirstStartHint, public ::testing::WithParamInterface<bool> {
protected:
    bool HintOnScreen() {
        engine::GameObject* panel = ChildAt(Hint().UIObject(), "Center/Panel");
        return Hint().IsOpen() && panel->activeInHierarchy() && PanelAlpha() > 0.0f;
    }
    bool BannerOnScreen() {
        Form* intro = FormManager::Instance().GetWindow<Form>(IntroLogo::kKey);
        return intro && intro->IsOpen();
    }
};

TEST_P(HintThenPlay, TheHintIsGoneInTheFrameTheBannerComes) {
    const bool byKeys = GetParam();
    StepSeconds(ControlsHint::kFadeSeconds + 0.5f);
    ASSERT_TRUE(HintOnScreen());
    engine::GameObject* start = ChildAt(FormManager::Instance().GetWindow<MainMenu>(MainMenu::kKey)->UIObject(), "BottomForm/Bottom/StartButton");
    if (byKeys) {
        input_.TapKey(engine::Key::DOWN);  // the first key only shows where the focus is
        Step(2);
        input_.SetKey(engine::Key::ENTER, true);
    } else {
        engine::Vector3 at = FormManager::Instance().CurrentCamera()->WorldToScreenPoint(start->transform().position());
        input_.Press({at.x, at.y});
    }
    Step();
    if (byKeys) input_.SetKey(engine::Key::ENTER, false);
    else input_.Release();
    int frames = 0;
    for (; frames < 60 && !BannerOnScreen(); ++frames) {
        ASSERT_TRUE(HintOnScreen()) << "the hint stays until the play begins";
        Step();
    }
    ASSERT_TRUE(BannerOnScreen()) << "the start button started a play";
    ASSERT_EQ(Game().CurrentGameModeName(), "GameNormalMode");
    Picture(byKeys ? "hint_then_banner_keys.png" : "hint_then_banner.png");
    for (int frame = 0; frame < 3 * 60; ++frame) {
        ASSERT_FALSE(HintOnScreen() && BannerOnScreen()) << "frame " << frame << " of the play shows the hint and the banner";
        Step();
    }
    EXPECT_FALSE(Hint().IsOpen());
    EXPECT_EQ(UserSettings(dataDir)["desktop"]["controlsHintShown"], true);
}

INSTANTIATE_TEST_SUITE_P(ClickOrKeys, HintThenPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Keys" : "Click"; });

// The hint belongs to the menu: a form opened from the menu while it shows (the fighter store, the
// shop) lies over it. The hint may show through the form's shade, but not over the form's middle.
class HintUnderForms : public FirstStartHint, public ::testing::WithParamInterface<const char*> {
protected:
    // How many pixels of the square of 128 around the hint's middle change when its panel is taken away.
    long PixelsTheHintChangesInItsMiddle(engine::GameObject* panel) {
        const engine::Vector3 middle = FormManager::Instance().CurrentCamera()->WorldToScreenPoint(panel->transform().position());
        const std::vector<std::uint32_t> with = RenderPixels();
        panel->SetActive(false);
        const std::vector<std::uint32_t> without = RenderPixels();
        panel->SetActive(true);
        const int w = engine::Screen::width(), h = engine::Screen::height();
        const int cx = static_cast<int>(middle.x), cy = h - 1 - static_cast<int>(middle.y);  // screen y grows upwards
        long changed = 0;
        for (int y = std::max(0, cy - 64); y < std::min(h, cy + 64); ++y)
            for (int x = std::max(0, cx - 64); x < std::min(w, cx + 64); ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
                changed += with[i] != without[i];
            }
        return changed;
    }
};

TEST_P(HintUnderForms, AFormOpenedFromTheMenuLiesOverTheHint) {
    StepSeconds(ControlsHint::kFadeSeconds + 0.5f);
    engine::GameObject* panel = ChildAt(Hint().UIObject(), "Center/Panel");
    ASSERT_TRUE(Hint().IsShowing());
    ASSERT_GT(PixelsTheHintChangesInItsMiddle(panel), 1000) << "the hint shows over the bare menu";

    FormManager::Instance().OpenWindow(GetParam());
    StepSeconds(1.0f);  // the form's opening has ended; the hint is still up, at full strength
    ASSERT_TRUE(Hint().IsShowing());
    ASSERT_FLOAT_EQ(PanelAlpha(), 1.0f);
    EXPECT_EQ(PixelsTheHintChangesInItsMiddle(panel), 0) << GetParam() << " shows the hint over itself";
}

INSTANTIATE_TEST_SUITE_P(StoreAndShop, HintUnderForms, ::testing::Values(PlayerStore::kKey, ShopUIForm::kKey),
                         [](const auto& info) { return std::string(info.index == 0 ? "FighterStore" : "Shop"); });

class FirstStartWithTerms : public FirstStartHint {
protected:
    bool TermsAccepted() const override { return false; }
};

TEST_F(FirstStartWithTerms, WaitsForTheTermsWindow) {
    StepSeconds(1.0f);
    ASSERT_TRUE(Hint().IsOpen());
    EXPECT_FALSE(Hint().IsShowing()) << "hidden while the terms window is up";
    // Being open does not count as shown: the mark stays unset while the terms window hides the
    // hint, so the player can still get to see it.
    EXPECT_FALSE(DesktopSettings::Instance().ControlsHintShown());
}

class KoreanHint : public FirstStartHint {
protected:
    // The language is set before the scene is built, so the hint's texts are made in Korean from
    // the start.
    void BeforeScene() override { engine::Application::SetSystemLanguage("Korean"); }
    void TearDown() override {
        FirstStartHint::TearDown();
        // The system language is static and outlasts the test, so it is put back for the tests
        // that expect English.
        engine::Application::SetSystemLanguage("English");
    }
};

TEST_F(KoreanHint, SpeaksKorean) {
    StepSeconds(ControlsHint::kFadeSeconds + 0.5f);
    EXPECT_EQ(ComponentAt<engine::Label>(Hint().UIObject(), "Center/Panel/Title")->text(), "조종 방법");
    Picture("controls_hint_korean.png");
}

}  // namespace
}  // namespace contrail::test
