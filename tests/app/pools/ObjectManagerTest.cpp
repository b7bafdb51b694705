// The manager of the pools: registration by name, passes in registration order, the error rule of the
// physics pass, and the end of a scene.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "PoolFixture.h"

namespace contrail::test {
namespace {

using Calls = std::vector<std::string>;

// Checks the manager above the pools: lookup by name, the order of its passes, and what an error,
// a full return or its own end does to the pools. The pools are registered through the fixture,
// and PoolDriver asks for the current manager instance in each pass. Dropping the instance
// therefore takes effect from the next frame.
class ObjectManagerTest : public PoolFixture {};

TEST_F(ObjectManagerTest, PoolsAreFoundByNameAndDrivenInRegistrationOrder) {
    // Registered against alphabetical order, so a pass sorted by name would give a different
    // trace.
    ProbePool& late = AddProbePool("Zeta", 1);
    ProbePool& early = AddProbePool("Alpha", 1);
    ObjectPool& plain = AddPlainPool("Smoke", 1);
    EXPECT_EQ(&manager().GetPoolValue("Zeta"), &late);
    EXPECT_EQ(&manager().GetPool<ProbePool>("Alpha"), &early);
    EXPECT_EQ(&manager().GetPoolValue("Smoke"), &plain);
    // A known name with the wrong pool type and an unknown name fail with different exceptions.
    EXPECT_THROW(manager().GetPool<ProbePool>("Smoke"), std::bad_cast);
    EXPECT_THROW(manager().GetPoolValue("Nothing"), std::out_of_range);
    EXPECT_EQ(manager().ToString(), "ObjectManager");

    Pop(late, "Z");
    Pop(early, "A");
    trace_.clear();
    Frames(1);
    EXPECT_EQ(trace_, (Calls{"pass.Fixed", "Z.Start", "Z.Fixed", "A.Start", "A.Fixed", "pass.Frame", "Z.Update", "A.Update"}));
}

TEST_F(ObjectManagerTest, RegisteringANameTwiceIsRefusedAndKeepsTheFirstPool) {
    ProbePool& first = AddProbePool("Probes", 1);
    // Counted before the refused call: its four copies or a new group object would raise the
    // number.
    const auto worldObjects = world().objectCount();
    EXPECT_THROW(AddProbePool("Probes", 4), std::invalid_argument);
    EXPECT_EQ(&manager().GetPoolValue("Probes"), &first);
    EXPECT_EQ(world().objectCount(), worldObjects);  // refused before any copy was made
}

TEST_F(ObjectManagerTest, AnErrorInAPhysicsStepIsLoggedAndEndsOnlyThatPoolsPass) {
    ProbePool& broken = AddProbePool("Broken", 2);
    ProbePool& healthy = AddProbePool("Healthy", 1);
    Pop(broken, "A")->throwInFixed = true;
    Pop(broken, "B");
    Pop(healthy, "C");
    trace_.clear();
    Frames(1);
    // A's throw costs B its physics step, but the Healthy pool still gets its own. B has not
    // started by then, so its Start moves to the frame pass, and A is updated as usual.
    EXPECT_EQ(trace_, (Calls{"pass.Fixed", "A.Start", "A.Fixed", "C.Start", "C.Fixed", "pass.Frame", "A.Update",
                             "B.Start", "B.Update", "C.Update"}));
    EXPECT_EQ(LogIndex("A failed"), 0);
    EXPECT_TRUE(errors_.empty()) << "a failed step is a debug line";
    EXPECT_EQ(broken.activeCount(), 2u);  // nobody was returned by the error
}

TEST_F(ObjectManagerTest, PushAllReturnsTheCopiesOfEveryPool) {
    ProbePool& probes = AddProbePool("Probes", 2);
    ObjectPool& smoke = AddPlainPool("Smoke", 2);
    Pop(probes, "A");
    // One copy waits on a timer and the next is simply out, so PushAll has both kinds to collect.
    smoke.PushObject(smoke.PopObject(), 3.0f);
    smoke.PopObject();
    manager().PushAll();
    EXPECT_EQ(probes.freeCount(), 2u);
    EXPECT_EQ(smoke.freeCount(), 2u);
    EXPECT_EQ(smoke.pendingTimerCount(), 0u);
}

TEST_F(ObjectManagerTest, DestroyForgetsThePoolsAndDropsTheInstance) {
    // Keeps the manager alive after it drops its own instance, so its emptied state can still be
    // checked.
    std::shared_ptr<ObjectManager> held = ObjectManager::Shared();
    ProbePool& probes = AddProbePool("Probes", 2);
    Pop(probes, "A");
    trace_.clear();
    held->Destroy();
    EXPECT_FALSE(ObjectManager::HasInstance());
    EXPECT_FALSE(held->HasPool("Probes"));
    EXPECT_TRUE(trace_.empty()) << "forgetting releases nobody";
    // Instance() builds a new manager here, and that is the one the following frame drives.
    EXPECT_FALSE(ObjectManager::Instance().HasPool("Probes"));  // the next scene starts empty
    Frames(1);
    EXPECT_TRUE(CallsOf("A").empty());
}

}  // namespace
}  // namespace contrail::test
