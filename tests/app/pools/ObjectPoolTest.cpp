// The plain pool and what both pool kinds share: growth, last-in first-out reuse, the group and holder
// objects, timed returns and returning everything.

#include <gtest/gtest.h>

#include <algorithm>

#include "PoolFixture.h"

namespace contrail::test {
namespace {

using engine::GameObject;
using engine::Vector3;

// Covers what plain and driven pools share: growth, reuse order, the objects that hold the copies,
// timed returns and returning everything. Copies sit under a holder named after the template, and
// the holder sits under a group object. A timer belongs to one hand-out, so any return must remove
// it; otherwise it would end the next use of the same copy. The parameterized tests run the same
// steps on both kinds of pool.
class ObjectPoolTest : public PoolFixture {};

struct GrowthCase {
    bool driven;       // BaseObjectPool of probes, else the plain pool
    int initial;       // copies made at registration
    // Counts every hand-out, the last being the one that grows the pool to capacityAfter. With one
    // initial copy, the second makes it 3 and the fourth makes it 9.
    int popsUntilGrown;
    int capacityAfter;
};

class PoolGrowthTest : public PoolFixture, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(PoolGrowthTest, ExhaustionTriplesTheCapacityInOneHandOut) {
    const GrowthCase c = GetParam();
    ObjectPool& pool = c.driven ? static_cast<ObjectPool&>(AddProbePool("Pool", c.initial)) : AddPlainPool("Pool", c.initial);
    // The results can be dropped, because the pool itself keeps track of what is out.
    for (int i = 0; i < c.popsUntilGrown - 1; ++i) pool.PopObject();
    const int before = pool.capacity();
    GameObject* grown = pool.PopObject();

    EXPECT_EQ(pool.capacity(), c.capacityAfter);
    EXPECT_EQ(pool.parentObject()->transform().childCount(), c.capacityAfter);
    // For 50 initial copies: 150 made less 51 handed out leaves 99 free.
    EXPECT_EQ(pool.freeCount(), static_cast<std::size_t>(c.capacityAfter - c.popsUntilGrown));
    EXPECT_EQ(pool.activeCount(), static_cast<std::size_t>(c.popsUntilGrown));
    EXPECT_TRUE(grown->activeSelf());
    // Shows that the growth happened in this last hand-out and not in an earlier one.
    EXPECT_NE(before, c.capacityAfter);
    int activeChildren = 0;
    // Adds one for each active child, so copies made by growing must stay inactive until they are
    // handed out.
    for (GameObject* child : pool.parentObject()->children()) activeChildren += child->activeSelf();
    EXPECT_EQ(activeChildren, c.popsUntilGrown);
    // Every copy a BaseObjectPool makes, the first ones and the grown ones, wakes exactly once.
    if (c.driven) {
        // SetUp sets the counter to zero and each AwakeMe raises it, so a copy woken twice or not
        // at all gives a different number.
        EXPECT_EQ(PoolProbe::made, c.capacityAfter);
    }
}

// Starting from zero is its own case: three times nothing is still nothing, so the first hand-out
// has to bring the capacity to 1.
INSTANTIATE_TEST_SUITE_P(Pools, PoolGrowthTest,
                         ::testing::Values(GrowthCase{false, 50, 51, 150}, GrowthCase{false, 1, 2, 3},
                                           GrowthCase{false, 1, 4, 9}, GrowthCase{false, 0, 1, 1},
                                           GrowthCase{true, 50, 51, 150}, GrowthCase{true, 1, 4, 9},
                                           GrowthCase{true, 0, 1, 1}));

// True runs the test on a pool of probes, false on a plain one.
class PoolReuseTest : public PoolFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(PoolReuseTest, TheMostRecentlyReturnedCopyIsHandedOutFirst) {
    ObjectPool& pool = GetParam() ? static_cast<ObjectPool&>(AddProbePool("Pool", 3)) : AddPlainPool("Pool", 3);
    // The holder lists its children in the order they were made, which gives the copies a known
    // numbering.
    const std::vector<GameObject*> made = pool.parentObject()->children();
    GameObject* a = pool.PopObject();
    GameObject* b = pool.PopObject();
    GameObject* c = pool.PopObject();
    EXPECT_EQ(a, made[2]);  // the last copy made goes first
    EXPECT_EQ(c, made[0]);
    // b goes back first and a second, so a has to come out first.
    pool.PushObject(b);
    pool.PushObject(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool.PopObject(), a);
    EXPECT_EQ(pool.PopObject(), b);
    // Three copies served five hand-outs, so returned copies were reused and nothing grew.
    EXPECT_EQ(pool.capacity(), 3);
}

INSTANTIATE_TEST_SUITE_P(Pools, PoolReuseTest, ::testing::Bool());

TEST_F(ObjectPoolTest, WithoutAParentEveryPoolGetsANewGroupRoot) {
    ObjectPool& first = AddPlainPool("First", 2, "Effects");
    ObjectPool& second = AddPlainPool("Second", 2, "Effects");
    GameObject* groupA = first.parentObject()->parent();
    // Both groups carry the same name, yet the second pool did not pick up the first one's group.
    GameObject* groupB = second.parentObject()->parent();
    ASSERT_NE(groupA, groupB);
    for (GameObject* group : {groupA, groupB}) {
        EXPECT_EQ(group->name(), "Effects");
        EXPECT_EQ(group->parent(), nullptr);
    }
    EXPECT_EQ(first.parentObject()->name(), "SmokeParent");
    for (GameObject* copy : first.parentObject()->children()) {
        EXPECT_EQ(copy->name(), "Smoke");
        EXPECT_FALSE(copy->activeSelf());
    }
}

TEST_F(ObjectPoolTest, WithAParentTheNamedChildIsReusedOrMadeWithUnitScale) {
    GameObject* root = world().CreateObject("Main Root");
    // The parent is scaled, moved and turned on purpose. Objects placed below it while keeping
    // their world placement would end up with other local values than the unit ones checked here.
    root->transform().SetLocalScale({2, 2, 2});
    root->transform().SetLocalPosition({100, 50, 0});
    root->transform().SetLocalEulerAngles({0, 0, 30});
    GameObject* existing = world().CreateObject("Missiles", root);

    ObjectPool& reused = AddPlainPool("Reused", 1, "Missiles", root);
    ObjectPool& alsoReused = AddPlainPool("AlsoReused", 1, "Missiles", root);
    ObjectPool& made = AddProbePool("Made", 1, "Items", root);

    EXPECT_EQ(reused.parentObject()->parent(), existing);
    EXPECT_EQ(alsoReused.parentObject()->parent(), existing);
    // Three pools, but two groups: Missiles is shared and only Items was made.
    EXPECT_EQ(root->children().size(), 2u);
    GameObject* items = made.parentObject()->parent();
    EXPECT_EQ(items->name(), "Items");
    EXPECT_EQ(items->parent(), root);
    for (GameObject* o : {items, made.parentObject(), reused.parentObject()}) {
        EXPECT_EQ(o->transform().localScale(), Vector3::One()) << o->name();
        EXPECT_EQ(o->transform().localPosition(), Vector3{}) << o->name();
        EXPECT_EQ(o->transform().localEulerAngles(), Vector3{}) << o->name();
    }
    EXPECT_EQ(made.parentObject()->name(), "ProbeParent");
}

TEST_F(ObjectPoolTest, TimedReturnsCountDownFrameTimeAndReturnWhenDue) {
    ObjectPool& pool = AddPlainPool("Smoke", 4);
    GameObject* now = pool.PopObject();
    GameObject* alsoNow = pool.PopObject();
    GameObject* later = pool.PopObject();
    pool.PushObject(now, 0.0f);
    pool.PushObject(alsoNow, 0.0f);  // right behind a returned entry: must not be skipped
    pool.PushObject(later, 0.05f);
    EXPECT_TRUE(now->activeSelf());  // nothing happens before a pass

    Frames(1);
    EXPECT_FALSE(now->activeSelf());
    EXPECT_FALSE(alsoNow->activeSelf());
    EXPECT_TRUE(later->activeSelf());
    // 0.05 -> 0.03 -> 0.01 -> -0.01: the fourth pass is the first to find it at zero or less.
    Frames(2);
    EXPECT_TRUE(later->activeSelf());
    EXPECT_TRUE(pool.HasTimer(later));
    Frames(1);
    EXPECT_FALSE(later->activeSelf());
    EXPECT_EQ(pool.pendingTimerCount(), 0u);
    // All four are free: three came back by timer and one was never handed out.
    EXPECT_EQ(pool.freeCount(), 4u);
}

TEST_F(ObjectPoolTest, TimedReturnsSumVariableFrameTimes) {
    ObjectPool& pool = AddPlainPool("Smoke", 1);
    GameObject* copy = pool.PopObject();
    pool.PushObject(copy, 0.1f);
    Step(1, 0.06f);  // 0.1 -> 0.04
    Step(1, 0.03f);  // 0.04 -> 0.01
    Step(1, 0.02f);  // 0.01 -> -0.01
    // The remaining time is already below zero, but a pass looks at it before subtracting its own
    // frame time. The copy goes back in the next pass, however short that frame is.
    EXPECT_TRUE(copy->activeSelf());
    Step(1, 0.01f);
    EXPECT_FALSE(copy->activeSelf());
}

TEST_F(ObjectPoolTest, AnExplicitReturnCancelsThePendingTimer) {
    ObjectPool& pool = AddPlainPool("Smoke", 1);
    GameObject* copy = pool.PopObject();
    pool.PushObject(copy, 0.05f);
    // Returning the copy directly must also remove its timer, since the pool's only copy is handed
    // out again right away.
    pool.PushObject(copy);
    EXPECT_EQ(pool.pendingTimerCount(), 0u);
    ASSERT_EQ(pool.PopObject(), copy);
    // Ten frames are 0.2 s, well past the 0.05 s the cancelled timer had.
    Frames(10);
    EXPECT_TRUE(copy->activeSelf()) << "the cancelled timer returned the next hand-out";
    EXPECT_EQ(pool.activeCount(), 1u);
}

TEST_F(ObjectPoolTest, PushAllFreesEveryCopyAndDropsTheTimers) {
    ObjectPool& pool = AddPlainPool("Smoke", 2);
    std::vector<GameObject*> out;
    for (int i = 0; i < 5; ++i) out.push_back(pool.PopObject());  // grows 2 -> 6
    pool.PushObject(out[1], 1.0f);
    // Already free when PushAll runs, so it must not be put on the free list a second time.
    pool.PushObject(out[3]);
    manager().PushAll();
    EXPECT_EQ(pool.pendingTimerCount(), 0u);
    EXPECT_EQ(pool.activeCount(), 0u);
    // Five copies were handed out, and the sixth, made by the growth, was free all along.
    EXPECT_EQ(pool.freeCount(), 6u);
    for (GameObject* copy : out) EXPECT_FALSE(copy->activeSelf());
    // Each copy is free once: six hand-outs give six different copies.
    std::vector<GameObject*> again;
    for (int i = 0; i < 6; ++i) again.push_back(pool.PopObject());
    // std::unique removes only neighbouring duplicates, so equal pointers have to be brought
    // together first.
    std::sort(again.begin(), again.end());
    EXPECT_EQ(std::unique(again.begin(), again.end()), again.end());
    // A copy missing from the free list would have forced the pool to grow during the six
    // hand-outs.
    EXPECT_EQ(pool.capacity(), 6);
}

}  // namespace
}  // namespace contrail::test
