/*
 * Checks how a transform turns local values into world values and back. Each test builds a small
 * tree of objects, sets local or world values and compares the results with figures worked out by
 * hand. World values pass through the scale, rotation and position of every ancestor, so setting a
 * world position or changing the parent has to undo that chain.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using Transforms = contrail::test::EngineFixture;

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(Transforms, WorldValuesComposeThroughTheParentChain) {
    GameObject* root = world().CreateObject("root");
    // At this scale 640 local units make one world unit, so the arm at x = 640 stands at world x =
    // 1.
    root->transform().SetLocalScale({2.0f / 1280.0f, 2.0f / 1280.0f, 1.0f});
    GameObject* arm = world().CreateObject("arm", root);
    arm->transform().SetLocalPosition({640.0f, 0.0f, 0.0f});
    arm->transform().SetLocalEulerAngles({0, 0, 90});
    GameObject* tip = world().CreateObject("tip", arm);
    // The arm is turned by 90 degrees, so the tip's local x axis points along world y: 320 × 2 /
    // 1280 = 0.5 above the arm.
    tip->transform().SetLocalPosition({320.0f, 0.0f, 0.0f});
    ExpectNear(arm->transform().position(), {1.0f, 0.0f, 0.0f});
    ExpectNear(tip->transform().position(), {1.0f, 0.5f, 0.0f});
    EXPECT_NEAR(tip->transform().rotationZ(), 90.0f, 1e-4f);
    ExpectNear(tip->transform().InverseTransformPoint(tip->transform().position()), {0, 0, 0});

    tip->transform().SetPosition({0.0f, 1.0f, 0.0f});
    ExpectNear(tip->transform().position(), {0.0f, 1.0f, 0.0f});
}

TEST_F(Transforms, EulerAnglesStayInRange) {
    GameObject* o = world().CreateObject("o");
    // Angles are brought into the range from 0 up to but not including 360: -30 becomes 330, and
    // two full turns become 0.
    o->transform().SetLocalEulerAngles({0, 0, -30});
    EXPECT_FLOAT_EQ(o->transform().localEulerAngles().z, 330.0f);
    o->transform().SetLocalEulerAngles({0, 0, 720});
    EXPECT_FLOAT_EQ(o->transform().localEulerAngles().z, 0.0f);
}

TEST_F(Transforms, ReparentingKeepsWorldValuesOrLocalValues) {
    GameObject* a = world().CreateObject("a");
    a->transform().SetLocalPosition({10, 0, 0});
    a->transform().SetLocalScale({2, 2, 1});
    GameObject* b = world().CreateObject("b");
    b->transform().SetLocalPosition({14, 4, 0});
    // With true the world values stay and the local ones are recomputed: (14 - 10) / 2 = 2, 4 / 2
    // = 2, and a scale of 1 / 2 = 0.5.
    b->transform().SetParent(&a->transform(), true);
    ExpectNear(b->transform().position(), {14, 4, 0});
    ExpectNear(b->transform().localPosition(), {2, 2, 0});
    ExpectNear(b->transform().localScale(), {0.5f, 0.5f, 1});

    GameObject* c = world().CreateObject("c");
    c->transform().SetLocalPosition({1, 1, 0});
    // With false the local values stay and the object moves in the world: 10 + 2 × 1 = 12 and 0 +
    // 2 × 1 = 2.
    c->transform().SetParent(&a->transform(), false);
    ExpectNear(c->transform().localPosition(), {1, 1, 0});
    ExpectNear(c->transform().position(), {12, 2, 0});
    EXPECT_EQ(world().roots().size(), 1u);
    c->transform().SetParent(nullptr);
    EXPECT_EQ(world().roots().size(), 2u);
}

}  // namespace
