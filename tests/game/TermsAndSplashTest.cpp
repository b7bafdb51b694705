// The first screens of the in-game scene through the real loop and the shipped templates: the terms
// window of a first start (ticks, links, the frozen game, the save file on disk) and the company
// splash of a later start. Pictures of both are written next to the test program
// (terms_window.png, company_splash.png) for people to look at.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/MainManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SdlGraphics.h"
#include "engine/render/SdlScreenshot.h"
#include "engine/render/DrawGroup.h"
#include "engine/widgets/FocusNavigator.h"
#include "engine/widgets/Label.h"
#include "game/InGameSetup.h"
#include "game/PlayFieldFixture.h"
#include "game/SplashAnimation.h"
#include "ui/AgreementWindow.h"
#include "ui/ChildPath.h"
#include "ui/FormManager.h"
#include "ui/SelectPopupForm.h"

namespace contrail::test {
namespace {

// The scene's first frames as a player meets them, with presses at the screen positions of widgets.
class FirstScreens : public PlayFieldFixture {
protected:
    void SetUp() override {
        // The opened-page requests are held statically and the link tests compare the whole list,
        // so it is cleared before the scene comes up and again after it is gone. A request left
        // from another test would make the list too long.
        engine::UrlOpener::Reset();
        PlayFieldFixture::SetUp();
    }
    void TearDown() override {
        PlayFieldFixture::TearDown();
        engine::UrlOpener::Reset();
    }
    bool KeepsSplash() const override { return true; }

    // Reads the whole file into one string, so callers look for exact text such as
    // "isAgreement":true, with no space after the colon. If the file can't be opened the string is
    // empty, and a search for the key then fails the test.
    std::string SaveFile() const {
        std::ifstream in(dataDir / "Data" / "SaveData.json");
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void Picture(const char* name) {
        std::filesystem::path file = std::filesystem::path(GAME_SCREENSHOT_DIR) / name;
        WritePicture(file);
        // A missing file makes file_size throw, which fails the test as well. The floor of 10000
        // bytes catches a picture that was written but is next to empty.
        EXPECT_GT(std::filesystem::file_size(file), 10000u);
    }
    // The instance is tested first, so a scene without a MainManager counts as not connected
    // instead of crashing the test.
    static bool Connected() { return MainManager::Instance() && MainManager::Instance()->isConnectPlayGame; }
};

class FirstStart : public FirstScreens {
protected:
    bool TermsAccepted() const override { return false; }
    // Dereferences what the form manager returns, so it may be called only while the terms window
    // exists. The first test asserts that with IsContainsWindow before using it.
    AgreementWindow& Window() { return *FormManager::Instance().GetWindow<AgreementWindow>(AgreementWindow::kKey); }
    engine::GameObject* Part(const char* path) { return ChildAt(Window().UIObject(), path); }
    engine::GameObject* ServiceBox() { return Part("Terms of Service/Button"); }
    engine::GameObject* PrivacyBox() { return Part("Privacy Policy/Button"); }
};

// Frames go on while the time scale is 0: a whole second of them leaves the fixed step count where
// it was, and input is still read.
TEST_F(FirstStart, TheTermsWindowFreezesTheGameAndNoSplashOrServicesComeFirst) {
    ASSERT_TRUE(FormManager::Instance().IsContainsWindow(AgreementWindow::kKey));
    EXPECT_TRUE(Window().IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(Game().CompanyIconObject(), nullptr);
    EXPECT_FALSE(Game().IsCIClose());
    EXPECT_FALSE(Connected());
    std::int64_t steps = engine().fixedStepCount();
    StepSeconds(1.0f);
    EXPECT_EQ(engine().fixedStepCount(), steps) << "no physics step runs while the terms are open";
    input_.TapBack();  // the back key does not accept
    Step(2);
    EXPECT_TRUE(Window().IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    auto* message = ComponentAt<engine::Label>(Window().UIObject(), "Message");
    ASSERT_NE(message, nullptr);
    EXPECT_NE(message->text().find("Tick both boxes"), std::string::npos);
    Picture("terms_window.png");
}

// The back key is pressed twice. The first press opens the question over the terms, the second
// answers it with no, so neither a quit nor an acceptance may follow.
TEST_F(FirstStart, TheBackKeyAsksToQuitAboveTheTermsWithTheKeysOnNoAndAgainTakesTheQuestionAway) {
    // The navigator is one shared object. Clearing it here means that the focus checked further
    // down was set by the popup and not left over from before.
    engine::FocusNavigator::Instance().Reset();
    Step();
    input_.TapBack();
    Step(2);
    auto* popup = FormManager::Instance().GetWindow<SelectPopupForm>(SelectPopupForm::kKey);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsOpen());
    auto depth = [](const Form& form) { return form.UIObject()->GetComponent<engine::DrawGroup>()->depth(); };
    EXPECT_GT(depth(*popup), depth(Window())) << "the question is drawn above the terms, where it can be read";
    // The template's name is the part of the path after the last slash: "a/b/Name" gives "Name".
    // Without a slash rfind returns npos, adding 1 wraps it to 0, and the whole path is the name.
    for (const FormTemplateEntry& entry : InGameSetup::kForms) {  // and above every other form
        std::string_view path = entry.path;
        engine::GameObject* pack = FormManager::Instance().GetTemplateFromPacks(std::string(path.substr(path.rfind('/') + 1)));
        ASSERT_NE(pack, nullptr) << path;
        auto* group = pack->GetComponent<engine::DrawGroup>();
        // A template without a DrawGroup has no depth to compare. The popup itself is left out
        // because its depth can't be greater than itself.
        if (group && pack != popup->UIObject()) {
            EXPECT_GT(depth(*popup), group->depth()) << path;
        }
    }
    engine::GameObject* focused = engine::FocusNavigator::Instance().focused();
    EXPECT_EQ(focused, ChildAt(popup->UIObject(), SelectPopupForm::kNoPath)) << "the keys move in the question, from its safe answer";
    // The second press waits until the form manager's escape delay has passed since the first one
    // was handled. The popup then needs its tween time to close, with 0.1 s to spare.
    StepSeconds(FormManager::kEscapeDelay);
    input_.TapBack();
    StepSeconds(SelectPopupForm::kTweenSeconds + 0.1f);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(engine::Application::quitRequested());
    EXPECT_TRUE(Window().IsOpen());
}

// Service is ticked, unticked, and then privacy is ticked. Both boxes have been ticked at some
// time but not together, so a window that counted presses or remembered old ticks would accept
// here and fail the test.
TEST_F(FirstStart, OneTickOrATickTakenBackDoesNotAccept) {
    Tap(ServiceBox());
    EXPECT_TRUE(Window().ServiceTicked());
    EXPECT_TRUE(Window().IsOpen());
    Tap(ServiceBox());  // taken back
    EXPECT_FALSE(Window().ServiceTicked());
    Tap(PrivacyBox());
    EXPECT_TRUE(Window().PrivacyTicked());
    Step(3);
    EXPECT_TRUE(Window().IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(Game().IsCIClose());
    EXPECT_FALSE(Connected());
    EXPECT_NE(SaveFile().find("\"isAgreement\":false"), std::string::npos);
}

TEST_F(FirstStart, TheSecondTickSavesTheAcceptanceClosesTheWindowAndTheGameRunsAgain) {
    Tap(PrivacyBox());
    // The press is held for one frame and released before the next, so the loop sees both its
    // start and its end, as with a real touch.
    input_.Press({0.0f, 0.0f});  // a press that lands on no box changes nothing
    Step();
    input_.Release();
    Step();
    EXPECT_TRUE(Window().IsOpen());
    EXPECT_TRUE(Window().PrivacyTicked());
    EXPECT_FALSE(Window().ServiceTicked());
    Tap(ServiceBox());
    Step();  // the window looks at its ticks once a frame, in its update
    EXPECT_FALSE(Window().IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Game().IsCIClose());
    EXPECT_TRUE(Connected());
    EXPECT_NE(SaveFile().find("\"isAgreement\":true"), std::string::npos) << SaveFile();
    EXPECT_EQ(Game().CompanyIconObject(), nullptr) << "the splash is for later starts";
    // Counted anew after the acceptance, so the growth checked below comes from the game running
    // again and not from steps made earlier.
    std::int64_t steps = engine().fixedStepCount();
    StepSeconds(0.5f);
    EXPECT_GT(engine().fixedStepCount(), steps);
    EXPECT_TRUE(LogContains("On BGM")) << "the menu's music starts once the terms are accepted";
}

TEST_F(FirstStart, TheTermsLinksOpenThePagesFromTheSettingsAndTickNothing) {
    // Replaces the configured address with a known one before the taps. Both links lead to it, so
    // the expected list holds it twice, one entry for each tap.
    engine::Settings::Set(AgreementWindow::kEnglishSetting, "https://pages.test/en/terms");
    Tap(Part("Terms of Service/Help"));
    Tap(Part("Privacy Policy/Help"));
    // A device that is not Korean opens the English page from either link.
    EXPECT_EQ(engine::UrlOpener::requests(), (std::vector<std::string>{"https://pages.test/en/terms", "https://pages.test/en/terms"}));
    EXPECT_FALSE(Window().ServiceTicked());
    EXPECT_FALSE(Window().PrivacyTicked());
    EXPECT_TRUE(Window().IsOpen());
}

// Needs no scene, because the choice is a static function of the link and the language name. Only
// the exact Korean rows separate the two links: privacy with "Japanese" gives terms.english, and
// so does an empty language name.
TEST(TermsPages, KoreanDevicesGetTheKoreanPageOfEachLinkAndEveryOtherLanguageTheEnglishOne) {
    const struct {
        bool privacy;
        const char* language;
        const char* setting;
    } cases[] = {
        {false, "Korean", "terms.serviceKo"}, {true, "Korean", "terms.privacyKo"},   {false, "English", "terms.english"},
        {true, "English", "terms.english"},   {true, "Japanese", "terms.english"},   {false, "", "terms.english"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(AgreementWindow::TermsPageSetting(c.privacy, c.language), c.setting) << c.language << " " << c.privacy;
}

class KoreanFirstStart : public FirstStart {
protected:
    // The language goes in through the hook that comes before the scene, because the window's
    // title is checked as it first appears, with no later change of language.
    void BeforeScene() override { engine::Application::SetSystemLanguage("Korean"); }
};

TEST_F(KoreanFirstStart, TheLinksOpenTheKoreanPagesAndTheWindowSpeaksKorean) {
    ASSERT_TRUE(Window().IsOpen());
    Tap(Part("Terms of Service/Help"));
    Tap(Part("Privacy Policy/Help"));
    // The expected addresses are read from the settings, so the test holds when the pages move.
    // Their order is that of the taps, service first.
    EXPECT_EQ(engine::UrlOpener::requests(), (std::vector<std::string>{engine::Settings::Text("terms.serviceKo"),
                                                                      engine::Settings::Text("terms.privacyKo")}));
    EXPECT_EQ(ComponentAt<engine::Label>(Window().UIObject(), "Title")->text(), "이륙하기 전에");
}

// Leaves TermsAccepted as the base fixture answers it, unlike FirstStart, and inherits the kept
// splash.
class LaterStart : public FirstScreens {};

TEST_F(LaterStart, TheSplashShowsRequestsTheServicesAtOnceAndEndsByItself) {
    engine::GameObject* splash = Game().CompanyIconObject();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->parent(), &FormManager::Instance().CurrentCamera()->gameObject());
    EXPECT_FALSE(FormManager::Instance().IsContainsWindow(AgreementWindow::kKey));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Connected());
    EXPECT_FALSE(Game().IsCIClose());
    auto* animation = splash->GetComponentInChildren<SplashAnimation>();
    ASSERT_NE(animation, nullptr);
    // The waits follow the animation's own times. With a fade-in of 0.5 s and a length of 3 s, the
    // picture is taken at 0.7 s, the splash is still there at 2.8 s, and it must be gone at 3.1 s.
    StepSeconds(animation->fadeIn + 0.2f);
    Picture("company_splash.png");
    StepSeconds(animation->Length() - animation->fadeIn - 0.4f);
    EXPECT_NE(Game().CompanyIconObject(), nullptr) << "still fading out";
    EXPECT_FALSE(Game().IsCIClose());
    StepSeconds(0.3f);
    EXPECT_EQ(Game().CompanyIconObject(), nullptr);
    EXPECT_TRUE(Game().IsCIClose());
    EXPECT_TRUE(LogContains("On BGM"));
}

}  // namespace
}  // namespace contrail::test
