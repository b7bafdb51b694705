/*
 * Lets a particle burst spread, then draws its particles to targetPos and reports their arrival.
 * Update waits until kPullStart, then calls Pull every frame. Pull reads the particles, moves or
 * drops each one and writes the rest back. arrivalEvent gets false for each arrival and true once
 * at the end, after which the object is destroyed.
 */
#include "ui/RewardParticle.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace contrail {

void RewardParticle::Read(engine::FieldReader& fields) {
    fields.Read("particleCount", particleCount);
    fields.Read("particleMaterial", engine::ASSET_KIND::SPRITE, particleMaterial);
}

void RewardParticle::Start() {
    particleSystem = gameObject().GetComponent<engine::ParticleSystem>();
    particles.reserve(kMaxParticles);
    if (!particleSystem) return;
    particleSystem->SetMaxParticles(kMaxParticles);
    // The count from the template is held between 0 and kMaxParticles.
    particleSystem->SetEmissionRate(static_cast<float>(std::clamp(particleCount, 0, kMaxParticles)));
    if (!particleMaterial.empty()) particleSystem->SetSprite(particleMaterial);
}

void RewardParticle::Update() {
    if (time >= kPullStart) Pull();
    // Unscaled time keeps the flight going while the game is paused.
    time += engine::Time::unscaledDeltaTime();
}

void RewardParticle::Pull() {
    const int n = particleSystem ? particleSystem->GetParticles(particles) : 0;
    const engine::Vector3 origin = transform().position();
    // The share grows with time and applies to the position already reached, so particles speed
    // up; at 1 they land on the target and count as arrived in the next frame.
    const float share = std::clamp(time * kPullRate - kPullOffset, 0.0f, 1.0f);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
        // Particle positions are relative to this object and the target is not, so the origin is
        // added here and taken off again before storing.
        engine::Vector3 p = particles[i].position + origin;
        if ((p - targetPos).Magnitude() < kArrivalDistance) {
            arrivalEvent.Invoke(false);
            continue;
        }
        p = engine::Vector3::Lerp(p, targetPos, share);
        // Closes the gaps in place: if the second of three has arrived, the third moves to slot 1
        // and kept ends at 2.
        particles[kept] = particles[i];
        particles[kept].position = p - origin;
        ++kept;
    }
    if (particleSystem) particleSystem->SetParticles(particles, static_cast<int>(kept));
    inFlight = static_cast<int>(kept);
    // n was counted before this pass, so the end comes a frame after the last arrival. Without a
    // particle system it comes on the first pull.
    if (n > 0) return;
    arrivalEvent.Invoke(true);
    // With the handlers dropped, another Pull before the object is gone tells nobody a second
    // time.
    arrivalEvent.Clear();
    engine::Destroy(&gameObject());
}

}  // namespace contrail
