// The reward-points forms of the main menu and the toast of a play, through the real in-game scene and
// their shipped templates, with a reward-points client whose country, state and last result a test
// sets: the menu's button opens the form of the state, its buttons are tapped where a finger would tap
// them, and the test checks what the client was asked, what the form shows and the press sounds. The
// toast is opened by a running play, and once faded it leaves the back key to the menu. Pictures of
// each form and of the toast in Korean and in English are written next to the test program
// (rb_off_ko.png, rb_on_en.png, rb_toast_ko.png, ...).
#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FakeRewardPoints.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/widgets/FocusNavigator.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Localization.h"
#include "engine/widgets/SpriteWidget.h"
#include "game/PlayFieldFixture.h"
#include "game/StartMode.h"
#include "screens/MainMenu.h"
#include "screens/RbOffUIForm.h"
#include "screens/RbOnUIForm.h"
#include "screens/RbToastForm.h"
#include "services/RewardPoints.h"
#include "services/SoundManager.h"
#include "ui/ChildPath.h"
#include "ui/SelectPopupForm.h"

namespace contrail::test {
namespace {

class RbForms : public PlayFieldFixture {
protected:
    void BeforeScene() override { InstallRewardPoints(&points); }
    void TearDown() override {
        InstallRewardPoints(nullptr);
        PlayFieldFixture::TearDown();
    }

    Form* Window(const char* key) { return FormManager::Instance().GetWindow<Form>(key); }
    bool IsOpen(const char* key) {
        Form* form = Window(key);
        return form && form->IsOpen();
    }
    engine::GameObject* Part(const char* key, std::string_view path) { return ChildAt(Window(key)->UIObject(), path); }
    std::string TextOf(const char* key, std::string_view path) {
        auto* label = ComponentAt<engine::Label>(Window(key)->UIObject(), path);
        return label ? label->text() : "(no label at " + std::string(path) + ")";
    }
    engine::GameObject* MenuPart(const char* path) {
        return ChildAt(FormManager::Instance().GetWindow<MainMenu>(MainMenu::kKey)->UIObject(), path);
    }
    // The menu's reward-points button for the state, tapped; the form then springs in.
    void OpenFromMenu() {
        Tap(MenuPart(points.state > RewardPointsClient::STATE_PROCESS ? "BottomForm/BottomLeft/RB_On" : "BottomForm/BottomLeft/RB_Off"));
        StepSeconds(RbUIForm::kPopSeconds + 0.05f);
    }
    // Closes the off form the menu opened by itself after the splash, so a test starts from the menu.
    void DismissAutomaticForm() {
        Step(2);
        ASSERT_TRUE(IsOpen(RbOffUIForm::kKey)) << "the menu opens the sign-up form by itself";
        FormManager::Instance().CloseWindow(RbOffUIForm::kKey);
        Step();
    }
    static long PressSounds() {
        const auto& sources = SoundManager::Instance().ActiveSoundSources();
        return std::count_if(sources.begin(), sources.end(), [](engine::AudioSource* source) {
            return source->clip() && source->clip()->name() == "Sound/Button1" && source->isPlaying();
        });
    }
    void Picture(const std::string& name) { WritePicture(std::filesystem::path(GAME_SCREENSHOT_DIR) / name); }

    FakeRewardPoints points;
};

struct MenuFormCase {
    int state;
    const char* key;     // the form the menu's button opens
    const char* action;  // its action button
    const char* body;    // the localisation key of its text
    const char* button;  // the localisation key of the action button's label
};

TEST_F(RbForms, EachStateOpensItsFormWhoseButtonsCloseItOrHandTheActionToTheClient) {
    DismissAutomaticForm();
    engine::Localization::SetLanguage("Korean");
    const MenuFormCase cases[] = {
        {RewardPointsClient::STATE_SIGNOUT, RbOffUIForm::kKey, "BtnSignUp", "RbOffBody", "RbSignUp"},
        {RewardPointsClient::STATE_PROCESS, RbOffUIForm::kKey, "BtnSignUp", "RbOffBody", "RbSignUp"},
        {RewardPointsClient::STATE_SIGNIN, RbOnUIForm::kKey, "BtnCheckRB", "RbOnBody", "RbCheckPoints"},
    };
    for (const MenuFormCase& c : cases) {
        SCOPED_TRACE(c.state);
        points.state = c.state;
        points.asked.clear();
        Step();
        for (const char* closer : {"TopRight/Close", "Mask"}) {
            OpenFromMenu();
            ASSERT_TRUE(IsOpen(c.key));
            EXPECT_EQ(TextOf(c.key, "Window/Title"), "리워드 포인트");
            EXPECT_EQ(TextOf(c.key, "Window/Body"), engine::Localization::Get(c.body));
            EXPECT_EQ(TextOf(c.key, std::string(c.action) + "/Label"), engine::Localization::Get(c.button));
            int closes = 0;
            engine::HandlerId counter = Window(c.key)->CloseEvent.Add([&closes] { ++closes; });
            Tap(Part(c.key, closer));
            EXPECT_FALSE(IsOpen(c.key)) << closer;
            EXPECT_EQ(closes, 1) << closer << " closes the form with its close event";
            EXPECT_EQ(PressSounds(), 1) << closer;
            EXPECT_TRUE(points.asked.empty()) << closer << " asks nothing of the client";
            Window(c.key)->CloseEvent.Remove(counter);
            StepSeconds(1.0f);  // the press sound ends
        }
        OpenFromMenu();
        int closes = 0;
        engine::HandlerId counter = Window(c.key)->CloseEvent.Add([&closes] { ++closes; });
        Tap(Part(c.key, c.action));
        EXPECT_EQ(points.asked, std::vector<int>{c.state}) << "the client acts on its own state";
        EXPECT_FALSE(IsOpen(c.key)) << "the action hides the form";
        EXPECT_EQ(closes, 0) << "without the close event";
        EXPECT_EQ(PressSounds(), 1);
        Window(c.key)->CloseEvent.Remove(counter);
        StepSeconds(1.0f);
    }
}

TEST_F(RbForms, TheKeysFocusStartsOnTheActionButtonAndEnterPressesIt) {
    engine::FocusNavigator& focus = engine::FocusNavigator::Instance();
    focus.Reset();
    Step(2);
    ASSERT_TRUE(IsOpen(RbOffUIForm::kKey)) << "the menu opens the sign-up form by itself";
    Step();
    EXPECT_EQ(focus.focused(), Part(RbOffUIForm::kKey, "BtnSignUp")) << "not the mask under it";
    input_.TapKey(engine::Key::DOWN);  // the first key only shows the ring
    Step(2);
    input_.TapKey(engine::Key::ENTER);
    Step(2);
    EXPECT_EQ(points.asked, std::vector<int>{RewardPointsClient::STATE_PROCESS});
    EXPECT_FALSE(IsOpen(RbOffUIForm::kKey));
    focus.Reset();
}

TEST_F(RbForms, OutsideKoreaTheMenuShowsNoRewardPointsButtonsAndOpensNoForm) {
    // The automatic form is not there to close: the country hides the service from the first frame.
    for (const char* country : {"us", "jp", "en", "KR", ""}) {
        points.country = country;
        for (int state : {RewardPointsClient::STATE_SIGNOUT, RewardPointsClient::STATE_SIGNIN}) {
            points.state = state;
            StepSeconds(0.3f);
            EXPECT_FALSE(MenuPart("BottomForm/BottomLeft/RB_On")->activeSelf()) << country << " " << state;
            EXPECT_FALSE(MenuPart("BottomForm/BottomLeft/RB_Off")->activeSelf()) << country << " " << state;
        }
    }
    EXPECT_FALSE(IsOpen(RbOffUIForm::kKey));
    EXPECT_FALSE(IsOpen(RbOnUIForm::kKey));
    points.country = "kr";
    Step();
    EXPECT_TRUE(MenuPart("BottomForm/BottomLeft/RB_On")->activeSelf()) << "the same client in Korea";
}

class RbFormsAbroad : public RbForms {
protected:
    void BeforeScene() override {
        points.country = "us";
        RbForms::BeforeScene();
    }
};

TEST_F(RbFormsAbroad, TheSignUpFormNeverOpensByItself) {
    StepSeconds(1.0f);
    EXPECT_FALSE(MenuPart("BottomForm/BottomLeft/RB_Off")->activeSelf());
    EXPECT_FALSE(IsOpen(RbOffUIForm::kKey));
}

TEST_F(RbForms, PicturesOfBothFormsInKoreanAndEnglish) {
    DismissAutomaticForm();
    struct Shot {
        int state;
        const char* key;
        const char* language;
        const char* file;
        const char* title;
    };
    const Shot shots[] = {
        {RewardPointsClient::STATE_SIGNOUT, RbOffUIForm::kKey, "Korean", "rb_off_ko.png", "리워드 포인트"},
        {RewardPointsClient::STATE_SIGNOUT, RbOffUIForm::kKey, "English", "rb_off_en.png", "Reward Points"},
        {RewardPointsClient::STATE_SIGNIN, RbOnUIForm::kKey, "Korean", "rb_on_ko.png", "리워드 포인트"},
        {RewardPointsClient::STATE_SIGNIN, RbOnUIForm::kKey, "English", "rb_on_en.png", "Reward Points"},
    };
    for (const Shot& shot : shots) {
        engine::Localization::SetLanguage(shot.language);
        points.state = shot.state;
        Step();
        OpenFromMenu();
        ASSERT_TRUE(IsOpen(shot.key)) << shot.file;
        EXPECT_EQ(TextOf(shot.key, "Window/Title"), shot.title) << shot.file;
        Picture(shot.file);
        FormManager::Instance().CloseWindow(shot.key);
        Step();
    }
}

// What the toast shows for one result: the points text (empty: the label hidden) and which of the
// other labels show.
struct ToastCase {
    int point;
    int over;
    const char* pointText;
    std::array<bool, 5> shown;  // GetPoint, NormalUserOver, NormalGameOver, UserOver, GameOver
};

class RbToastInPlay : public RbForms {
protected:
    void SetUp() override {
        RbForms::SetUp();
        points.state = RewardPointsClient::STATE_SIGNIN;
        StartPlay();
        // The shipped waves reach the jet within seconds: nothing may end the play under the toast.
        Jet().gameObject().GetComponent<engine::SphereCollider>()->SetEnabled(false);
    }
    // The play finds a waiting result in its next frame and shows it.
    void Result(int point, int over) {
        points.point = point;
        points.over = over;
        points.state = RewardPointsClient::STATE_TOAST;
        Step();
    }
    bool Shown(const char* name) { return Part(RbToastForm::kKey, std::string("Anchor/Background/") + name)->activeSelf(); }
    float Alpha() { return ComponentAt<engine::SpriteWidget>(Window(RbToastForm::kKey)->UIObject(), "Anchor/Background")->alpha(); }
    void ExpectShows(const ToastCase& c) {
        const bool pointShown = c.pointText[0] != '\0';
        EXPECT_EQ(Shown("Point"), pointShown);
        if (pointShown) {
            EXPECT_EQ(TextOf(RbToastForm::kKey, "Anchor/Background/Point"), c.pointText);
        }
        const char* names[] = {"GetPoint", "NormalUserOver", "NormalGameOver", "UserOver", "GameOver"};
        for (std::size_t i = 0; i < c.shown.size(); ++i) EXPECT_EQ(Shown(names[i]), c.shown[i]) << names[i];
    }
};

TEST_F(RbToastInPlay, EachResultShowsItsLabelsAndAnUnknownFlagLeavesThemAsTheyWere) {
    engine::Localization::SetLanguage("Korean");
    const ToastCase cases[] = {
        {3, 0, "3포인트", {true, false, false, false, false}},
        {2, 1, "2포인트", {true, false, true, false, false}},
        {1, 2, "1포인트", {true, true, false, false, false}},
        {0, 3, "", {false, false, false, false, true}},
        {0, 4, "", {false, false, false, true, false}},
        {7, 9, "", {false, false, false, true, false}},  // unknown: the labels of over 4 stay
    };
    for (const ToastCase& c : cases) {
        SCOPED_TRACE("over " + std::to_string(c.over));
        Result(c.point, c.over);
        ASSERT_TRUE(IsOpen(RbToastForm::kKey));
        EXPECT_EQ(points.state, RewardPointsClient::STATE_SIGNIN) << "the play took the result";
        ExpectShows(c);
    }
    Result(12, 0);
    ExpectShows({12, 0, "12포인트", {true, false, false, false, false}});
    engine::Localization::SetLanguage("English");
    Result(5, 2);
    ExpectShows({5, 2, "+5 P", {true, true, false, false, false}});
    EXPECT_EQ(TextOf(RbToastForm::kKey, "Anchor/Background/NormalUserOver"), engine::Localization::Get("RbNormalUserOver"));
}

TEST_F(RbToastInPlay, FadesInForASecondAndOutForASecondThenStaysOpenAndClear) {
    Result(3, 0);
    ASSERT_TRUE(IsOpen(RbToastForm::kKey));
    EXPECT_LT(Alpha(), 0.2f) << "starts clear";
    StepSeconds(0.5f);
    const float rising = Alpha();
    EXPECT_GT(rising, 0.2f);
    EXPECT_LT(rising, 1.0f);
    StepSeconds(0.43f);
    EXPECT_GT(Alpha(), 0.95f) << "nearly in as the first second ends";
    StepSeconds(0.6f);
    EXPECT_LT(Alpha(), 0.9f) << "fading out";
    EXPECT_GT(Alpha(), 0.0f);
    StepSeconds(0.6f);
    EXPECT_LT(Alpha(), 0.01f) << "clear after two seconds";
    StepSeconds(1.0f);
    EXPECT_TRUE(IsOpen(RbToastForm::kKey)) << "the form stays open";
    EXPECT_LT(Alpha(), 0.01f);
    Result(1, 0);
    StepSeconds(0.93f);
    EXPECT_GT(Alpha(), 0.95f) << "the next result shows again";
}

TEST_F(RbToastInPlay, AFadedToastLeftOpenLeavesTheBackKeyToTheMenu) {
    Result(3, 0);
    StepSeconds(2.2f);
    Game().ChangeGameMode(std::make_shared<StartMode>());
    Step(2);
    ASSERT_TRUE(IsOpen(RbToastForm::kKey));
    input_.TapBack();
    Step(2);
    EXPECT_TRUE(IsOpen(SelectPopupForm::kKey)) << "the back key asks to quit";
    EXPECT_TRUE(IsOpen(RbToastForm::kKey));
}

TEST_F(RbToastInPlay, PicturesOfTheToastInKoreanAndEnglish) {
    struct Shot {
        const char* language;
        int point;
        int over;
        const char* file;
    };
    const Shot shots[] = {
        {"Korean", 3, 0, "rb_toast_ko.png"},        {"English", 3, 0, "rb_toast_en.png"},
        {"Korean", 2, 2, "rb_toast_over_ko.png"},   {"English", 2, 1, "rb_toast_over_en.png"},
        {"Korean", 0, 3, "rb_toast_limit_ko.png"},  {"English", 0, 4, "rb_toast_limit_en.png"},
    };
    for (const Shot& shot : shots) {
        engine::Localization::SetLanguage(shot.language);
        Result(shot.point, shot.over);
        StepSeconds(0.93f);  // nearly in
        EXPECT_GT(Alpha(), 0.95f) << shot.file;
        Picture(shot.file);
        StepSeconds(1.3f);  // out again
    }
}

}  // namespace
}  // namespace contrail::test
