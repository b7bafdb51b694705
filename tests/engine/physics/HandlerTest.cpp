// Contact handlers that change the world in the middle of a step's deliveries: later pairs see the
// change, nothing freed is touched (the sanitizer build checks that), nothing new is heard early.
#include <algorithm>
#include <stdexcept>

#include "engine/physics/PhysicsWorld.h"
#include "PhysicsFixture.h"

namespace {

using namespace engine;
using contrail::test::ContactRecorder;
using contrail::test::Lines;

class Handlers : public contrail::test::PhysicsFixture {
protected:
    ContactRecorder& RecorderOf(Collider* c) { return *c->gameObject().GetComponent<ContactRecorder>(); }
};

// A touches B, and C (registered later) touches D, far from the first pair.
TEST_F(Handlers, DestroyingAnObjectSkipsItsLaterPairs) {
    BoxCollider* a = Box("A", {0, 0});
    Box("B", {30, 0});
    Box("C", {0, 300});
    BoxCollider* d = Box("D", {30, 300});
    RecorderOf(a).onEnter = [&](Collider&) { Destroy(&d->gameObject()); };
    PhysicsStep();
    EXPECT_EQ(Take(), (Lines{"A<-B", "B<-A"}));
    PhysicsStep();
    EXPECT_TRUE(heard.empty());
}

TEST_F(Handlers, DestroyingTheOtherObjectAtOnceIsSafe) {
    BoxCollider* a = Box("A", {0, 0});
    Box("B", {30, 0});
    Box("E", {60, 0});  // touches B only
    RecorderOf(a).onEnter = [&](Collider& other) { world().DestroyImmediate(&other.gameObject()); };
    PhysicsStep();
    EXPECT_EQ(Take(), (Lines{"A<-B"}));
    PhysicsStep();
    EXPECT_TRUE(heard.empty());
}

TEST_F(Handlers, AnObjectThatDestroysItselfHearsNoMoreButTheOtherSideStillHears) {
    BoxCollider* a = Box("A", {0, 0});
    a->gameObject().AddComponent<ContactRecorder>(heard);  // would hear second
    Box("B", {30, 0});
    RecorderOf(a).onEnter = [&](Collider&) { Destroy(&a->gameObject()); };
    PhysicsStep();
    EXPECT_EQ(Take(), (Lines{"A<-B", "B<-A"}));
}

TEST_F(Handlers, DisablingALaterPairsColliderSkipsItUntilEnabledAgain) {
    BoxCollider* a = Box("A", {0, 0});
    Box("B", {30, 0});
    Box("C", {0, 300});
    BoxCollider* d = Box("D", {30, 300});
    RecorderOf(a).onEnter = [&](Collider&) { d->SetEnabled(false); };
    PhysicsStep();
    EXPECT_EQ(Take(), (Lines{"A<-B", "B<-A"}));
    RecorderOf(a).onEnter = nullptr;
    d->SetEnabled(true);
    PhysicsStep();
    EXPECT_EQ(Take(), (Lines{"C<-D", "D<-C"}));
}

// Like a missile returning the other one to its pool: the returned one still learns it was hit, but
// its other pairs of the step are skipped.
TEST_F(Handlers, DeactivatingTheOtherObjectStillLetsItHearThisPair) {
    BoxCollider* a = Box("A", {0, 0});
    Box("B", {30, 0});
    Box("E", {60, 0});  // touches B only
    RecorderOf(a).onEnter = [&](Collider& other) { other.gameObject().SetActive(false); };
    PhysicsStep();
    EXPECT_EQ(Take(), (Lines{"A<-B", "B<-A"}));
    EXPECT_FALSE(world().Find("A/B"));
}

TEST_F(Handlers, CollidersCreatedDuringDeliveryTakePartFromTheNextStep) {
    BoxCollider* a = Box("A", {0, 0});
    Box("B", {30, 0});
    constexpr int kCreated = 64;  // enough to make the physics world grow its tables meanwhile
    RecorderOf(a).onEnter = [&](Collider& other) {
        if (other.gameObject().name() != "B") return;
        for (int i = 0; i < kCreated; ++i) {
            GameObject* o = world().CreateObject("New", playRoot);
            o->transform().SetLocalPosition({5, 0, 0});
            o->AddComponent<SphereCollider>()->SetRadius(4);
        }
    };
    PhysicsStep();
    EXPECT_EQ(Take(), (Lines{"A<-B", "B<-A"}));
    PhysicsStep();
    Lines lines = Take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "A<-New"), kCreated);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "B<-New"), kCreated);
    EXPECT_EQ(engine().physics().contactCount(), 1u + 2u * kCreated + kCreated * (kCreated - 1) / 2);
}

TEST_F(Handlers, AHandlerThatThrowsIsReportedAndTheOthersStillHear) {
    BoxCollider* a = Box("A", {0, 0});
    a->gameObject().AddComponent<ContactRecorder>(heard);
    Box("B", {30, 0});
    RecorderOf(a).onEnter = [](Collider&) { throw std::runtime_error("engine flame-out"); };
    PhysicsStep();
    EXPECT_EQ(Take(), (Lines{"A<-B", "A<-B", "B<-A"}));
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], "engine flame-out");
}

}  // namespace
