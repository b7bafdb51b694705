#pragma once
// One live particle of a ParticleSystem, as GetParticles hands it out and SetParticles takes it back.

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace engine {

struct Particle {
    // World units. In local simulation this is the offset from the system's world position (the
    // particles move with the system); in world simulation the world position itself.
    Vector3 position;
    Vector3 velocity;              // world units per second
    float remainingLifetime = 0.0f;  // seconds left; the particle goes at 0
    float startLifetime = 0.0f;      // seconds it was given when emitted
    float startSize = 0.0f;          // world units
    Color startColor;
    float rotation = 0.0f;           // degrees
    float angularVelocity = 0.0f;    // degrees per second
};

}  // namespace engine
