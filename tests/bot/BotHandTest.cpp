// The autopilot's finger, frame by frame as the engine polls it.
#include <gtest/gtest.h>

#include <vector>

#include "bot/BotHand.h"

namespace contrail::bot {
namespace {

using engine::Vector2;

// Polls a BotHand with a fresh input state for each frame and records the pointer and the button,
// so a gesture can be read as a list of frames. Requests made between two calls of Frames show in
// the frames that follow, and the hand keeps its state from one call to the next.
struct Seen {
    Vector2 pointer;
    bool down;
};

std::vector<Seen> Frames(BotHand& hand, int n) {
    std::vector<Seen> seen;
    for (int i = 0; i < n; ++i) {
        engine::InputState state;
        state.touches.push_back({});  // a person's touch on the window is dropped
        hand.Fill(state);
        EXPECT_TRUE(state.touches.empty());
        seen.push_back({state.pointer, state.button0});
    }
    return seen;
}

TEST(BotHand, ATapIsAPressInOneFrameAndTheReleaseInTheNext) {
    BotHand hand;
    hand.Tap({10.0f, 20.0f});
    // The hand counts as tapping from the request on, before any frame has been polled.
    EXPECT_TRUE(hand.Tapping());
    std::vector<Seen> f = Frames(hand, 3);
    EXPECT_TRUE(f[0].down);
    EXPECT_EQ(f[0].pointer, (Vector2{10.0f, 20.0f}));
    EXPECT_FALSE(f[1].down);
    EXPECT_EQ(f[1].pointer, (Vector2{10.0f, 20.0f})) << "released over what it pressed: a click";
    EXPECT_FALSE(f[2].down);
    EXPECT_FALSE(hand.Tapping());
}

TEST(BotHand, ATapDuringADragLiftsTheFingerFirstAndTheDragComesBackOnlyWhenAskedAgain) {
    BotHand hand;
    hand.Hold({100.0f, 100.0f});
    Frames(hand, 1);
    hand.Hold({150.0f, 100.0f});
    std::vector<Seen> f = Frames(hand, 1);
    EXPECT_TRUE(f[0].down);
    EXPECT_EQ(f[0].pointer, (Vector2{150.0f, 100.0f})) << "a held finger moves";
    hand.Tap({600.0f, 50.0f});
    hand.Tap({1.0f, 1.0f});  // ignored: a tap is under way
    // The release comes before the jump: had the finger stayed down from x = 150 to x = 600, the
    // engine would see one long drag and no press on the new spot.
    f = Frames(hand, 4);
    EXPECT_FALSE(f[0].down) << "the drag ends where it was";
    EXPECT_EQ(f[0].pointer, (Vector2{150.0f, 100.0f}));
    EXPECT_TRUE(f[1].down);
    EXPECT_EQ(f[1].pointer, (Vector2{600.0f, 50.0f}));
    EXPECT_FALSE(f[2].down);
    EXPECT_FALSE(f[3].down) << "the tap dropped the drag";
    hand.Hold({100.0f, 100.0f});
    f = Frames(hand, 1);
    EXPECT_TRUE(f[0].down);
    EXPECT_EQ(f[0].pointer, (Vector2{100.0f, 100.0f}));
}

TEST(BotHand, LiftEndsAHold) {
    BotHand hand;
    hand.Hold({5.0f, 5.0f});
    Frames(hand, 2);
    hand.Lift();
    std::vector<Seen> f = Frames(hand, 1);
    EXPECT_FALSE(f[0].down);
    // The hand's own state must agree with what was polled.
    EXPECT_FALSE(hand.Down());
}

}  // namespace
}  // namespace contrail::bot
