#pragma once
// The physics module's component types, by the names templates use.

namespace engine {

// Registers "BoxCollider" (fields size [w, h], center [x, y], enabled, isTrigger) and "SphereCollider"
// (radius, center, enabled, isTrigger) with the component registry.
void RegisterPhysicsComponents();

}  // namespace engine
