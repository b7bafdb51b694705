#include "flight/EnemyMissile.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/ObjectManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/SpriteWidget.h"
#include "flight/PlayField.h"
#include "flight/PlayerFighter.h"
#include "flight/WarningUI.h"
#include "services/SoundManager.h"
#include "services/VibratorManager.h"

namespace contrail {

namespace {
constexpr float kSmokeFadeSeconds = 10.0f;  // a released smoke trail fades where it is before it goes back
const std::string kExplosionSound = "Explosion_Missile";  // made once: a longer key would allocate per call

ObjectPool& Pool(const char* name) { return ObjectManager::Instance().GetPoolValue(name); }
}  // namespace

void EnemyMissile::AwakeMe() {
    sprite = gameObject().GetComponentInChildren<engine::SpriteWidget>(true);
    collider = gameObject().GetComponent<engine::BoxCollider>();
    if (sprite) spriteDepth = sprite->depth();
}

void EnemyMissile::Initialize() {
    engine::GameObject* smokeObject = Pool("MissileSmoke").PopObject();
    smoke = smokeObject->handle();
    particle = smokeObject->GetComponent<engine::ParticleSystem>();
    transform().SetLocalScale(engine::Vector3::One());
    if (sprite) {
        sprite->SetColor(engine::Color::White());
        sprite->SetDepth(spriteDepth);
    }
    isNoFuel = false;
    currentTime = 0.0f;
    if (collider) collider->SetEnabled(true);
}

void EnemyMissile::StartMe() {
    WarningUI::Attach(WarningUI::WARNING_STATE::MISSILE, gameObject());
    if (sprite) sprite->SetSpriteName(missileStatus.missileKind == MISSILE_KIND::Guided ? "missile_C" : "missile_D");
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
    if (currentTime > life - 3.0f && !isNoFuel) {
        StartRoutine(ParticleBlink());
        isNoFuel = true;
    }
    if (currentTime > life) {
        if (sprite) {
            sprite->SetAlpha(sprite->alpha() - dt * 0.3f);
            sprite->SetDepth(-5);
        }
        transform().SetLocalScale(transform().localScale() - engine::Vector3::One() * (dt * 0.4f));
        trackingStatus.moveSpeed = engine::Lerp(trackingStatus.moveSpeed, 1.0f, std::min(1.0f, dt));
        missileStatus.missileKind = MISSILE_KIND::Straight;
        if (collider) collider->SetEnabled(false);
        if (particle) particle->Stop();
    }
    if (currentTime > life + 2.0f) SetPoolActive(false);
}

engine::Routine EnemyMissile::ParticleBlink() {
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
    if (missileStatus.missileKind == MISSILE_KIND::Guided) {
        PlayField* field = PlayField::Current();
        if (PlayerFighter* player = field ? field->Player() : nullptr) TrackingTarget(player->transform().position().XY());
    }
    MissileMove();
}

void EnemyMissile::MissileMove() {
    const float t = engine::Time::deltaTime();
    engine::Vector3 p = transform().position();
    engine::Vector2 step = dirVector * (trackingStatus.moveSpeed * t * 0.2f);
    transform().SetPosition({p.x + step.x, p.y + step.y, p.z});
}

void EnemyMissile::Release() {
    if (particle) particle->Stop();
    if (engine::GameObject* smokeObject = smoke.Get()) Pool("MissileSmoke").PushObject(smokeObject, kSmokeFadeSeconds);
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
    currentTime = missileStatus.lifeTime;
    SetPoolActive(false);
}

void EnemyMissile::PlayExplosionSound() {
    PlayField* field = PlayField::Current();
    if (!field || !field->IsInLinePanel(0.5f, transform().localPosition())) return;
    if (SoundManager::HasInstance())
        if (engine::AudioSource* source = SoundManager::Instance().PlayEffectSound(kExplosionSound, 0.8f, false))
            source->transform().SetPosition(transform().position());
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
        if (auto* missile = object.GetComponent<EnemyMissile>()) missile->MissileHit();
        PlayExplosionSound();
        score(10);
    } else if (object.CompareTag("Enemy")) {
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
        currentTime = missileStatus.lifeTime;
    }
}

}  // namespace contrail
