// Tweens of position, scale, rotation and colour through the real frame loop: curves, loops, delays
// and scaled against unscaled time.
#include <vector>

#include "engine/core/Time.h"
#include "TweenFixture.h"

namespace {

using namespace engine;
using Tweens = contrail::test::TweenFixture;
using contrail::test::TintProbe;

// Runs tweens through the frame loop and reads the driven property back from the object. Each test
// sets a start state, creates tweens with chained options, steps a number of frames and compares.
// A frame is a sixtieth of a second, so frame counts translate directly into progress: 15 frames
// are a quarter of a one-second tween. Tests that change the time scale do so after creating their
// tweens, which shows that it is applied while they run.
TEST_F(Tweens, CurvesFollowTheirEaseFrameByFrame) {
    struct Case {
        Ease ease;
        float expected[3];  // at 0.25, 0.5 and 0.75 of a one-second tween
    };
    const std::vector<Case> cases = {{Ease::OutBounce, {0.4726562f, 0.7656250f, 0.9726562f}},
                                     {Ease::OutBack, {0.8174097f, 1.0876975f, 1.0641366f}},
                                     {Ease::InSine, {0.0761205f, 0.2928932f, 0.6173166f}}};
    std::vector<GameObject*> objects;
    for (const Case& c : cases) {
        objects.push_back(Make());
        Tween::MoveLocalX(objects.back(), 100.0f, 1.0f).SetEase(c.ease);
    }
    // Each round adds a quarter second. The distance is 100, so OutBack stands at about 108.77
    // halfway, past its target, before it settles.
    for (int quarter = 0; quarter < 3; ++quarter) {
        Step(15);
        for (std::size_t i = 0; i < cases.size(); ++i)
            EXPECT_NEAR(X(objects[i]), 100.0f * cases[i].expected[quarter], 1e-2f) << "case " << i << " quarter " << quarter;
    }
    Step(15);
    for (GameObject* o : objects) EXPECT_FLOAT_EQ(X(o), 100.0f);  // every curve lands exactly on the end
}

TEST_F(Tweens, YoyoGoesThereAndBackForItsLoopCount) {
    GameObject* o = Make();
    int loopsSeen = 0, completions = 0;
    Tween::MoveLocalX(o, 10.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(4, LoopType::Yoyo)
        .OnLoop([&] { ++loopsSeen; })
        .OnComplete([&] { ++completions; });
    // A leg takes 30 frames, so these samples fall on the middle and the end of each leg. The last
    // sample is the middle of the fourth.
    const float expected[] = {5.0f, 10.0f, 5.0f, 0.0f, 5.0f, 10.0f, 5.0f};  // every quarter second
    for (float e : expected) {
        Step(15);
        EXPECT_NEAR(X(o), e, 1e-3f);
    }
    Step(15);
    EXPECT_FLOAT_EQ(X(o), 0.0f);  // an even number of legs ends where it started
    // Four legs have three turns between them; the end of the last leg is reported by OnComplete
    // and not by OnLoop.
    EXPECT_EQ(loopsSeen, 3);
    EXPECT_EQ(completions, 1);
    Step(30);
    EXPECT_FLOAT_EQ(X(o), 0.0f);
}

TEST_F(Tweens, RestartLoopsJumpBackToTheStart) {
    GameObject* o = Make();
    o->transform().SetLocalScale({1.3f, 1.3f, 1.0f});
    Tween t = Tween::Scale(o, {1.0f, 1.0f, 1.0f}, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
    Step(30);
    // Halfway from 1.3 down to 1.0.
    EXPECT_NEAR(o->transform().localScale().x, 1.15f, 1e-4f);
    Step(60);
    EXPECT_NEAR(o->transform().localScale().x, 1.15f, 1e-4f);  // a second later: same place in the next loop
    StepSeconds(20.0f);
    EXPECT_TRUE(t.isActive());  // endless
    EXPECT_GE(o->transform().localScale().x, 1.0f);
    EXPECT_LE(o->transform().localScale().x, 1.3f);
}

TEST_F(Tweens, UnscaledTweensRunWhileTheTimeScaleIsZero) {
    GameObject* game = Make("game");
    GameObject* menu = Make("menu");
    Tween::MoveLocalY(game, 300.0f, 0.4f);
    // This tween counts unscaled time; the one above stands still while the scale is zero.
    Tween::MoveLocalY(menu, 300.0f, 0.4f).SetUpdate(true);
    Time::SetTimeScale(0.0f);
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Y(menu), 300.0f);
    EXPECT_FLOAT_EQ(Y(game), 0.0f);
    // The stopped tween has lost nothing: it goes on from where it stood and needs its full 0.4
    // seconds from here.
    Time::SetTimeScale(1.0f);
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Y(game), 300.0f);
}

TEST_F(Tweens, HalfTimeScaleTakesTwiceAsLong) {
    GameObject* o = Make();
    Tween::MoveLocalX(o, 1.0f, 0.5f).SetEase(Ease::Linear);
    Time::SetTimeScale(0.5f);
    // 30 frames are half a second of real time but 0.25 of scaled time, which is half of the
    // tween.
    Step(30);
    EXPECT_NEAR(X(o), 0.5f, 1e-4f);
}

TEST_F(Tweens, DelayHoldsTheStartAndFromShowsAtOnce) {
    GameObject* o = Make();
    o->transform().SetLocalPosition({7.0f, 0.0f, 0.0f});
    // From writes 10 over the current 7 at once, without waiting for the delay.
    Tween::MoveLocalX(o, 20.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f).From(10.0f);
    EXPECT_FLOAT_EQ(X(o), 10.0f);
    Step(29);
    EXPECT_FLOAT_EQ(X(o), 10.0f);
    Step(16);  // 0.25 s past the delay
    // Half of the 0.5 seconds have passed since the delay, so X is halfway from 10 to 20.
    EXPECT_NEAR(X(o), 15.0f, 1e-2f);
}

TEST_F(Tweens, StartValueIsReadWhenTheDelayEnds) {
    GameObject* o = Make();
    Tween::MoveLocalX(o, 10.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.2f);
    Step(6);
    o->transform().SetLocalPosition({4.0f, 0.0f, 0.0f});  // moved by something else meanwhile
    Step(6);  // past the delay: starts from 4
    Step(15);
    // Halfway from 4 to 10. A start value read at creation would have given 5.
    EXPECT_NEAR(X(o), 7.0f, 0.15f);
}

TEST_F(Tweens, RelativeMovesAndSingleAxesCombine) {
    GameObject* o = Make();
    o->transform().SetLocalPosition({100.0f, 50.0f, 3.0f});
    // A relative end is added to the start, 50 + 300 = 350, while the X move below is absolute.
    // Each writes its own axis only, so they do not undo each other and Z stays at 3.
    Tween::MoveLocalY(o, 300.0f, 0.4f).SetRelative();
    Tween::MoveLocalX(o, -100.0f, 0.4f);
    StepSeconds(0.5f);
    Vector3 p = o->transform().localPosition();
    EXPECT_FLOAT_EQ(p.x, -100.0f);
    EXPECT_FLOAT_EQ(p.y, 350.0f);
    EXPECT_FLOAT_EQ(p.z, 3.0f);
}

TEST_F(Tweens, WorldMoveUnderAScaledParent) {
    GameObject* root = Make("root");
    root->transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    GameObject* child = world().CreateObject("child", root);
    Tween::Move(child, {1.0f, 2.0f, 0.0f}, 0.3f);
    StepSeconds(0.4f);
    EXPECT_NEAR(child->transform().position().x, 1.0f, 1e-5f);
    // The parent halves everything, so a world Y of 2 needs a local Y of 4.
    EXPECT_NEAR(child->transform().localPosition().y, 4.0f, 1e-4f);
}

TEST_F(Tweens, ScaleAxisAndRotation) {
    GameObject* banner = Make();
    banner->transform().SetLocalScale({0.0f, 1.0f, 1.0f});
    Tween::ScaleX(banner, 1.0f, 0.8f).SetEase(Ease::OutQuad);
    GameObject* gear = Make();
    Tween::RotateZ(gear, 270.0f, 0.4f).SetEase(Ease::Linear);
    Step(12);
    // Half of 270 degrees. The short way round would pass through 315 instead.
    EXPECT_NEAR(gear->transform().localEulerAngles().z, 135.0f, 1e-2f);  // the long way round, as asked
    StepSeconds(1.0f);
    EXPECT_EQ(banner->transform().localScale(), (Vector3{1.0f, 1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(gear->transform().localEulerAngles().z, 270.0f);
    // The new tween starts from the 270 reached and turns back through 135, although 270 to 360
    // would be shorter.
    Tween::RotateZ(gear, 0.0f, 0.4f).SetEase(Ease::Linear);
    Step(12);
    EXPECT_NEAR(gear->transform().localEulerAngles().z, 135.0f, 1e-2f);
}

TEST_F(Tweens, FadeAndTintDriveTheTintable) {
    GameObject* mask = Make();
    auto* probe = mask->AddComponent<TintProbe>();
    probe->color = {0.2f, 0.4f, 0.6f, 1.0f};
    Tween::Fade(mask, 0.6f, 0.4f).From(0.1f).SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(probe->color.a, 0.1f);
    StepSeconds(0.5f);
    EXPECT_EQ(probe->color, (Color{0.2f, 0.4f, 0.6f, 0.6f}));  // colour channels untouched
    // Tint drives all four channels, alpha included. After 6 of 12 frames red is halfway from 0.2
    // to 1 and alpha halfway from 0.6 to 0.
    Tween::Tint(mask, Color{1.0f, 0.0f, 0.0f, 0.0f}, 0.2f).SetEase(Ease::Linear);
    Step(6);
    EXPECT_NEAR(probe->color.r, 0.6f, 1e-4f);
    EXPECT_NEAR(probe->color.a, 0.3f, 1e-4f);
    StepSeconds(0.2f);
    EXPECT_EQ(probe->color, (Color{1.0f, 0.0f, 0.0f, 0.0f}));
}

TEST_F(Tweens, LaterTweenOfTheSamePropertyWins) {
    GameObject* o = Make();
    o->AddComponent<TintProbe>();
    Tween::Fade(o, 1.0f, 1.0f).From(0.0f);
    // Both tweens are running and write the same alpha. Halfway through, this one gives 0.5, and
    // that is the value that must remain after the frame.
    Tween::Fade(o, 0.0f, 0.5f).From(1.0f).SetEase(Ease::Linear);
    Step(15);
    EXPECT_NEAR(o->GetComponent<TintProbe>()->color.a, 0.5f, 1e-3f);
}

TEST_F(Tweens, FadeWithoutATintableEndsWithAnError) {
    GameObject* o = Make("Plain");
    Tween t = Tween::Fade(o, 0.0f, 0.3f);
    // One frame is enough to end it: with nothing to drive, the tween does not run out its 0.3
    // seconds, and the log names the object.
    Step();
    EXPECT_FALSE(t.isActive());
    EXPECT_TRUE(LogContains("Tween: Plain has nothing to tint"));
}

}  // namespace
