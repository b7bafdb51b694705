#pragma once
// Trigger contacts and ray casts for the colliders of the current world. The broad phase is Box2D's
// dynamic AABB tree and the narrow phase b2TestOverlap; no Box2D world or bodies are used. Shapes are
// handed to Box2D in "physics units" (world units times unitsPerWorldUnit), so Box2D's fixed polygon
// skin and AABB margin stay small next to a missile.
//
// Contacts: a pair of enabled play-layer colliders on two different active objects begins once when
// their shapes first overlap, and begins again only after they have separated, or after one side was
// disabled, deactivated or destroyed (each registration is a new collider to the contact set).
// Delivery happens inside Step, after every shape is up to date and every begun pair is known, in
// the order of the colliders' registration serials. A pair is skipped if one side was disabled,
// deactivated or destroyed by an earlier delivery of the same step. Once a pair is delivered, both
// objects hear of it: the first side's components, then the second side's, even if the first side's
// handlers deactivated the second object (it still learns that it was hit); a destroyed object hears
// nothing. Handlers may enable and disable colliders, activate, create and destroy objects.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/scene/GameObject.h"

namespace engine {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;  // world position of the hit (the collider centre's z)
};

class PhysicsWorld {
public:
    PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();
    // The newest physics world still alive; colliders register with it.
    static PhysicsWorld* Current();

    // World units to Box2D units; the UI units of a root whose scale is 1 / this. Default 640.
    void SetUnitsPerWorldUnit(float units);
    float unitsPerWorldUnit() const;

    // Brings every collider's shape up to date, finds the pairs that began touching since the last
    // step and delivers OnTriggerEnter to the components of both objects. Called once per physics step.
    void Step();
    // Colliders of the given layer under a world point, nearest to the camera (lowest world z) first;
    // among equal z the most recently registered first. Shapes are read from the transforms now.
    void OverlapPoint(Vector2 worldPoint, Layer layer, std::vector<RaycastHit>& hits);
    // The nearest collider of the layer under the world point, as a ray from the camera along +z.
    bool Raycast(Vector2 worldPoint, Layer layer, RaycastHit& hit);
    // Pairs found touching by the last step.
    std::size_t contactCount() const;
    // Colliders registered now (both layers).
    std::size_t colliderCount() const;

    // Called by colliders as they become active and enabled, and as they stop being so.
    void Register(Collider* c);
    void Unregister(Collider* c);

private:
    friend class Collider;
    struct Impl;

    // The collider is being freed: unregisters it and drops it from a delivery in progress.
    void Forget(Collider* c);

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
