/*
 * Ties a collider's life to the physics world: enabling registers it, and disabling, destroying or
 * freeing it takes it out. Shape fields are read here but measured elsewhere, when the world
 * places the shape.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/FieldReader.h"

namespace engine {

Collider::~Collider() {
    // A collider can be freed while a contact naming it is being delivered, registered or not.
    PhysicsWorld* physics = world_ ? world_ : PhysicsWorld::Current();
    if (physics) physics->Forget(this);
}

void Collider::ReadCommon(FieldReader& fields) {
    fields.Read("center", center_);
    fields.Read("isTrigger", isTrigger_);
    bool enabled = true;
    if (fields.Read("enabled", enabled)) SetEnabled(enabled);
}

void Collider::Read(FieldReader& fields) { ReadCommon(fields); }

void Collider::OnEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->Register(this);
}

void Collider::OnDisable() {
    // Uses the world it joined, not the current one. Unregister clears world_, so OnDestroy after
    // OnDisable does nothing.
    if (world_) world_->Unregister(this);
}

void Collider::OnDestroy() { OnDisable(); }

void BoxCollider::Read(FieldReader& fields) {
    ReadCommon(fields);
    fields.Read("size", size_);
}

void SphereCollider::Read(FieldReader& fields) {
    ReadCommon(fields);
    fields.Read("radius", radius_);
}

}  // namespace engine
