// SDL events turned into the frame's input: the game's pixel convention, the letterbox bars, quick
// taps, the back key and fingers.

#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/platform/SdlInput.h"

namespace contrail::test {
namespace {

// Feeds hand-made SDL events to SdlInput and checks the input state that each poll returns. The
// helpers build one event each and hand it over at once; nothing is read until Poll, which stands
// for the end of a frame. The number and order of polls therefore matter as much as the events.
// The screen is fixed at 720 x 1280, which the expected pixel positions depend on.
class SdlInputTest : public ::testing::Test {
protected:
    // The screen size is shared static state, so it is reset before and after each test to keep
    // this resolution from reaching others.
    void SetUp() override {
        engine::Screen::Reset();
        engine::Screen::SetResolution(720, 1280, false);
    }
    void TearDown() override { engine::Screen::Reset(); }

    // SDL keeps motion and button positions in different members of the event union, so the type
    // decides which one is filled.
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        input_.HandleEvent(e);
    }
    void Key(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        input_.HandleEvent(e);
    }
    // Finger positions are fractions of the picture, not pixels; the id ties the events of one
    // finger together.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        input_.HandleEvent(e);
    }
    // Not a mere read: a held tap is used up and touch phases move on, so an extra call changes
    // what the next one returns.
    engine::InputState Poll() {
        engine::InputState s;
        input_.Poll(s);
        return s;
    }
    engine::SdlInput input_;
};

TEST_F(SdlInputTest, PointerPixelsHaveTheirOriginBottomLeft) {
    Mouse(SDL_MOUSEMOTION, 0, 0);
    engine::InputState s = Poll();
    // Positions are pixel centres with y turned over: column 0 gives 0.5, and row 0 gives 1280 -
    // 0.5 = 1279.5.
    EXPECT_NEAR(s.pointer.x, 0.5f, 1e-4f);
    EXPECT_NEAR(s.pointer.y, 1279.5f, 1e-4f) << "the top row";
    Mouse(SDL_MOUSEMOTION, 719, 1279);
    s = Poll();
    EXPECT_NEAR(s.pointer.x, 719.5f, 1e-4f);
    EXPECT_NEAR(s.pointer.y, 0.5f, 1e-4f);
    EXPECT_TRUE(s.pointerInside);
}

TEST_F(SdlInputTest, PressesInTheBarsAreIgnored) {
    Mouse(SDL_MOUSEBUTTONDOWN, -30, 600);  // left of the picture, in the bar
    engine::InputState s = Poll();
    EXPECT_FALSE(s.button0);
    EXPECT_FALSE(s.pointerInside);
    Mouse(SDL_MOUSEMOTION, 100, 600);
    EXPECT_FALSE(Poll().button0) << "dragging in from the bar is no press";
    // The release ends the ignored press, so the next button down, now inside the picture, counts
    // as a new one.
    Mouse(SDL_MOUSEBUTTONUP, 100, 600);
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 600);
    EXPECT_TRUE(Poll().button0);
}

TEST_F(SdlInputTest, ATapInsideOneFrameIsHeldForThatFrame) {
    Mouse(SDL_MOUSEBUTTONDOWN, 300, 300);
    Mouse(SDL_MOUSEBUTTONUP, 300, 300);
    EXPECT_TRUE(Poll().button0);
    EXPECT_FALSE(Poll().button0);
    Key(SDL_KEYDOWN, SDLK_ESCAPE);
    Key(SDL_KEYUP, SDLK_ESCAPE);
    EXPECT_TRUE(Poll().back) << "Escape is the back key";
    EXPECT_FALSE(Poll().back);
    Key(SDL_KEYDOWN, SDLK_a);
    EXPECT_FALSE(Poll().back);
}

TEST_F(SdlInputTest, FingersBeginMoveAndEnd) {
    Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    engine::InputState s = Poll();
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].phase, engine::TouchPhase::Began);
    // A fraction spans the 719 steps between the first and last pixel centres: 0.5 gives 360
    // across, and 0.25 down gives 1280 - 320.25 = 959.75.
    EXPECT_NEAR(s.touches[0].position.x, 0.5f * 719 + 0.5f, 1e-3f);
    EXPECT_NEAR(s.touches[0].position.y, 1280 - (0.25f * 1279 + 0.5f), 1e-3f);
    // With no event since the last poll the finger is still listed, only its phase changes.
    EXPECT_EQ(Poll().touches[0].phase, engine::TouchPhase::Stationary);
    Finger(SDL_FINGERMOTION, 7, 0.6f, 0.25f);
    s = Poll();
    EXPECT_EQ(s.touches[0].phase, engine::TouchPhase::Moved);
    EXPECT_NEAR(s.touches[0].deltaPosition.x, 0.1f * 719, 1e-2f);
    Finger(SDL_FINGERUP, 7, 0.6f, 0.25f);
    EXPECT_EQ(Poll().touches[0].phase, engine::TouchPhase::Ended);
    EXPECT_TRUE(Poll().touches.empty());

    Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f);
    Finger(SDL_FINGERUP, 8, 0.1f, 0.1f);
    // Both events came before this poll, yet the end is put off to the next one so that the game
    // sees both phases.
    EXPECT_EQ(Poll().touches[0].phase, engine::TouchPhase::Began) << "a tap inside one frame";
    EXPECT_EQ(Poll().touches[0].phase, engine::TouchPhase::Ended);
}

}  // namespace
}  // namespace contrail::test
