// How tweens end: completion callbacks, chains started from them, kills, and targets that go away.
#include <vector>

#include "TweenFixture.h"

namespace {

using namespace engine;
using TweenLifetime = contrail::test::TweenFixture;

// Follows tweens from creation to their end as the runner advances them once per frame, at 60
// frames a second. Callbacks run inside that step, so they may start, kill or destroy things while
// the runner is at work, and several tests do just that. A Tween is a handle that can outlast what
// it refers to, which is why some tests go on using one after its tween has ended.
TEST_F(TweenLifetime, CompletionFiresOnceAfterTheLastFrame) {
    GameObject* o = Make();
    int completions = 0;
    float xAtCompletion = -1.0f;
    Tween t = Tween::MoveLocalX(o, 5.0f, 0.3f).OnComplete([&] {
        ++completions;
        xAtCompletion = X(o);
    });
    // 0.3 seconds are 18 frames. 17 stop one short of the end, and two more go past it with a
    // frame to spare for rounding.
    Step(17);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(t.isActive());
    Step(2);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(xAtCompletion, 5.0f);  // the end value is shown before the callback runs
    EXPECT_FALSE(t.isActive());
    Step(60);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(runner_->activeCount(), 0u);
}

TEST_F(TweenLifetime, CallbacksChainTweensOneAfterAnother) {
    // Panels pop one after another, each started by the previous one's completion.
    std::vector<GameObject*> panels;
    for (int i = 0; i < 3; ++i) {
        panels.push_back(Make());
        panels.back()->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    }
    std::vector<int> popped;
    std::function<void(int)> pop = [&](int i) {
        // `i` is captured by value because the parameter is gone when the callback runs; `pop`,
        // `panels` and `popped` live until the test ends.
        Tween::Scale(panels[i], Vector3::One(), 0.3f).SetEase(Ease::OutBack).OnComplete([&, i] {
            popped.push_back(i);
            if (i + 1 < static_cast<int>(panels.size())) pop(i + 1);
        });
    };
    pop(0);
    // The 18th frame ends the first tween and, from inside its callback, adds the second while the
    // runner is still stepping.
    Step(18);
    EXPECT_EQ(popped, (std::vector<int>{0}));
    EXPECT_EQ(panels[1]->transform().localScale().x, 0.0f);  // the next one starts in the next frame
    Step();
    EXPECT_GT(panels[1]->transform().localScale().x, 0.0f);
    StepSeconds(0.7f);
    EXPECT_EQ(popped, (std::vector<int>{0, 1, 2}));
    for (GameObject* p : panels) EXPECT_EQ(p->transform().localScale(), Vector3::One());
}

TEST_F(TweenLifetime, KillAllStopsEveryTweenOfThatTargetOnly) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    bool aCompleted = false;
    Tween::MoveLocalX(a, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { aCompleted = true; });
    Tween::Scale(a, {2.0f, 2.0f, 2.0f}, 1.0f);
    Tween::MoveLocalX(b, 10.0f, 1.0f).SetEase(Ease::Linear);
    Step(30);
    EXPECT_EQ(Tween::KillAll(a), 2);
    float xAtKill = X(a);
    Step(30);
    EXPECT_FLOAT_EQ(X(a), xAtKill);
    EXPECT_FALSE(aCompleted);
    // Frame 60 may fall a rounding error short of the end, hence the tolerance.
    EXPECT_NEAR(X(b), 10.0f, 1e-4f);
    EXPECT_EQ(Tween::KillAll(a), 0);
}

TEST_F(TweenLifetime, KillWithCompleteJumpsToTheEndOfTheLastLoop) {
    struct Case {
        int loops;
        LoopType type;
        float end;
    };
    // The position after the last leg counts, not the current one: two yoyo legs go 0, 10, 0 and
    // three end at 10. The kill comes in the first leg each time.
    for (Case c : {Case{1, LoopType::Restart, 10.0f}, Case{2, LoopType::Yoyo, 0.0f}, Case{3, LoopType::Yoyo, 10.0f}}) {
        GameObject* o = Make();
        int completions = 0;
        Tween::MoveLocalX(o, 10.0f, 1.0f).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
        Step(10);
        EXPECT_EQ(Tween::KillAll(o, true), 1);
        EXPECT_FLOAT_EQ(X(o), c.end) << c.loops << " loops";
        EXPECT_EQ(completions, 1);
        Step(5);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenLifetime, ACallbackMayKillItsOwnTweenOrAnother) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    int aLoops = 0;
    Tween other = Tween::MoveLocalY(b, 10.0f, 5.0f);
    // Declared before it is assigned so that the callback can refer to it; the callback first runs
    // in a later frame, when the handle is set.
    Tween self;
    self = Tween::MoveLocalX(a, 1.0f, 0.1f).SetLoops(-1).OnLoop([&] {
        if (++aLoops == 2) {
            self.Kill();
            // `other` is only about 0.2 seconds into its 5, so a Y of 10 can only come from the
            // jump to the end.
            other.Kill(true);
        }
    });
    StepSeconds(1.0f);
    EXPECT_EQ(aLoops, 2);
    EXPECT_FALSE(self.isActive());
    EXPECT_FLOAT_EQ(Y(b), 10.0f);
    EXPECT_EQ(runner_->activeCount(), 0u);
}

TEST_F(TweenLifetime, DestroyedTargetEndsItsTweenQuietly) {
    GameObject* o = Make("doomed");
    bool completed = false;
    Tween t = Tween::MoveLocalX(o, 10.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { completed = true; });
    Step(5);
    world().Destroy(o);
    Step();
    EXPECT_FALSE(t.isActive());
    EXPECT_FALSE(completed);
    EXPECT_TRUE(errors_.empty());
    // A newer object in the freed slot is not driven by the old tween's handle.
    GameObject* fresh = Make("fresh");
    t.SetLoops(3);
    // If the old handle still drove an object in that slot, this would move it to 10.
    t.Kill(true);
    Step(30);
    EXPECT_FLOAT_EQ(X(fresh), 0.0f);
}

TEST_F(TweenLifetime, TargetDestroyedByItsOwnLoopCallback) {
    GameObject* o = Make();
    int loops = 0;
    Tween::MoveLocalX(o, 1.0f, 0.1f).SetLoops(-1).OnLoop([&] {
        ++loops;
        world().Destroy(o);
    });
    // Five loops would fit into this time; the count stays at 1 because the tween ends with its
    // target.
    StepSeconds(0.5f);
    EXPECT_EQ(loops, 1);
    EXPECT_EQ(runner_->activeCount(), 0u);
}

TEST_F(TweenLifetime, ZeroLengthTweenEndsAtOnceEvenWhenEndless) {
    GameObject* o = Make();
    int completions = 0;
    // With no length, endless loops would never use up any time, so the tween ends in one frame,
    // at its end value and with its completion callback.
    Tween::MoveLocalX(o, 3.0f, 0.0f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
    Step();
    EXPECT_FLOAT_EQ(X(o), 3.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenLifetime, SlotsAreReusedOnceWarm) {
    GameObject* o = Make();
    for (int round = 0; round < 5; ++round) {
        // Each tween lasts 3 frames and each round runs 6, so the slots are free again before the
        // next round. 100 tweens thus need no more than 20 slots.
        for (int i = 0; i < 20; ++i) Tween::MoveLocalX(o, 1.0f, 0.05f);
        StepSeconds(0.1f);
    }
    EXPECT_EQ(runner_->activeCount(), 0u);
    EXPECT_EQ(runner_->slotCount(), 20u);
}

}  // namespace
