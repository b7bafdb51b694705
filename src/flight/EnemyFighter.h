#pragma once
// An enemy fighter: it homes in on the jet, slows down once it is near the centre of the view and
// fires its missiles there at a fixed interval, and after its lifetime falls away, fading, and goes
// back to its pool.

#include "data/EnemyStatus.h"
#include "flight/TrackingObject.h"

namespace engine {
class SphereCollider;
class TrailRenderer;
}  // namespace engine

namespace contrail {

class EnemyFighter : public TrackingObject {
public:
    enum class FIGHTER_STATE { TRACKING = 0, IDLEMOVE = 1, FALLDOWN = 2 };

    const TrackingStatus& MaxStatus() const { return maxStatus; }
    void SetMaxStatus(const TrackingStatus& status) { maxStatus = status; }
    const EnemyStatus& GetEnemyStatus() const { return enemyStatus; }
    void SetEnemyStatus(const EnemyStatus& status) { enemyStatus = status; }
    FIGHTER_STATE State() const { return state; }
    float StateDelayTime() const { return stateDelayTime; }
    float FireDelay() const { return fireDelay; }
    float Timer() const { return timer; }
    engine::SphereCollider* Collider() const { return sphereCollider; }

    void AwakeMe() override;
    // Trails on, full size and colour, collider on.
    void Initialize() override;
    // Its edge marker.
    void StartMe() override;
    // Falls away once its lifetime is over.
    void UpdateMe() override;
    void FixedUpdateMe() override { FighterMove(); }
    // Fields back to their reset values, trails cleared, resting flight figures.
    void Release() override;

    // In IDLEMOVE: a missile when the interval has passed and shots are left.
    void FireMissile();
    // Trails off; it falls away.
    void FighterFallDown();
    // An explosion where it is, and back to the pool.
    void DestroyFighter();

    void OnTriggerEnter(engine::Collider& other) override;

    float sectionRatio = 0.35f;  // inner area: within this share of the view size around the camera

private:
    void FighterMove();
    bool InInnerArea() const;

    float stateDelayTime = 0.0f;  // time left in IDLEMOVE after leaving the inner area
    float fireDelay = 0.0f;       // time until the next shot may leave
    float fallDownTime = 0.0f;    // time spent falling away
    float timer = 0.0f;           // time in play
    TrackingStatus maxStatus;     // the figures it was spawned with; moveSpeed is the cruising speed
    engine::TrailRenderer* airTrailEffect1 = nullptr;  // child "Trail1"
    engine::TrailRenderer* airTrailEffect2 = nullptr;  // child "Trail2"
    EnemyStatus enemyStatus;
    engine::SphereCollider* sphereCollider = nullptr;
    FIGHTER_STATE state = FIGHTER_STATE::TRACKING;
};

}  // namespace contrail
