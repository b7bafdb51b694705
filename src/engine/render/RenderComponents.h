#pragma once
// The drawing module's component types, by the names templates use.

namespace engine {

// Registers "Camera", "ParticleSystem" and "TrailRenderer" with the component registry.
void RegisterRenderComponents();

}  // namespace engine
