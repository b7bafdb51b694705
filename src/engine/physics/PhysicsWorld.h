#pragma once
// Trigger contacts and ray casts for the colliders of the current world. The broad phase is Box2D's
// dynamic AABB tree and the narrow phase b2TestOverlap; no Box2D world or bodies are used. Shapes are
// handed to Box2D in "physics units" (world units times unitsPerWorldUnit), so Box2D's fixed polygon
// skin and AABB margin stay small next to a missile.

#include <memory>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/scene/GameObject.h"

namespace engine {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;  // world position of the hit
};

class PhysicsWorld {
public:
    PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();
    static PhysicsWorld* Current();

    // World units to Box2D units; the UI units of a root whose scale is 1 / this.
    void SetUnitsPerWorldUnit(float units);
    float unitsPerWorldUnit() const;

    // Brings every collider's shape up to date, finds the pairs that began touching since the last
    // step and delivers OnTriggerEnter to the components of both objects. Called once per physics step.
    void Step();
    // Colliders of the given layer under a world point, nearest to the camera (lowest z) first.
    void OverlapPoint(Vector2 worldPoint, Layer layer, std::vector<RaycastHit>& hits);
    // The nearest collider of the layer under the world point, as a ray from the camera along +z.
    bool Raycast(Vector2 worldPoint, Layer layer, RaycastHit& hit);
    // Pairs in contact now.
    std::size_t contactCount() const;

    void Register(Collider* c);
    void Unregister(Collider* c);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
