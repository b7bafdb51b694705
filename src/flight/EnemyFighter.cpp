/*
 * Flies an enemy fighter through its three states until it goes back to its pool. FighterMove, run
 * on the fixed step, eases the speed, switches between TRACKING and IDLEMOVE by the distance from
 * the view centre, then homes and moves. UpdateMe counts the lifetime and OnTriggerEnter takes the
 * contacts; either can start FALLDOWN, while DestroyFighter returns the object without that phase.
 * Release and Initialize together reset the flight state for the next use.
 */
#include "flight/EnemyFighter.h"

#include <algorithm>

#include "app/ObjectManager.h"
#include "engine/core/Angle.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "flight/PlayField.h"
#include "flight/WarningUI.h"

namespace contrail {

namespace {
constexpr float kIdleLinger = 2.0f;      // seconds it stays in IDLEMOVE after leaving the inner area
constexpr float kIdleSpeed = 2.0f;       // speed figure it slows to near the centre
constexpr float kExplosionSeconds = 5.0f;

engine::TrailRenderer* TrailOf(engine::GameObject& object, const char* name) {
    engine::GameObject* child = object.FindChild(name);
    return child ? child->GetComponent<engine::TrailRenderer>() : nullptr;
}
void SetTrailActive(engine::TrailRenderer* trail, bool active) {
    if (trail) trail->gameObject().SetActive(active);
}
}  // namespace

void EnemyFighter::AwakeMe() {
    CacheSprite();
    sphereCollider = gameObject().GetComponent<engine::SphereCollider>();
    airTrailEffect1 = TrailOf(gameObject(), "Trail1");
    airTrailEffect2 = TrailOf(gameObject(), "Trail2");
}

void EnemyFighter::Initialize() {
    SetTrailActive(airTrailEffect1, true);
    SetTrailActive(airTrailEffect2, true);
    RestoreSprite();
    transform().SetLocalScale(engine::Vector3::One());
    if (sphereCollider) sphereCollider->SetEnabled(true);
}

void EnemyFighter::StartMe() { WarningUI::Attach(WarningUI::WARNING_STATE::ENEMY, gameObject()); }

void EnemyFighter::UpdateMe() {
    // This holds in every frame after the lifetime, so FighterFallDown must bear repetition: it
    // leaves fallDownTime alone.
    if (timer >= enemyStatus.lifeTime) FighterFallDown();
    timer += engine::Time::deltaTime();
}

bool EnemyFighter::InInnerArea() const {
    PlayField* field = PlayField::Current();
    // Without a play field the answer is false, so a tracking fighter never reaches IDLEMOVE and
    // does not fire.
    return field && field->IsInLinePanel(sectionRatio, transform().localPosition());
}

void EnemyFighter::FighterMove() {
    const float t = engine::Time::deltaTime();
    const FIGHTER_STATE atStart = state;
    // The share of the speed gap closed in this step, capped at 1 so a long step cannot overshoot.
    // At 0.02 s, a speed of 5 easing to kIdleSpeed becomes 5 + (2 - 5) * 0.02 = 4.94.
    const float blend = std::min(1.0f, t);
    switch (atStart) {
        case FIGHTER_STATE::TRACKING:
            trackingStatus.moveSpeed = engine::Lerp(trackingStatus.moveSpeed, maxStatus.moveSpeed, blend);
            if (InInnerArea()) {
                state = FIGHTER_STATE::IDLEMOVE;
                stateDelayTime = kIdleLinger;
            }
            break;
        case FIGHTER_STATE::IDLEMOVE:
            FireMissile();
            trackingStatus.moveSpeed = engine::Lerp(trackingStatus.moveSpeed, kIdleSpeed, blend);
            if (InInnerArea()) {
                // Each step inside refills the linger, so only two unbroken seconds outside lead
                // back to TRACKING, and brief crossings of the border do not flip the state.
                stateDelayTime = kIdleLinger;
            } else {
                stateDelayTime -= t;
                if (stateDelayTime <= 0.0f) state = FIGHTER_STATE::TRACKING;
            }
            break;
        case FIGHTER_STATE::FALLDOWN:
            FallAwayStep(t, -4);
            if (sphereCollider) sphereCollider->SetEnabled(false);
            fallDownTime += t;
            if (fallDownTime > 2.0f) SetPoolActive(false);
            break;
    }
    // Testing the state the step began with keeps a falling fighter from homing even if Release
    // has meanwhile set state back to TRACKING.
    if (atStart != FIGHTER_STATE::FALLDOWN) TrackPlayer();
    MoveStep(t);
    fireDelay -= t;
}

void EnemyFighter::FireMissile() {
    // fireDelay runs down in every state and may go below zero, so a fighter arriving after a long
    // chase can fire in its first IDLEMOVE step.
    if (fireDelay > 0.0f || enemyStatus.missileCount < 1) return;
    enemyStatus.missileData.trackingStatus.limitDegree = 50.0f;
    if (PlayField* field = PlayField::Current())
        field->FireMissile(enemyStatus.missileData, dirVector, transform().position().XY());
    fireDelay = enemyStatus.maxFireDelay;
    enemyStatus.missileCount -= 1;
}

void EnemyFighter::FighterFallDown() {
    SetTrailActive(airTrailEffect1, false);
    SetTrailActive(airTrailEffect2, false);
    state = FIGHTER_STATE::FALLDOWN;
}

void EnemyFighter::DestroyFighter() {
    ObjectPool& explosions = ObjectManager::Instance().GetPoolValue("ExplosionPool");
    engine::GameObject* explosion = explosions.PopObject();
    explosion->transform().SetPosition(transform().position());
    // Pushed right away with a delay, the explosion needs no further tracking and outlasts this
    // fighter's own return.
    explosions.PushObject(explosion, kExplosionSeconds);
    SetPoolActive(false);
}

void EnemyFighter::Release() {
    stateDelayTime = 0.0f;
    fireDelay = 0.0f;
    sectionRatio = 0.35f;
    fallDownTime = 0.0f;
    timer = 0.0f;
    // The next spawn has to set these figures again: with moveSpeed at 0, TRACKING would ease the
    // fighter to a standstill.
    maxStatus = TrackingStatus(0.0f, 0.0f, 0.0f);
    state = FIGHTER_STATE::TRACKING;
    if (airTrailEffect1) airTrailEffect1->Clear();
    if (airTrailEffect2) airTrailEffect2->Clear();
    TrackingObject::Release();
}

// Contact with a missile is handled on the missile's side, in EnemyMissile::OnTriggerEnter.
void EnemyFighter::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = other.gameObject();
    if (object.CompareTag("FeverEffect")) DestroyFighter();
    if (object.CompareTag("FlareEffect")) DestroyFighter();
    if (object.CompareTag("EmpEffect")) FighterFallDown();
    if (object.CompareTag("Player")) DestroyFighter();
}

}  // namespace contrail
