// Drag steering and the joystick through the real loop: scripted mouse and touch input on the UI root.
#include "engine/render/Camera.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "flight/DragController.h"
#include "flight/DragMovement.h"
#include "flight/JoyStick.h"
#include "flight/JoyStickMovement.h"
#include "game/PlayFieldFixture.h"
#include "ui/FormManager.h"

namespace contrail::test {
namespace {

// Each test moves a scripted pointer or finger, runs frames with Step and reads the direction the
// jet ends up with. The drag tests take their controller from a started play, while the joystick
// tests open the form and hand it the jet themselves. Scripted input is seen by the loop in the
// next Step, so a press, a move and a release each get a frame of their own. The screen maps 640
// pixels to one world unit, which turns the pixel distances in the tests into world distances.
class Steering : public PlayFieldFixture {
protected:
    void SetUp() override {
        PlayFieldFixture::SetUp();
        StartPlay();  // the play opens the drag controller once the camera tracks the jet
        Step();
        drag = FormManager::Instance().GetWindow<DragController>("UIForm.DragController");
        ASSERT_NE(drag, nullptr);
        ASSERT_TRUE(drag->IsOpen());
        // A HUD button 200 x 100 UI units, centred 400 units below the screen centre: pixels (260..460, 190..290).
        engine::GameObject* uiRoot = engine::FindObject("UI Root");
        engine::GameObject* button = world().CreateObject("PauseButton", uiRoot);
        button->SetTag("UIButton");
        button->transform().SetLocalPosition({0.0f, -400.0f, 0.0f});
        button->AddComponent<engine::BoxCollider>()->SetSize({200.0f, 100.0f});
        // Up is the known starting direction, so a frame that sends nothing can be told from one
        // that steers.
        Jet().ChangeDirection({0.0f, 1.0f});
    }
    engine::Vector2 Direction() { return Jet().DirVector(); }
    static engine::Touch Finger(engine::Vector2 at, engine::TouchPhase phase = engine::TouchPhase::Moved) {
        engine::Touch t;
        t.position = at;
        t.phase = phase;
        return t;
    }
    // The pointer goes to the same pixel as the finger, so code reading the mouse position and
    // code reading the touch agree on the place.
    void TouchAt(engine::Vector2 at) {
        input_.MoveTo(at);
        input_.SetTouches({Finger(at)});
    }

    DragController* drag = nullptr;
    const engine::Vector2 onButton{360.0f, 240.0f};
};

TEST_F(Steering, ADragSteersFromWhereThePressBeganFromTheNextFrameOn) {
    auto* guide = drag->UIObject()->FindChild("Guide")->GetComponent<engine::SpriteWidget>();
    EXPECT_EQ(guide->alpha(), 0.0f);  // no ring until a drag steers
    input_.Press({100.0f, 900.0f});
    Step();
    EXPECT_GT(guide->alpha(), 0.0f);
    EXPECT_EQ(Direction(), engine::Vector2(0.0f, 1.0f));  // the press frame sends nothing
    input_.MoveTo({300.0f, 900.0f});
    Step();
    EXPECT_NEAR(Direction().x, 1.0f, 1e-5f);
    EXPECT_NEAR(Direction().y, 0.0f, 1e-5f);
    input_.Release();
    // Without a frame here the release and the next press would reach the loop together.
    Step();
    input_.Press({500.0f, 900.0f});  // a new press re-anchors
    Step();
    // Seen from the new press the move is (0, -200), straight down. From the old anchor at (100,
    // 900) it would be (400, -200), and y would come out near -0.45 instead of -1.
    input_.MoveTo({500.0f, 700.0f});
    Step();
    EXPECT_NEAR(Direction().y, -1.0f, 1e-5f);
    input_.Release();
    Step(3);
    EXPECT_NEAR(Direction().y, -1.0f, 1e-5f);  // lifting the finger keeps the last direction
    EXPECT_EQ(guide->alpha(), 0.0f);
}

TEST_F(Steering, APointerWithinTheDeadZoneOfTheAnchorSendsNothing) {
    input_.Press({100.0f, 900.0f});
    Step();
    input_.MoveTo({105.0f, 900.0f});  // 5 px = 0.0078 world units
    Step(3);
    EXPECT_EQ(Direction(), engine::Vector2(0.0f, 1.0f));
    // The pointer is only 3 px further than in the last frame, so steering here shows that the
    // distance is taken from the anchor: 8 / 640 = 0.0125.
    input_.MoveTo({108.0f, 900.0f});  // 0.0125 world units
    Step();
    EXPECT_NEAR(Direction().x, 1.0f, 1e-5f);
}

// A mouse press is judged by where it began: leaving the button with it held does not make it a
// drag, however many frames pass. The touch path in the next test behaves differently.
TEST_F(Steering, AMousePressThatStartsOnAUIButtonDoesNotSteerUntilAFreshPress) {
    input_.Press(onButton);
    Step();
    input_.MoveTo({600.0f, 1000.0f});
    Step(5);
    EXPECT_EQ(Direction(), engine::Vector2(0.0f, 1.0f));
    EXPECT_EQ(drag->Movement()->PcKeyState(), DragMovement::KEY_STATE::KEY_NONE);
    input_.Release();
    Step();
    input_.Press({600.0f, 1000.0f});
    Step();
    input_.MoveTo({600.0f, 1100.0f});
    Step();
    EXPECT_NEAR(Direction().y, 1.0f, 1e-5f);
    // From the press at (600, 1000) this is (-200, 0), a pure left. An anchor on the button at
    // (360, 240) would give a positive x.
    input_.MoveTo({400.0f, 1000.0f});
    Step();
    EXPECT_NEAR(Direction().x, -1.0f, 1e-5f);
}

// A finger needs no new press after a button. The first frame off it only sets the anchor and the
// state, and the direction follows from the next move.
TEST_F(Steering, ATouchThatStartsOnAButtonAnchorsInTheFirstFrameOffIt) {
    TouchAt(onButton);
    Step(3);
    EXPECT_EQ(drag->Movement()->MobileKeyState(), DragMovement::KEY_STATE::KEY_NONE);
    TouchAt({360.0f, 500.0f});  // off the button: anchored here
    Step();
    EXPECT_EQ(drag->Movement()->MobileKeyState(), DragMovement::KEY_STATE::KEY_PRESS);
    EXPECT_EQ(Direction(), engine::Vector2(0.0f, 1.0f));
    TouchAt({160.0f, 500.0f});
    Step();
    EXPECT_NEAR(Direction().x, -1.0f, 1e-5f);
    // Seen from the anchor at (360, 500) the button lies straight down, so a direction sent here
    // would bring x to 0.
    TouchAt(onButton);  // passing over a button sends nothing
    Step();
    EXPECT_NEAR(Direction().x, -1.0f, 1e-5f);
    input_.SetTouches({});
    Step();
    EXPECT_EQ(drag->Movement()->MobileKeyState(), DragMovement::KEY_STATE::KEY_NONE);
}

// The form is left without subscribers after reopening, so SetPlayer must be called again before
// the jet steers. A leftover subscription would make the last count 2.
TEST_F(Steering, ReopeningTheControllerDropsEverySubscriptionAndTheStates) {
    EXPECT_EQ(drag->Movement()->moveEvent.Count(), 1u);
    FormManager::Instance().CloseWindow("UIForm.DragController");
    FormManager::Instance().OpenWindow("UIForm.DragController");
    EXPECT_EQ(drag->Movement()->moveEvent.Count(), 0u);
    drag->SetPlayer(&Jet());
    EXPECT_EQ(drag->Movement()->moveEvent.Count(), 1u);
}

class Joystick : public PlayFieldFixture {
protected:
    void SetUp() override {
        PlayFieldFixture::SetUp();
        FormManager::Instance().OpenWindow("UIForm.JoyStick");
        stick = FormManager::Instance().GetWindow<JoyStick>("UIForm.JoyStick");
        ASSERT_NE(stick, nullptr);
        stick->SetPlayer(&Jet());
        Step();
    }
    JoyStickMovement& Knob() { return *stick->Movement(); }
    JoyStick* stick = nullptr;
    const engine::Vector2 rest{360.0f, 220.0f};  // the stick sits 220 UI units above the bottom centre
};

TEST_F(Joystick, AFingerFarOutsideTheCircleSteersFromTheRestPointAndTheKnobStaysOnTheRim) {
    // The bottom edge of the screen is at -1, so the pivot lies at -1 + 0.34375 = -0.65625.
    EXPECT_NEAR(Knob().PivotPos().y, -1.0f + 220.0f / 640.0f, 1e-4f);
    input_.Press(rest);  // on the stick's bounds: both paths come alive
    Step();
    EXPECT_EQ(Knob().PcKeyState(), JoyStickMovement::MOUSE_STATE::KEY_ENABLE);
    // This is 360 px, or 0.5625 world units, right of the pivot. The knob is held at kRadius while
    // the direction still follows the finger.
    input_.MoveTo({720.0f, 220.0f});
    Step(30);
    engine::Vector2 knob = Knob().transform().position().XY();
    EXPECT_NEAR(engine::Vector2::Distance(knob, Knob().PivotPos()), JoyStickMovement::kRadius, 1e-4f);
    EXPECT_NEAR(Jet().DirVector().x, 1.0f, 1e-4f);
    input_.Release();
    Step();
    EXPECT_EQ(Knob().PcKeyState(), JoyStickMovement::MOUSE_STATE::KEY_DISABLE);
    EXPECT_EQ(Knob().transform().localPosition().XY(), engine::Vector2(0.0f, 0.0f));
    EXPECT_NEAR(Jet().DirVector().x, 1.0f, 1e-4f);  // the jet keeps the last direction
}

}  // namespace
}  // namespace contrail::test
