/*
 * Ties the two collider types to the names under which the component registry knows them.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterPhysicsComponents() {
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<SphereCollider>("SphereCollider");
}

}  // namespace engine
