#pragma once
// A missile in play, guided (it homes in on the jet) or straight. It flies for its lifetime, sputters
// its smoke during the last three seconds, then runs out of fuel: it stops homing, slows, shrinks,
// fades and is harmless, and two seconds later goes back to its pool. Contacts with the jet, other
// missiles, enemy fighters, flares and the fever trail explode it; an EMP blast empties its tank.

#include "engine/scene/ObjectHandle.h"
#include "engine/scene/Routine.h"
#include "data/MissileData.h"
#include "data/MissileStatus.h"
#include "flight/TrackingObject.h"

namespace engine {
class BoxCollider;
class ParticleSystem;
}  // namespace engine

namespace contrail {

class EnemyMissile : public TrackingObject {
public:
    using MISSILE_KIND = contrail::MISSILE_KIND;
    // The sprite of a guided and of a straight missile.
    static constexpr const char* kGuidedSprite = "missile_C";
    static constexpr const char* kStraightSprite = "missile_D";

    const MissileStatus& GetMissileStatus() const { return missileStatus; }
    void SetMissileStatus(const MissileStatus& status) { missileStatus = status; }
    // Seconds flown since hand-out.
    float CurrentTime() const { return currentTime; }
    // The sputtering has started.
    bool IsNoFuel() const { return isNoFuel; }
    // The smoke trail of this flight (null while in the pool).
    engine::ParticleSystem* Particle() const { return particle; }
    engine::BoxCollider* MissileCollider() const { return collider; }

    // A missile from the pool "MissilePool" with data's figures; where it flies is up to the caller.
    static EnemyMissile& PopFromPool(const MissileData& data);

    void AwakeMe() override;
    // A smoke trail from its pool, full size and colour, fuel full, collider on.
    void Initialize() override;
    // The edge marker, the sprite of its kind, the smoke started.
    void StartMe() override;
    // The smoke follows; fuel.
    void UpdateMe() override;
    // Homing (guided only) and moving.
    void FixedUpdateMe() override;
    // The smoke stops and goes back to its pool in 10 seconds; resting figures.
    void Release() override;

    // Explodes: an explosion where it is, the fuel spent, and back to the pool.
    void MissileHit();
    // The explosion sound and a short vibration, only inside the visible area.
    void PlayExplosionSound();

    void OnTriggerEnter(engine::Collider& other) override;

private:
    void MissileFallDown();
    // Toggles the smoke every half second while fuel is left.
    engine::Routine ParticleBlink();

    engine::ParticleSystem* particle = nullptr;  // the smoke trail's particle system
    engine::ObjectHandle smoke;                  // the smoke object taken for this flight
    engine::BoxCollider* collider = nullptr;
    MissileStatus missileStatus;
    float currentTime = 0.0f;  // seconds since hand-out
    bool isNoFuel = false;     // the sputtering has started
};

}  // namespace contrail
