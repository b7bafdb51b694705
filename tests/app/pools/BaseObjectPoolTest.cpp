// The life cycle a BaseObjectPool drives on its copies, through the real frame loop.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PoolFixture.h"

namespace contrail::test {
namespace {

using Calls = std::vector<std::string>;

// Checks which calls a pool makes on its copies, in what order and how often, by comparing the
// probes' shared trace with complete lists. Pop hands out a probe and labels it at Initialize, so
// its earlier Awake stands under a "#n" label and CallsOf("A") leaves it out. Two switches are
// kept apart throughout: PoolActive false ends a hand-out, while deactivating the scene object
// only suspends its steps.
class BaseObjectPoolTest : public PoolFixture {};

TEST_F(BaseObjectPoolTest, CopiesWakeOnceAndEachHandOutInitializesBeforeActivationThenStartsInTheFirstPass) {
    ProbePool& pool = AddProbePool("Probes", 2);
    EXPECT_EQ(trace_, (Calls{"#1.Awake", "#2.Awake"}));
    for (engine::GameObject* copy : pool.parentObject()->children()) EXPECT_FALSE(copy->activeSelf());

    PoolProbe* a = Pop(pool, "A");
    EXPECT_FALSE(a->activeAtInitialize);
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_TRUE(a->PoolActive());
    Frames(2);  // each frame: physics pass, then frame pass
    // Start comes once, in front of the first physics step, because that is the first pass to meet
    // the probe.
    EXPECT_EQ(CallsOf("A"), (Calls{"Initialize", "Start", "Fixed", "Update", "Fixed", "Update"}));

    pool.PushObject(&a->gameObject());
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_FALSE(a->isStart);
    Frames(1);
    // Release is still the last entry after another full frame, so a returned copy is no longer
    // stepped.
    EXPECT_EQ(CallsOf("A").back(), "Release");
    EXPECT_EQ(pool.freeCount(), 2u);
}

TEST_F(BaseObjectPoolTest, AnObjectThatEndsItselfGetsNoFurtherCallsAndIsReleasedByTheNextPass) {
    ProbePool& pool = AddProbePool("Probes", 2);
    PoolProbe* a = Pop(pool, "A");
    PoolProbe* b = Pop(pool, "B");
    a->endInUpdate = true;
    Frames(1);
    EXPECT_FALSE(a->gameObject().activeSelf());  // PoolActive false deactivates at once
    // No Release yet: the probe has switched itself off, but the pool only takes it back in a
    // later pass.
    EXPECT_EQ(CallsOf("A"), (Calls{"Initialize", "Start", "Fixed", "Update"}));

    trace_.clear();
    Step(1, 0.01f);  // a frame with no physics step: the frame pass returns it
    EXPECT_EQ(trace_, (Calls{"pass.Frame", "A.Release", "B.Update"}));
    EXPECT_EQ(pool.activeCount(), 1u);
    Frames(3);
    EXPECT_EQ(CallsOf("A"), (Calls{"Release"}));
    // One Update from the short frame, then Fixed and Update in each of three frames: 1 + 3 * 2 =
    // 7.
    EXPECT_EQ(CallsOf("B").size(), 7u);  // the others carry on
    EXPECT_TRUE(b->isStart);
}

TEST_F(BaseObjectPoolTest, ThePhysicsPassReturnsAnObjectThatEndedItself) {
    ProbePool& pool = AddProbePool("Probes", 1);
    PoolProbe* a = Pop(pool, "A");
    a->endInUpdate = true;
    Frames(1);
    trace_.clear();
    Step(1, kStep);
    // The probe ended in the frame pass, so the next physics pass is the first to find it, and the
    // frame pass after that has nothing left to call.
    EXPECT_EQ(trace_, (Calls{"pass.Fixed", "A.Release", "pass.Frame"}));
}

TEST_F(BaseObjectPoolTest, ReturnedBeforeAnyPassItNeverStartsAndItsNextHandOutStartsOnce) {
    ProbePool& pool = AddProbePool("Probes", 2);
    PoolProbe* a = Pop(pool, "A");
    pool.PushObject(&a->gameObject());
    Frames(1);
    // The return also takes back the pending start, so the frame after it calls nothing on the
    // copy.
    EXPECT_EQ(CallsOf("A"), (Calls{"Initialize", "Release"}));

    PoolProbe* again = Pop(pool, "A");
    ASSERT_EQ(again, a);  // the copy just returned is reused first
    Frames(2);
    // Both hand-outs use the label A, so the list holds both lives: the first without a Start, the
    // second with exactly one.
    EXPECT_EQ(CallsOf("A"), (Calls{"Initialize", "Release", "Initialize", "Start", "Fixed", "Update", "Fixed", "Update"}));
}

TEST_F(BaseObjectPoolTest, ADeactivatedSceneObjectStaysHandedOutAndStartsButIsNotSteppedUntilActiveAgain) {
    ProbePool& pool = AddProbePool("Probes", 1);
    PoolProbe* a = Pop(pool, "A");
    a->gameObject().SetActive(false);
    Frames(3);
    // Start does not wait for the object to be active, but the steps do. It is not repeated on
    // reactivation below.
    EXPECT_EQ(CallsOf("A"), (Calls{"Initialize", "Start"}));
    EXPECT_EQ(pool.activeCount(), 1u);
    EXPECT_TRUE(a->PoolActive());

    a->gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(CallsOf("A"), (Calls{"Initialize", "Start", "Fixed", "Update"}));
}

TEST_F(BaseObjectPoolTest, AnObjectLeavingDuringItsOwnPhysicsStepDoesNotMakeTheNextOneMissItsStep) {
    ProbePool& pool = AddProbePool("Probes", 3);
    PoolProbe* a = Pop(pool, "A");
    Pop(pool, "B");
    Pop(pool, "C");
    // The probe pushes itself back from inside its own step, which changes the set of handed-out
    // copies while the pass is going through it. Its Release comes at once, and B must still get
    // its turn.
    a->leaveInFixed = true;
    trace_.clear();
    Step(1, kStep);
    EXPECT_EQ(trace_, (Calls{"pass.Fixed", "A.Start", "A.Fixed", "A.Release", "B.Start", "B.Fixed", "C.Start",
                             "C.Fixed", "pass.Frame", "B.Update", "C.Update"}));
}

TEST_F(BaseObjectPoolTest, PushAllReturnsEveryCopyOnceAndDropsTheTimers) {
    ProbePool& pool = AddProbePool("Probes", 3);
    PoolProbe* a = Pop(pool, "A");
    PoolProbe* b = Pop(pool, "B");
    Pop(pool, "C");
    Frames(1);
    // The three copies are now in different states: A has ended itself but is not returned, B gets
    // a running timer and C is simply out. PushAll must release each of them exactly once.
    a->SetPoolActive(false);  // ended itself; no pass has returned it yet
    pool.PushObject(&b->gameObject(), 0.5f);

    manager().PushAll();
    EXPECT_EQ(pool.pendingTimerCount(), 0u);
    EXPECT_EQ(pool.activeCount(), 0u);
    EXPECT_EQ(pool.freeCount(), 3u);
    // Thirty frames are 0.6 s, longer than B's 0.5 s timer, so a timer left behind would show up
    // as a second Release.
    Frames(30);
    for (const char* label : {"A", "B", "C"}) {
        Calls calls = CallsOf(label);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "Release"), 1) << label;
        EXPECT_EQ(calls.back(), "Release") << label;
    }
    for (engine::GameObject* copy : pool.parentObject()->children()) EXPECT_FALSE(copy->activeSelf());
    EXPECT_FALSE(a->isStart);
}

TEST_F(BaseObjectPoolTest, ATimedReturnGoesThroughRelease) {
    ProbePool& pool = AddProbePool("Probes", 1);
    PoolProbe* a = Pop(pool, "A");
    pool.PushObject(&a->gameObject(), 0.0f);
    Frames(1);
    // Even a delay of zero waits for a pass, and the copy gets that frame's steps first: timers
    // are handled after the updates.
    EXPECT_EQ(CallsOf("A"), (Calls{"Initialize", "Start", "Fixed", "Update", "Release"}));
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_EQ(pool.freeCount(), 1u);
}

}  // namespace
}  // namespace contrail::test
