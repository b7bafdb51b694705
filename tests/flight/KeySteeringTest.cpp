// Steering by the arrow keys, WASD and the controller's stick through the real loop: each direction
// turns the jet exactly as a drag toward it does, a stick resting inside its dead zone sends nothing,
// and letting go keeps the heading. Every frame holds one physics step, so the two ways to steer
// get the same number of turning steps.
#include <cmath>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "flight/DragController.h"
#include "game/PlayFieldFixture.h"
#include "ui/FormManager.h"

namespace contrail::test {
namespace {

using engine::Key;

class KeySteering : public PlayFieldFixture {
protected:
    void SetUp() override {
        PlayFieldFixture::SetUp();
        StartPlay();  // the play opens the drag controller once the camera tracks the jet
        Step();
        auto* drag = FormManager::Instance().GetWindow<DragController>("UIForm.DragController");
        ASSERT_TRUE(drag && drag->IsOpen());
        Aim();
    }
    // The jet points up and wants to go up, so a frame with nothing sent turns nothing.
    void Aim() {
        Jet().transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
        Jet().ChangeDirection({0.0f, 1.0f});
    }
    float Heading() { return Jet().transform().localEulerAngles().z; }

    static constexpr int kFrames = 20;  // long enough to turn by tens of degrees, short of any target
};

struct KeysCase {
    const char* name;
    std::vector<Key> keys;
    engine::Vector2 toward;  // screen pixels a drag moves from its anchor for the same direction
};

// The eight directions, from arrows and from WASD, and opposite keys cancelling out.
const KeysCase kCases[] = {
    {"Up", {Key::UP}, {0.0f, 200.0f}},
    {"UpRight", {Key::W, Key::D}, {200.0f, 200.0f}},
    {"Right", {Key::RIGHT}, {200.0f, 0.0f}},
    {"DownRight", {Key::DOWN, Key::RIGHT}, {200.0f, -200.0f}},
    {"Down", {Key::S}, {0.0f, -200.0f}},
    {"DownLeft", {Key::S, Key::A}, {-200.0f, -200.0f}},
    {"Left", {Key::LEFT}, {-200.0f, 0.0f}},
    {"UpLeft", {Key::UP, Key::LEFT}, {-200.0f, 200.0f}},
    {"LeftAndRightCancel", {Key::LEFT, Key::D, Key::DOWN}, {0.0f, -200.0f}},
};

TEST_F(KeySteering, EachDirectionTurnsTheJetExactlyAsADragTowardItAndLettingGoKeepsTheHeading) {
    for (const KeysCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Aim();
        for (Key k : c.keys) input_.SetKey(k, true);
        PhysicsStep(kFrames);
        const engine::Vector2 byKeys = Jet().DirVector();
        const float turnedByKeys = Heading();
        input_.ReleaseKeys();
        PhysicsStep(5);
        EXPECT_EQ(Jet().DirVector(), byKeys);  // nothing held: the last direction stands

        Aim();
        const engine::Vector2 anchor{360.0f, 640.0f};
        input_.Press(anchor);
        PhysicsStep();  // the press anchors and sends nothing
        input_.MoveTo(anchor + c.toward);
        PhysicsStep(kFrames);
        const float turnedByDrag = Heading();
        input_.Release();
        PhysicsStep();

        const engine::Vector2 want = c.toward.Normalized();
        EXPECT_NEAR(byKeys.x, want.x, 1e-5f);
        EXPECT_NEAR(byKeys.y, want.y, 1e-5f);
        EXPECT_NEAR(Jet().DirVector().x, byKeys.x, 1e-5f);
        EXPECT_NEAR(Jet().DirVector().y, byKeys.y, 1e-5f);
        EXPECT_NEAR(turnedByKeys, turnedByDrag, 1e-3f) << "keys and drag turned the jet differently";
        if (c.toward.x != 0.0f) {
            EXPECT_GT(std::fabs(turnedByKeys - 90.0f), 5.0f) << "the jet did not turn";
        }
    }
}

TEST_F(KeySteering, AStickRestingInsideItsDeadZoneSendsNothingAndOutsideItSteersLikeTheKeys) {
    input_.SetPadConnected(true);
    // A worn stick resting a little off centre, on each side of it in turn.
    for (engine::Vector2 rest : {engine::Vector2{0.2f, -0.1f}, engine::Vector2{-0.24f, 0.0f}, engine::Vector2{0.1f, 0.2f}}) {
        input_.SetPadAxis(engine::PadAxis::LEFT_X, rest.x);
        input_.SetPadAxis(engine::PadAxis::LEFT_Y, rest.y);
        PhysicsStep(10);
    }
    EXPECT_EQ(Jet().DirVector(), engine::Vector2(0.0f, 1.0f));
    EXPECT_EQ(Heading(), 90.0f);

    input_.SetPadAxis(engine::PadAxis::LEFT_X, 0.6f);
    input_.SetPadAxis(engine::PadAxis::LEFT_Y, -0.6f);
    PhysicsStep(kFrames);
    const float byStick = Heading();
    EXPECT_NEAR(Jet().DirVector().x, 0.70710678f, 1e-5f);
    EXPECT_NEAR(Jet().DirVector().y, -0.70710678f, 1e-5f);
    input_.SetPadAxis(engine::PadAxis::LEFT_X, 0.0f);
    input_.SetPadAxis(engine::PadAxis::LEFT_Y, 0.0f);

    Aim();
    input_.SetKey(Key::DOWN, true);
    input_.SetKey(Key::RIGHT, true);
    PhysicsStep(kFrames);
    EXPECT_NEAR(Heading(), byStick, 1e-3f);
}

}  // namespace
}  // namespace contrail::test
