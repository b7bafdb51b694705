// Point casts against UI colliders, as drag steering uses them to ignore drags that start on a
// button, and colliders built from templates.
#include <cmath>

#include "engine/core/Angle.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Template.h"
#include "PhysicsFixture.h"

namespace {

using namespace engine;

class Raycasts : public contrail::test::PhysicsFixture {
protected:
    // A world point from UI units under the roots (both are scaled alike and sit at the origin).
    static Vector2 At(float x, float y) { return {x * kRootScale, y * kRootScale}; }
    std::vector<std::string> NamesAt(Vector2 p, Layer layer) {
        std::vector<RaycastHit> hits;
        engine().physics().OverlapPoint(p, layer, hits);
        std::vector<std::string> names;
        for (const RaycastHit& h : hits) names.push_back(h.collider->gameObject().name());
        return names;
    }
};

TEST_F(Raycasts, NearestToTheCameraComesFirst) {
    struct Layered {
        const char* name;
        float z;
    };
    for (Layered l : {Layered{"Back", 5}, Layered{"Front", -2}, Layered{"Middle", 0}, Layered{"Level", 0}}) {
        BoxCollider* b = Box(l.name, {0, 0}, {100, 60}, 0, uiRoot);
        b->transform().SetLocalPosition({0, 0, l.z});
    }
    // Among equal depths the most recently registered is nearer.
    EXPECT_EQ(NamesAt(At(10, 10), Layer::UI), (std::vector<std::string>{"Front", "Level", "Middle", "Back"}));
    RaycastHit hit;
    ASSERT_TRUE(engine().physics().Raycast(At(10, 10), Layer::UI, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Front");
    EXPECT_FLOAT_EQ(hit.point.x, At(10, 10).x);
    EXPECT_FLOAT_EQ(hit.point.z, -2.0f);

    world().Find("Front")->GetComponent<BoxCollider>()->SetEnabled(false);
    world().Find("Level")->SetActive(false);
    EXPECT_EQ(NamesAt(At(10, 10), Layer::UI), (std::vector<std::string>{"Middle", "Back"}));
    EXPECT_FALSE(engine().physics().Raycast(At(60, 0), Layer::UI, hit));
    EXPECT_FALSE(engine().physics().Raycast(At(10, 10), Layer::Play, hit));
}

TEST_F(Raycasts, TheTrueShapeWhereTheObjectIsNowDecides) {
    BoxCollider* button = Box("UIButton", {0, 0}, {44, 14}, 45, uiRoot);
    button->gameObject().SetTag("UIButton");
    SphereCollider* round = Ball("Round", {200, 0}, 20, uiRoot);
    EXPECT_EQ(NamesAt(At(10, 10), Layer::UI), (std::vector<std::string>{"UIButton"}));
    EXPECT_TRUE(NamesAt(At(18, 2), Layer::UI).empty());  // inside the turned box's bounds only
    EXPECT_EQ(NamesAt(At(215, 0), Layer::UI), (std::vector<std::string>{"Round"}));
    EXPECT_TRUE(NamesAt(At(215, 15), Layer::UI).empty());
    // Moved without a physics step in between: the cast sees the new place.
    round->transform().SetLocalPosition({-200, 0, 0});
    EXPECT_EQ(NamesAt(At(-215, 0), Layer::UI), (std::vector<std::string>{"Round"}));
    // Play colliders answer casts of their own layer only.
    Ball("Jet", {0, 0}, 5);
    EXPECT_EQ(NamesAt(At(0, 0), Layer::Play), (std::vector<std::string>{"Jet"}));
    EXPECT_EQ(NamesAt(At(0, 0), Layer::UI), (std::vector<std::string>{"UIButton"}));
}

TEST_F(Raycasts, AColliderUnderTurnedAndScaledParentsSitsWhereItsTransformSays) {
    GameObject* parent = world().CreateObject("Panel", uiRoot);
    parent->transform().SetLocalPosition({100, 50, 3});
    parent->transform().SetLocalEulerAngles({0, 0, 30});
    parent->transform().SetLocalScale({2, 2, 1});
    BoxCollider* box = Box("Button", {10, -5}, {40, 10}, 20, parent);
    box->transform().SetLocalScale({0.5f, 1, 1});
    box->SetCenter({3, 1});
    // 40 x 10 local units at half width scale and twice the size: 40 x 20 UI units, turned 50 degrees.
    const Vector3 centre = box->transform().TransformPoint({3, 1, 0});
    const Vector2 along{std::cos(50 * kDeg2Rad), std::sin(50 * kDeg2Rad)};
    const Vector2 across{-along.y, along.x};
    auto hitAt = [&](Vector2 ui) { return !NamesAt(centre.XY() + ui * kRootScale, Layer::UI).empty(); };
    EXPECT_TRUE(hitAt({0, 0}));
    EXPECT_TRUE(hitAt(along * 19.5f));
    EXPECT_FALSE(hitAt(along * 20.5f));
    EXPECT_TRUE(hitAt(across * -9.5f));
    EXPECT_FALSE(hitAt(across * -10.5f));
    RaycastHit hit;
    ASSERT_TRUE(engine().physics().Raycast(centre.XY(), Layer::UI, hit));
    EXPECT_FLOAT_EQ(hit.point.z, centre.z);
}

TEST_F(Raycasts, TemplatesSetEveryColliderField) {
    RegisterPhysicsComponents();
    Template missile("Prefab/Test/Collider", "Collider.json", nlohmann::json::parse(R"({
        "name": "Missile", "tag": "Missile", "position": [0, 0, 0],
        "components": [
            { "type": "BoxCollider", "size": [44, 14], "center": [3, -1], "isTrigger": true },
            { "type": "SphereCollider", "radius": 12.5, "center": [1, 2], "enabled": false, "isTrigger": false }
        ] })"));
    GameObject* o = missile.Instantiate(playRoot);
    auto* box = o->GetComponent<BoxCollider>();
    auto* sphere = o->GetComponent<SphereCollider>();
    ASSERT_TRUE(box && sphere);
    EXPECT_EQ(box->size(), Vector2(44, 14));
    EXPECT_EQ(box->center(), Vector2(3, -1));
    EXPECT_TRUE(box->isTrigger());
    EXPECT_TRUE(box->isRegistered());
    EXPECT_FLOAT_EQ(sphere->radius(), 12.5f);
    EXPECT_EQ(sphere->center(), Vector2(1, 2));
    EXPECT_FALSE(sphere->enabled());
    EXPECT_FALSE(sphere->isTrigger());
    EXPECT_FALSE(sphere->isRegistered());
    EXPECT_EQ(engine().physics().colliderCount(), 1u);
    // The centre offset moves the shape: (3, -1) is the box's middle.
    EXPECT_EQ(NamesAt(At(3 + 21, -1), Layer::Play).size(), 1u);
    EXPECT_TRUE(NamesAt(At(-20, 0), Layer::Play).empty());
}

}  // namespace
