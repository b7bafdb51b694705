// The form registry and the back key through the real loop: the in-game scene's managers, the real
// confirmation popup from the game's assets, and stand-in forms for the HUD, pause, game-over and shop.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "boot/Game.h"
#include "app/MainManager.h"
#include "app/ObjectManager.h"
#include "app/SceneManager.h"
#include "app/Singleton.h"
#include "data/DataManager.h"
#include "data/ShopData.h"
#include "engine/storage/DataPath.h"
#include "engine/core/Screen.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenRunner.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/WidgetComponents.h"
#include "support/EngineFixture.h"
#include "ui/FormFactory.h"
#include "services/GameServiceIds.h"
#include "services/GooglePlayManager.h"
#include "ui/FormManager.h"
#include "ui/GameServicesForm.h"
#include "ui/MessageAnimation.h"
#include "ui/SelectPopupForm.h"
#include "ui/UiForms.h"

namespace {

using namespace contrail;

std::vector<std::string>* gCalls = nullptr;

// A form with its own plain visual, recording what the registry and the back key do to it.
template <bool PopUp>
class FakeForm : public Form {
public:
    explicit FakeForm(std::string name) : name_(std::move(name)) {}
    std::string ClassName() const override { return name_; }
    void Start() override {
        uiObject = engine::World::Current()->CreateObject(name_);
        uiObject->SetActive(false);
        isPopUpWindow = PopUp;
        gCalls->push_back(name_ + ".Start");
    }
    void OpenForm() override {
        Form::OpenForm();
        gCalls->push_back(name_ + ".OpenForm");
    }
    void CloseForm() override {
        Form::CloseForm();
        gCalls->push_back(name_ + ".CloseForm");
    }

private:
    std::string name_;
};

struct Hud : FakeForm<true>, PausableForm {
    Hud() : FakeForm("InGameMainUI") {}
    void OnPauseEvent() override { FormManager::Instance().OpenWindow("UIForm.PauseForm"); }
};
struct Pause : FakeForm<false> {
    Pause() : FakeForm("PauseForm") {}
};
struct Restart : FakeForm<true>, HomeButtonForm {
    Restart() : FakeForm("RestartMenu") {}
    void OnHomeButton() override { gCalls->push_back("RestartMenu.OnHomeButton"); }
};
struct Shop : FakeForm<true> {
    Shop() : FakeForm("ShopUIForm") {}
};

class Forms : public contrail::test::EngineFixture {
protected:
    std::string AssetsDir() const override { return CONTRAIL_ASSETS; }
    void SetUp() override {
        EngineFixture::SetUp();
        gCalls = &calls;
        RegisterAllComponents();  // the real scenes name every component type of the game
        RegisterForms();
        FormFactory::Register<Hud>("UIForm.InGameMainUI");
        FormFactory::Register<Pause>("UIForm.PauseForm");
        FormFactory::Register<Restart>("UIForm.RestartMenu");
        FormFactory::Register<Shop>("UIForm.ShopUIForm");
        engine().AddAfterFrameStage([this] { tweens.Step(); });
        SceneManager::SetManagerFactories({nullptr, [] { return ObjectManager::Shared(); }, nullptr,
                                           [] { return FormManager::Shared(); }});
        engine().scenes().ReadBuildList();
        engine().scenes().LoadScene(0);
        Step(4);
        forms = &FormManager::Instance();
        forms->AddTemplateResource("Prefab/GameObject/UI/SelectPopupForm", "Main");
    }
    void TearDown() override {
        Singletons::ReleaseAll();
        EngineFixture::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    // A fresh data folder for the tests that touch the save record.
    void UseDataFolder() {
        dataDir = std::filesystem::path(::testing::TempDir()) / ("contrail_forms_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        std::string error;
        ASSERT_TRUE(engine::DataPath::Init(dataDir.string(), error)) << error;
    }
    std::vector<engine::GameObject*> Messages() {
        std::vector<engine::GameObject*> found;
        for (engine::GameObject* child : forms->CurrentUIRoot()->gameObject().children())
            if (child->name() == "MessageUI" && !child->isDestroyed()) found.push_back(child);
        return found;
    }
    // One frame with the back key held.
    void Back() {
        input_.TapBack();
        Step();
    }
    SelectPopupForm* Popup() { return forms->GetWindow<SelectPopupForm>(SelectPopupForm::kKey); }
    bool Open(const std::string& key) {
        Form* f = forms->GetWindow<Form>(key);
        return f && f->IsOpen();
    }

    engine::TweenRunner tweens;
    FormManager* forms = nullptr;
    std::filesystem::path dataDir;
    std::vector<std::string> calls;
};

TEST_F(Forms, InTheMenuTheBackKeyAsksToQuitThenLocksOutFor19Frames) {
    Back();
    ASSERT_TRUE(Open(SelectPopupForm::kKey));
    auto* title = Popup()->UIObject()->transform().Find("Window/Title")->gameObject().GetComponent<engine::Label>();
    EXPECT_EQ(title->key(), "ExitGame");
    EXPECT_TRUE(Popup()->HasOkActions());

    input_.SetBack(true);  // held down from now on
    Step(19);
    EXPECT_TRUE(Popup()->HasOkActions());  // locked out: nothing happened
    Step(1);                               // the 20th frame after it acted: the popup is a pop-up itself
    EXPECT_FALSE(Popup()->HasOkActions());  // its confirm action was dropped as it closed
    input_.SetBack(false);
    StepSeconds(0.5f);  // the closing tween runs on unscaled time
    EXPECT_FALSE(Open(SelectPopupForm::kKey));
}

TEST_F(Forms, ConfirmingTheExitQuestionQuits) {
    Back();
    Popup()->ClickOK();
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(Forms, DuringPlayTheBackKeyPausesThenAsksThenClosesTheQuestion) {
    forms->OpenWindow("UIForm.InGameMainUI");
    Back();
    EXPECT_TRUE(Open("UIForm.PauseForm"));
    Step(20);
    Back();
    EXPECT_TRUE(Open(SelectPopupForm::kKey));
    Step(20);
    Back();
    EXPECT_FALSE(Popup()->HasOkActions());
    StepSeconds(0.5f);
    EXPECT_FALSE(Open(SelectPopupForm::kKey));
    EXPECT_TRUE(Open("UIForm.PauseForm"));
}

TEST_F(Forms, TheFirstRegisteredOpenPopUpDecidesNotTheLastOpened) {
    forms->OpenWindow("UIForm.RestartMenu");
    forms->OpenWindow("UIForm.ShopUIForm");
    Back();  // the game-over form came first in this scene: home
    EXPECT_EQ(calls.back(), "RestartMenu.OnHomeButton");
    EXPECT_TRUE(Open("UIForm.ShopUIForm"));

    forms->CloseWindow("UIForm.RestartMenu");
    Step(20);
    Back();  // now the shop is the only pop-up open
    EXPECT_FALSE(Open("UIForm.ShopUIForm"));
}

TEST_F(Forms, OpeningTwiceStartsOnceAndUnknownKeysAreReported) {
    forms->OpenWindow("UIForm.ShopUIForm");
    forms->OpenWindow("UIForm.ShopUIForm");
    EXPECT_EQ(calls, (std::vector<std::string>{"ShopUIForm.Start", "ShopUIForm.OpenForm", "ShopUIForm.OpenForm"}));
    forms->OpenWindow("UIForm.Nothing");
    forms->CloseWindow("UIForm.Nothing");
    EXPECT_EQ(errors_, (std::vector<std::string>{"UIForm.Nothing is not class name",
                                                 "UIForm.Nothing is not key in dictionary"}));
    EXPECT_FALSE(forms->IsContainsWindow("UIForm.Nothing"));
}

TEST_F(Forms, ADismissedQuestionNeverRunsItsActionLater) {
    int bought = 0;
    forms->OpenWindow(SelectPopupForm::kKey);
    Popup()->AddOkAction([&] { bought += 1; });
    Back();  // dismissed by the back key
    StepSeconds(0.1f);
    forms->OpenWindow(SelectPopupForm::kKey);  // reopened before the close finished
    Popup()->AddOkAction([&] { bought += 10; });
    Popup()->ClickOK();
    EXPECT_EQ(bought, 10);
    StepSeconds(0.6f);
    EXPECT_TRUE(Open(SelectPopupForm::kKey));  // the earlier close did not hide the new opening
}

TEST_F(Forms, ARefusedPaymentShowsItsMessageForASecondOnceTheSplashHasClosed) {
    UseDataFolder();
    bool splashClosed = false;
    InstallResourcesMessage([&] { return splashClosed; });
    const ShopData flare("Flare1", ShopData::GOODS_TYPE::ITEM, ShopData::PRICE_TYPE::COIN, 1, 300.0f);
    ShopData::PayAtStore(flare);
    EXPECT_TRUE(Messages().empty());  // the splash is still up: nothing shows

    splashClosed = true;
    ShopData::PayAtStore(flare);
    ShopData::PayAtStore(ShopData("Coins", ShopData::GOODS_TYPE::COIN, ShopData::PRICE_TYPE::DIAMOND, 1600, 40.0f));
    auto shown = Messages();
    ASSERT_EQ(shown.size(), 2u);  // each refusal has its own message
    auto key = [](engine::GameObject* m) {
        return m->transform().Find("Animation/Message")->gameObject().GetComponent<engine::Label>()->key();
    };
    EXPECT_EQ(key(shown[0]), "NotEnoughCoin");
    EXPECT_EQ(key(shown[1]), "NotEnoughDiamond");
    EXPECT_EQ(DataManager::Instance().CurrentData().coin, 0);
    StepSeconds(1.05f);
    EXPECT_TRUE(Messages().empty());
    InstallResourcesMessage(nullptr);
}

TEST_F(Forms, TheGameServicesScreensListTheLocalScoresAndAchievements) {
    UseDataFolder();
    GooglePlayManager& services = GooglePlayManager::Instance();
    services.Initialize();
    services.Login();
    ASSERT_TRUE(services.isSignedIn());
    services.WriteLeaderBoard(120);
    services.WriteLeaderBoard(480);
    services.UnlockAchievement(GameServiceIds::achievement_flare_10(), 30);

    services.ShowLeaderBoardUI();
    auto* screen = forms->GetWindow<GameServicesForm>(GameServicesForm::kKey);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsOpen());
    EXPECT_EQ(screen->RowText(0), "1.   480");
    EXPECT_EQ(screen->RowText(1), "2.   120");
    EXPECT_EQ(screen->RowText(2), "");

    services.ShowAchievement();
    EXPECT_EQ(screen->RowText(0), "Flare 10   30%");
    EXPECT_NE(screen->RowText(11), "");  // all twelve are listed

    Back();  // a pop-up like any other: the back key closes it
    EXPECT_FALSE(screen->IsOpen());
}

}  // namespace
