// The autopilot in the real in-game scene, headless: it is the run's input source and plays only by
// pressing, moving and releasing the pointer where the widgets are on the screen.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "bot/Autopilot.h"
#include "data/DataManager.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/SdlGraphics.h"
#include "engine/render/SdlScreenshot.h"
#include "flight/DragController.h"
#include "flight/DragMovement.h"
#include "game/PlayFieldFixture.h"
#include "ui/AgreementWindow.h"

namespace contrail::test {
namespace {

class AutopilotPlays : public PlayFieldFixture {
protected:
    void SetUp() override {
        PlayFieldFixture::SetUp();
        // The fixture's scripted input stands for a window's own source: the autopilot wraps it.
        pilot.Wrap(&input_);
        engine::Input::SetSource(&pilot);
    }
    void TearDown() override {
        engine::Input::SetSource(&input_);
        PlayFieldFixture::TearDown();
    }
    std::string SaveFile() const {
        std::ifstream in(dataDir / "Data" / "SaveData.json");
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void Picture(const char* name) {
        std::filesystem::path file = std::filesystem::path(BOT_SCREENSHOT_DIR) / name;
        std::unique_ptr<engine::Graphics> graphics = engine::CreateSdlGraphics(1.0f);
        std::string error;
        ASSERT_TRUE(engine::WriteScreenshot(world(), *graphics, engine::Screen::width(), engine::Screen::height(), file.string(), error))
            << error;
    }
    DragMovement* Drag() {
        auto* form = FormManager::Instance().GetWindow<DragController>("UIForm.DragController");
        return form && form->IsOpen() ? form->Movement() : nullptr;
    }

    bot::Autopilot pilot;
};

class AutopilotFirstStart : public AutopilotPlays {
protected:
    bool TermsAccepted() const override { return false; }
};

TEST_F(AutopilotFirstStart, TicksBothBoxesOfTheTermsWindowAndTheAcceptanceIsSaved) {
    ASSERT_NE(FormManager::Instance().GetWindow<AgreementWindow>(AgreementWindow::kKey), nullptr);
    Step();
    EXPECT_EQ(pilot.Screen(), bot::Autopilot::SCREEN::TERMS);
    StepSeconds(4.0f);
    auto* window = FormManager::Instance().GetWindow<AgreementWindow>(AgreementWindow::kKey);
    EXPECT_FALSE(window->IsOpen());
    EXPECT_NE(SaveFile().find("\"isAgreement\":true"), std::string::npos) << SaveFile();
    EXPECT_TRUE(Game().IsCIClose());
}

TEST_F(AutopilotPlays, KeepsTheBackKeyOfTheSourceItWraps) {
    input_.SetBack(true);
    Step();
    EXPECT_TRUE(engine::Input::GetBackKey());
    input_.SetBack(false);
    Step();
    EXPECT_FALSE(engine::Input::GetBackKey());
}

TEST_F(AutopilotPlays, DragsTheJetOffTheLineOfAMissileComingHeadOn) {
    StartPlay();
    StepSeconds(0.5f);
    ASSERT_NE(Drag(), nullptr) << "the play's steering is up";
    EXPECT_EQ(pilot.Screen(), bot::Autopilot::SCREEN::PLAY);
    EXPECT_EQ(Drag()->PcKeyState(), DragMovement::KEY_STATE::KEY_PRESS) << "the finger holds a drag";
    // A missile right ahead of the jet, flying straight at it.
    engine::Vector2 jet = Jet().transform().position().XY();
    engine::Vector2 nose = Jet().DirVector().Normalized();
    Missile(MISSILE_KIND::Straight, {0.0f, 6.0f, 0.0f}, jet + nose * 0.7f, nose * -1.0f);
    Step(3);
    engine::Vector2 asked = Jet().DirVector();
    EXPECT_LT(engine::Vector2::Dot(asked, nose), 0.5f) << "the requested heading leaves the missile's line";
}

TEST_F(AutopilotPlays, PressesTheFlareOrTheEmpWhenAMissileIsAboutToHitAndOnlyOneWithUsesLeft) {
    const struct {
        int flares, emps;
        int flareAfter, empAfter;
    } cases[] = {{2, 0, 1, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}};
    for (const auto& c : cases) {
        SaveData save = DataManager::Instance().CurrentData();
        save.flare = c.flares;
        save.emp = c.emps;
        save.tutorialPlayTime = 3;  // past the beginner's gift
        ASSERT_TRUE(DataManager::Instance().WriteDataJson(save));
        Game().GameRelease();
        StartPlay();
        StepSeconds(0.5f);
        ASSERT_NE(Drag(), nullptr);
        int pressed = pilot.FlaresUsed() + pilot.EmpsUsed();
        engine::Vector2 jet = Jet().transform().position().XY();
        engine::Vector2 nose = Jet().DirVector().Normalized();
        Missile(MISSILE_KIND::Straight, {0.0f, 6.0f, 0.0f}, jet + nose * 0.45f, nose * -1.0f);
        Step(6);
        const SaveData after = DataManager::Instance().CurrentData();
        EXPECT_EQ(after.flare, c.flareAfter) << c.flares << " flares, " << c.emps << " EMPs";
        EXPECT_EQ(after.emp, c.empAfter) << c.flares << " flares, " << c.emps << " EMPs";
        EXPECT_EQ(pilot.FlaresUsed() + pilot.EmpsUsed() - pressed, c.flares + c.emps > 0 ? 1 : 0) << "one press, then a pause";
    }
}

TEST_F(AutopilotPlays, FromTheMenuStartsPlaysAndAfterEachGameOverPlaysAgain) {
    Step();
    EXPECT_EQ(pilot.Screen(), bot::Autopilot::SCREEN::MENU);
    bool seen[8] = {};
    bool pictured = false;
    for (int frame = 0; frame < 60 * 900 && DataManager::Instance().CurrentData().playTime < 3; ++frame) {
        Step();
        seen[static_cast<int>(pilot.Screen())] = true;
        auto* play = dynamic_cast<GameNormalMode*>(Game().CurrentGameMode().get());
        if (!pictured && play && play->Time() >= 12.0f) {  // a play under way, for people to look at
            Picture("autopilot_play.png");
            pictured = true;
        }
    }
    const SaveData save = DataManager::Instance().CurrentData();
    EXPECT_GE(save.playTime, 3) << "three plays over";
    EXPECT_GT(save.score, 0);
    EXPECT_TRUE(seen[static_cast<int>(bot::Autopilot::SCREEN::PLAY)]);
    EXPECT_TRUE(seen[static_cast<int>(bot::Autopilot::SCREEN::GAME_OVER)]);
    EXPECT_GT(pilot.FlaresUsed() + pilot.EmpsUsed(), 0) << "the beginner's gift was used";
    EXPECT_TRUE(pictured);
}

}  // namespace
}  // namespace contrail::test
