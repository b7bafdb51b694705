#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/Collider.h"

namespace engine {

namespace {
PhysicsWorld* gPhysics = nullptr;
}

struct PhysicsWorld::Impl {
    float units = 640.0f;
    std::vector<Collider*> colliders;
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) { gPhysics = this; }
PhysicsWorld::~PhysicsWorld() {
    if (gPhysics == this) gPhysics = nullptr;
}
PhysicsWorld* PhysicsWorld::Current() { return gPhysics; }
void PhysicsWorld::SetUnitsPerWorldUnit(float units) { impl_->units = units; }
float PhysicsWorld::unitsPerWorldUnit() const { return impl_->units; }
void PhysicsWorld::Step() {}
void PhysicsWorld::OverlapPoint(Vector2, Layer, std::vector<RaycastHit>& hits) { hits.clear(); }
bool PhysicsWorld::Raycast(Vector2, Layer, RaycastHit&) { return false; }
std::size_t PhysicsWorld::contactCount() const { return 0; }
void PhysicsWorld::Register(Collider* c) { impl_->colliders.push_back(c); }
void PhysicsWorld::Unregister(Collider* c) { std::erase(impl_->colliders, c); }

}  // namespace engine
