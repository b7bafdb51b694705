/*
 * Runs a missile's flight off one clock, currentTime, measured against missileStatus.lifeTime.
 * PopFromPool sets the figures, Initialize takes a smoke trail from a second pool and zeroes the
 * clock, and StartMe picks the sprite. UpdateMe moves the smoke along and spends the fuel,
 * FixedUpdateMe homes and moves, and OnTriggerEnter turns contacts into explosions and score. The
 * smoke is a separate object, so Release hands it back on its own and it can fade after the
 * missile has gone.
 */
#include "flight/EnemyMissile.h"

#include "app/ObjectManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/SpriteWidget.h"
#include "flight/EffectSound.h"
#include "flight/PlayField.h"
#include "flight/WarningUI.h"
#include "services/VibratorManager.h"

namespace contrail {

namespace {
constexpr float kSmokeFadeSeconds = 10.0f;  // a released smoke trail fades where it is before it goes back

ObjectPool& Pool(const char* name) { return ObjectManager::Instance().GetPoolValue(name); }
}  // namespace

EnemyMissile& EnemyMissile::PopFromPool(const MissileData& data) {
    engine::GameObject* object = Pool("MissilePool").PopObject();
    auto* missile = object->GetComponent<EnemyMissile>();
    missile->SetMissileStatus(data.missileStatus);
    missile->SetTrackingStatus(data.trackingStatus);
    return *missile;
}

void EnemyMissile::AwakeMe() {
    CacheSprite();
    collider = gameObject().GetComponent<engine::BoxCollider>();
}

void EnemyMissile::Initialize() {
    engine::GameObject* smokeObject = Pool("MissileSmoke").PopObject();
    smoke = smokeObject->handle();
    particle = smokeObject->GetComponent<engine::ParticleSystem>();
    transform().SetLocalScale(engine::Vector3::One());
    RestoreSprite();
    isNoFuel = false;
    currentTime = 0.0f;
    if (collider) collider->SetEnabled(true);
}

void EnemyMissile::StartMe() {
    WarningUI::Attach(WarningUI::WARNING_STATE::MISSILE, gameObject());
    // The sprite is chosen once, so a guided missile keeps its look when MissileFallDown later
    // turns its kind to Straight.
    if (sprite) sprite->SetSpriteName(missileStatus.missileKind == MISSILE_KIND::Guided ? kGuidedSprite : kStraightSprite);
    if (particle) particle->Play();
}

void EnemyMissile::UpdateMe() {
    if (engine::GameObject* smokeObject = smoke.Get()) {
        engine::Transform& t = smokeObject->transform();
        engine::Vector3 e = t.eulerAngles();
        t.SetEulerAngles({e.x, e.y, transform().rotationZ()});
        t.SetPosition(transform().position());
    }
    MissileFallDown();
    currentTime += engine::Time::deltaTime();
}

void EnemyMissile::MissileFallDown() {
    const float dt = engine::Time::deltaTime();
    const float life = missileStatus.lifeTime;
    // With a lifeTime of 10 the smoke sputters from just after 7 s, the fall begins after 10 and
    // the object goes back after 12. A lifeTime under 3 sputters from the first frame. isNoFuel
    // lets the routine start only once per flight.
    if (currentTime > life - 3.0f && !isNoFuel) {
        StartRoutine(ParticleBlink());
        isNoFuel = true;
    }
    if (currentTime > life) {
        FallAwayStep(dt, -5);
        // This is what ends the homing, as FixedUpdateMe tests the kind. It changes the missile's
        // own status, which PopFromPool sets anew.
        missileStatus.missileKind = MISSILE_KIND::Straight;
        if (collider) collider->SetEnabled(false);
        if (particle) particle->Stop();
    }
    if (currentTime > life + 2.0f) SetPoolActive(false);
}

engine::Routine EnemyMissile::ParticleBlink() {
    // StartMe has already started the smoke, so the first pass stops it; three seconds give about
    // six toggles.
    bool emitting = false;
    while (currentTime < missileStatus.lifeTime) {
        if (particle) {
            if (emitting) particle->Play();
            else particle->Stop();
        }
        emitting = !emitting;
        co_await engine::WaitForSeconds{0.5f};
    }
}

void EnemyMissile::FixedUpdateMe() {
    if (missileStatus.missileKind == MISSILE_KIND::Guided) TrackPlayer();
    MoveStep(engine::Time::deltaTime());
}

void EnemyMissile::Release() {
    if (particle) particle->Stop();
    if (engine::GameObject* smokeObject = smoke.Get()) Pool("MissileSmoke").PushObject(smokeObject, kSmokeFadeSeconds);
    // Both references are dropped because the smoke object may serve another missile once its pool
    // delay is over.
    particle = nullptr;
    smoke = {};
    TrackingObject::Release();
}

void EnemyMissile::MissileHit() {
    ObjectPool& explosions = Pool("ExplosionPool");
    engine::GameObject* explosion = explosions.PopObject();
    explosion->transform().SetPosition(transform().position());
    auto* burst = explosion->GetComponent<engine::ParticleSystem>();
    explosions.PushObject(explosion, burst ? burst->startLifetime() : 1.0f);
    // Marks the missile as spent: OnTriggerEnter ignores contacts from this value on, until
    // Initialize sets the clock back to 0.
    currentTime = missileStatus.lifeTime;
    SetPoolActive(false);
}

void EnemyMissile::PlayExplosionSound() {
    PlayField* field = PlayField::Current();
    if (!field || !field->IsInLinePanel(0.5f, transform().localPosition())) return;
    PlayEffectAt(kExplosionSound, 0.8f, transform().position());
    VibratorManager::Instance().Vibrate(50);
}

void EnemyMissile::OnTriggerEnter(engine::Collider& other) {
    if (currentTime >= missileStatus.lifeTime) return;
    engine::GameObject& object = other.gameObject();
    PlayField* field = PlayField::Current();
    auto score = [field](int amount) {
        if (field) field->AddMissileScore(amount);
    };
    if (object.CompareTag("Missile")) {
        MissileHit();
        // Both missiles are spent here, so if the other one gets its own callback for this contact
        // it returns early, and the pair scores 10 once, not twice.
        if (auto* missile = object.GetComponent<EnemyMissile>()) missile->MissileHit();
        PlayExplosionSound();
        score(10);
    } else if (object.CompareTag("Enemy")) {
        // The fighter is returned directly, not through DestroyFighter, so the missile's explosion
        // serves for both.
        Pool("EnemyFighterPool").PushObject(&object);
        MissileHit();
        PlayExplosionSound();
        score(20);
    } else if (object.CompareTag("FeverEffect") || object.CompareTag("Player")) {
        MissileHit();
        PlayExplosionSound();
    } else if (object.CompareTag("FlareEffect")) {
        MissileHit();
        PlayExplosionSound();
        score(10);
    } else if (object.CompareTag("EmpEffect")) {
        // Only the clock jumps: MissileFallDown starts the fall once currentTime has passed
        // lifeTime, with no explosion and no score.
        currentTime = missileStatus.lifeTime;
    }
}

}  // namespace contrail
