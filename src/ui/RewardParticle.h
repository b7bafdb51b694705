#pragma once
// A burst of currency icons that flies to a target, as diamonds fly to the shop button after a watched
// video or bought coins to their counter. The particle system on the same object throws the icons out
// and they keep its own motion for a while; from one second on the component reads the live icons
// every frame and pulls each toward `targetPos` by a share that grows with time (nothing until 1/0.6 s,
// everything by 2/0.6 s). An icon closer than 0.1 world units to the target lands: arrivalEvent(false).
// Once none is left, arrivalEvent(true) and the object destroys itself. It counts real time, so it
// also plays while the game is frozen (the template's particle system runs on real time too).
//
// Template fields ("type": "RewardParticle"): "particleCount" 10 (icons per second of emission),
// "particleMaterial" (the icons' sprite; empty: the particle system's own).

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/render/Particle.h"
#include "engine/scene/Component.h"

namespace engine {
class ParticleSystem;
}

namespace contrail {

class RewardParticle : public engine::Component {
public:
    static constexpr const char* kTemplate = "Prefab/GameObject/Particle/RewardParticle";
    static constexpr float kPullStart = 1.0f;     // seconds before the icons are looked at
    static constexpr float kPullRate = 0.6f;      // the pull's share grows by this per second ...
    static constexpr float kPullOffset = 1.0f;    // ... less this, clamped to [0, 1]
    static constexpr float kArrivalDistance = 0.1f;  // world units from the target at which an icon lands
    static constexpr int kMaxParticles = 64;

    engine::Vector3 targetPos;     // world position the icons fly to
    int particleCount = 10;        // icons emitted per second
    std::string particleMaterial;  // the icons' sprite
    // One icon landed (false), or none is left (true).
    engine::Event<bool> arrivalEvent;

    engine::Vector3 TargetPos() const { return targetPos; }
    void SetTargetPos(engine::Vector3 position) { targetPos = position; }
    int ParticleCount() const { return particleCount; }
    void SetParticleCount(int count) { particleCount = count; }
    const std::string& ParticleMaterial() const { return particleMaterial; }
    void SetParticleMaterial(std::string material) { particleMaterial = std::move(material); }
    // Icons alive after the last frame's pull.
    int InFlight() const { return inFlight; }
    // Seconds since the burst began.
    float Time() const { return time; }

    void Read(engine::FieldReader& fields) override;
    void Start() override;
    void Update() override;

private:
    void Pull();

    engine::ParticleSystem* particleSystem = nullptr;
    float time = 0.0f;
    int inFlight = 0;
    std::vector<engine::Particle> particles;  // the live icons, read and written back each frame
};

}  // namespace contrail
