// Trigger contacts through the real frame loop: when pairs begin, what they reach, and what the
// true shapes under scaled and rotated parents decide.
#include <cmath>
#include <functional>

#include "engine/physics/PhysicsWorld.h"
#include "PhysicsFixture.h"

namespace {

using namespace engine;
using contrail::test::Lines;

class Contacts : public contrail::test::PhysicsFixture {};

TEST_F(Contacts, APairBeginsOnceAndReachesEveryComponentOfBothSides) {
    BoxCollider* a = Box("A", {0, 0});
    a->gameObject().AddComponent<contrail::test::ContactRecorder>(heard);  // a second listener on A
    SphereCollider* b = Ball("B", {30, 0}, 10);
    a->gameObject().SetTag("Missile");
    b->gameObject().SetTag("Player");

    PhysicsStep();
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].line, "A<-B");
    EXPECT_EQ(heard[0].other, b);
    EXPECT_EQ(heard[1].line, "A<-B");
    EXPECT_EQ(heard[2].line, "B<-A");
    EXPECT_EQ(heard[2].other, a);
    EXPECT_EQ(heard[2].other->gameObject().tag(), "Missile");
    EXPECT_EQ(engine().physics().contactCount(), 1u);
    heard.clear();

    // Overlapping on and moving while overlapping stays silent.
    b->transform().SetLocalPosition({25, 5, 0});
    PhysicsStep(5);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(engine().physics().contactCount(), 1u);
}

// Small moves mostly stay inside the broad phase's enlarged bounds (which reach ahead of a mover), so
// the last steps of the approach and the parting are seen by the per-step shape tests alone.
TEST_F(Contacts, ASlowApproachBeginsOnTheStepTheShapesMeet) {
    Box("A", {0, 0});
    BoxCollider* b = Box("B", {51.5f, 0});  // 7.5 UI units apart
    auto moveBy = [&](float dx) {
        Vector3 p = b->transform().localPosition();
        b->transform().SetLocalPosition({p.x + dx, p.y, 0});
        PhysicsStep();
    };
    PhysicsStep();
    for (int i = 0; i < 7; ++i) {  // each step closes the gap by 1 unit
        moveBy(-1.0f);
        EXPECT_TRUE(heard.empty()) << "gap " << 6.5f - static_cast<float>(i);
    }
    moveBy(-1.0f);  // half a unit of overlap
    EXPECT_EQ(Take(), (Lines{"A<-B", "B<-A"}));
    moveBy(1.0f);   // half a unit apart again
    moveBy(-1.0f);
    EXPECT_EQ(Take(), (Lines{"A<-B", "B<-A"}));
}

TEST_F(Contacts, FramesWithoutAPhysicsStepFindNothing) {
    Box("A", {0, 0});
    Box("B", {10, 0});
    Step(1, 0.01f);
    EXPECT_TRUE(heard.empty());
    Step(1, 0.01f);  // the two halves make one step
    EXPECT_EQ(Take(), (Lines{"A<-B", "B<-A"}));
}

TEST_F(Contacts, PairsAreDeliveredInRegistrationOrder) {
    Box("A", {0, 0});
    Box("B", {0, 200});
    Box("C", {10, 200});
    Box("D", {10, 0});
    PhysicsStep();
    EXPECT_EQ(Take(), (Lines{"A<-D", "D<-A", "B<-C", "C<-B"}));
}

struct Rebegin {
    const char* name;
    std::function<void(BoxCollider& b)> part;  // ends the contact
    std::function<void(BoxCollider& b)> rejoin;
};

TEST_F(Contacts, APairBeginsAgainOnlyAfterItWasBroken) {
    const Rebegin cases[] = {
        {"separating", [](BoxCollider& b) { b.transform().SetLocalPosition({200, 0, 0}); },
         [](BoxCollider& b) { b.transform().SetLocalPosition({20, 0, 0}); }},
        {"disable and enable", [](BoxCollider& b) { b.SetEnabled(false); },
         [](BoxCollider& b) { b.SetEnabled(true); }},
        {"deactivate and activate", [](BoxCollider& b) { b.gameObject().SetActive(false); },
         [](BoxCollider& b) { b.gameObject().SetActive(true); }},
        {"disable and enable within one frame", [](BoxCollider& b) { b.SetEnabled(false); b.SetEnabled(true); },
         [](BoxCollider&) {}},
    };
    for (const Rebegin& c : cases) {
        SCOPED_TRACE(c.name);
        Box("A", {0, 0});
        BoxCollider* b = Box("B", {20, 0});
        PhysicsStep();
        EXPECT_EQ(Take(), (Lines{"A<-B", "B<-A"}));
        c.part(*b);
        PhysicsStep();
        c.rejoin(*b);
        PhysicsStep();
        EXPECT_EQ(Take(), (Lines{"A<-B", "B<-A"}));
        PhysicsStep(3);
        EXPECT_TRUE(heard.empty());
        world().DestroyImmediate(&b->gameObject());
        world().DestroyImmediate(world().Find("A"));
    }
}

TEST_F(Contacts, ADisabledOrInactiveColliderMakesNoContact) {
    BoxCollider* off = Box("Off", {0, 0});
    off->SetEnabled(false);
    GameObject* parent = world().CreateObject("Parent", playRoot);
    parent->SetActive(false);
    Box("Hidden", {0, 0}, {44, 14}, 0, parent);
    Box("Destroyed", {5, 0});
    Destroy(world().Find("Destroyed"));
    Box("Lone", {10, 0});
    PhysicsStep(2);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(engine().physics().contactCount(), 0u);
}

TEST_F(Contacts, TwoCollidersOnOneObjectNeverTouchEachOther) {
    BoxCollider* a = Box("Jet", {0, 0});
    auto* second = a->gameObject().AddComponent<SphereCollider>();
    second->SetRadius(30);
    PhysicsStep();
    EXPECT_TRUE(heard.empty());
    // Another object touching both makes two pairs, heard once each.
    Ball("Missile", {0, 0}, 5);
    PhysicsStep();
    EXPECT_EQ(Take(), (Lines{"Jet<-Missile", "Missile<-Jet", "Jet<-Missile", "Missile<-Jet"}));
}

struct ShapeCase {
    const char* name;
    Vector2 ballAt;    // UI units from the box centre
    float radius;
    bool parentTurns;  // the 45 degrees come from the parent instead of the box itself
    bool touches;
};

// A 44 x 14 missile turned 45 degrees: its AABB reaches (20.5, 20.5), but its corners do not.
TEST_F(Contacts, ARotatedBoxTouchesByItsTrueShapeNotItsBounds) {
    const ShapeCase cases[] = {
        {"inside the bounds, past the nose", {20, 20}, 3, false, false},
        {"grazing the nose", {17, 17}, 3, false, true},
        {"beside the long side, inside the bounds", {18, 2}, 3, false, false},
        {"touching the long side", {12, 3}, 3, false, true},
        {"past the nose, turned by the parent", {20, 20}, 3, true, false},
        {"grazing the nose, turned by the parent", {17, 17}, 3, true, true},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* holder = world().CreateObject("Holder", playRoot);
        holder->transform().SetLocalPosition({100, 50, 0});
        holder->transform().SetLocalEulerAngles({0, 0, c.parentTurns ? 45.0f : 0.0f});
        Box("Missile", {0, 0}, {44, 14}, c.parentTurns ? 0.0f : 45.0f, holder);
        Ball("Ball", {100 + c.ballAt.x, 50 + c.ballAt.y}, c.radius);
        PhysicsStep();
        EXPECT_EQ(engine().physics().contactCount(), c.touches ? 1u : 0u);
        EXPECT_EQ(heard.size(), c.touches ? 2u : 0u);
        heard.clear();
        world().DestroyImmediate(holder);
        world().DestroyImmediate(world().Find("Ball"));
    }
}

struct ScaleCase {
    const char* name;
    float gap;           // UI units between the boxes' facing sides, at full scale
    float childScaleX;   // the second box's own x scale; its width is 44 / childScaleX
    bool touches;
};

// Under the play root (scale 2 / 1280) two 44-wide boxes side by side; positions are UI units.
TEST_F(Contacts, ScaleOfParentsAndObjectsIsHonoured) {
    const ScaleCase cases[] = {
        {"half a unit apart", 0.5f, 1.0f, false},
        {"half a unit overlapping", -0.5f, 1.0f, true},
        {"scaled twice, half a unit apart", 0.5f, 2.0f, false},
        {"scaled twice, half a unit overlapping", -0.5f, 2.0f, true},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Box("Left", {0, 0});
        BoxCollider* right = Box("Right", {44 + c.gap, 0}, {44 / c.childScaleX, 14});
        right->transform().SetLocalScale({c.childScaleX, 1, 1});
        PhysicsStep();
        EXPECT_EQ(engine().physics().contactCount(), c.touches ? 1u : 0u);
        Take();
        world().DestroyImmediate(world().Find("Left"));
        world().DestroyImmediate(world().Find("Right"));
    }
    // A circle's radius takes the larger of the x and y scales.
    Ball("Wide", {0, 0}, 10)->transform().SetLocalScale({1, 3, 1});
    Ball("Probe", {39, 0}, 10);
    PhysicsStep();
    EXPECT_EQ(Take(), (Lines{"Wide<-Probe", "Probe<-Wide"}));
}

TEST_F(Contacts, UiCollidersNeverMakeContacts) {
    Box("Button", {0, 0}, {100, 100}, 0, uiRoot);
    Box("Label", {10, 0}, {100, 100}, 0, uiRoot);
    Box("Missile", {0, 0});  // a play collider at the same world place
    PhysicsStep(2);
    EXPECT_TRUE(heard.empty());
    // Moving an object to the play layer brings it into contacts from the next step.
    world().Find("Label")->SetLayer(Layer::Play);
    PhysicsStep();
    EXPECT_EQ(Take(), (Lines{"Label<-Missile", "Missile<-Label"}));
}

}  // namespace
