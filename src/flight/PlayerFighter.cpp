/*
 * Runs the player's jet: each fixed step rebuilds its current figures, advances the fever, turns
 * the jet toward the requested direction and moves it along its heading. Start hides the children
 * and wires the end of fever to an event, Initialize points the jet up, and StartGame loads a
 * fighter's figures and shows it, so they must run in that order. The state field ties the parts
 * together: fever adds a bonus, drops trail pieces and makes contacts harmless. A contact while
 * idle spends a shield or ends the play.
 */
#include "flight/PlayerFighter.h"

#include <cmath>
#include <string>

#include "app/ObjectManager.h"
#include "data/PlayerData.h"
#include "engine/core/Angle.h"
#include "engine/core/FloatMath.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/widgets/SpriteWidget.h"
#include "flight/CameraController.h"
#include "flight/EffectSound.h"
#include "flight/EnemyFighter.h"
#include "flight/EnemyMissile.h"
#include "flight/PlayField.h"
#include "services/SoundManager.h"
#include "services/VibratorManager.h"

namespace contrail {

namespace {
constexpr float kFeverPieceInterval = 0.015f;  // seconds between two fever trail pieces
constexpr float kFeverPieceLife = 1.0f;        // seconds a trail piece stays on the field
constexpr float kDeadBandDegrees = 0.05f;      // an interpolated step below this turns nothing
const std::string kEngineSound = "Fighter";
}  // namespace

// A child that is not found leaves its pointer as it was, so the other methods test both pointers
// before use.
void PlayerFighter::FindChildren() {
    if (engine::GameObject* trail = gameObject().FindChild("FeverTrail")) feverTrail = trail->GetComponent<engine::TrailRenderer>();
    if (engine::GameObject* art = gameObject().FindChild("FighterSprite")) sprite = art->GetComponent<engine::SpriteWidget>();
}

void PlayerFighter::Start() {
    FindChildren();
    if (feverTrail) feverTrail->SetEnabled(false);
    if (sprite) sprite->SetEnabled(false);
    dirVector = {0.0f, 1.0f};
    // Start runs again through Initialize; without removing the former handler, each restart would
    // add another EndFever call to the event.
    if (endFeverHandler != 0) onFeverEnd.Remove(endFeverHandler);
    endFeverHandler = onFeverEnd.Add([this] { EndFever(); });
    SetChildActive(false);
    // Ending a fever that may not be running puts the state at IDLE and clears the trail. It must
    // follow the Add above, or EndFever would not be called.
    onFeverEnd.Invoke();
}

void PlayerFighter::Initialize() {
    Start();
    gameObject().SetActive(true);
    dirVector = {0.0f, 1.0f};
    engine::Vector3 e = transform().eulerAngles();
    transform().SetEulerAngles({e.x, e.y, 90.0f});
    if (sprite) sprite->transform().SetLocalEulerAngles({});
}

// With no play field or an unknown id, the sprite name and figures stay as they were, but the
// engine sound and the children still start.
void PlayerFighter::StartGame(int playerID) {
    if (sprite) sprite->SetEnabled(true);
    PlayField* field = PlayField::Current();
    if (const PlayerData* fighter = field ? field->FindFighter(playerID) : nullptr) {
        if (sprite) sprite->SetSpriteName(fighter->spriteName);
        basicStatus = fighter->fighterStatus;
        feverStatus.fighterStatus = fighter->feverStatus;
    }
    if (SoundManager::HasInstance()) SoundManager::Instance().PlayEffectSound(kEngineSound, 0.5f, true);
    SetChildActive(true);
}

void PlayerFighter::SetChildActive(bool param) {
    for (engine::GameObject* child : gameObject().children()) child->SetActive(param);
}

// The order matters: the figures must be ready before turning and moving use them, and turning
// first lets the move follow the new heading. A fever that ends in this step still gives its bonus
// until the next one.
void PlayerFighter::FixedUpdateMe() {
    StatusSetting();
    if (state == PLAYER_STATE::FEVER) FeverUpdate();
    FighterRotation();
    FighterMove();
}

void PlayerFighter::StatusSetting() {
    // Starting from the basic figures each step keeps the bonuses from piling up. SpeedUp
    // multiplies before the fever bonus is added: a speed of 4 with a bonus of 1 gives 4 x 1.5 + 1
    // = 7.
    fighterStatus = basicStatus;
    PlayField* field = PlayField::Current();
    if (field && field->ContainsItem("SpeedUp")) fighterStatus.moveSpeed *= 1.5f;
    if (state == PLAYER_STATE::FEVER) fighterStatus = fighterStatus + feverStatus.fighterStatus;
}

// Interpolates between two headings along the shorter arc. From 350 to 10 degrees the half angles
// are 175 and 5, their dot product is negative, and flipping one pair makes the path 20 degrees
// through zero instead of 340 back.
float PlayerFighter::SlerpZ(float fromDegrees, float toDegrees, float t) {
    t = engine::Clamp01(t);
    // Unit quaternions of rotations about z, as (w, z) pairs of the half angles.
    float ha = fromDegrees * engine::kDeg2Rad * 0.5f, hb = toDegrees * engine::kDeg2Rad * 0.5f;
    float aw = 0.0f, az = 0.0f, bw = 0.0f, bz = 0.0f;
    engine::SinCos(ha, az, aw);
    engine::SinCos(hb, bz, bw);
    float dot = aw * bw + az * bz;
    if (dot < 0.0f) {  // the shorter arc
        bw = -bw, bz = -bz, dot = -dot;
    }
    float w, z;
    // Nearly equal headings (less than about 3.6 degrees apart) would divide by a sine close to
    // zero, so they are blended linearly. The result is not unit length, which Atan2 does not
    // mind.
    if (dot > 0.9995f) {
        w = aw + (bw - aw) * t, z = az + (bz - az) * t;
    } else {
        float theta = engine::Acos(dot), s = engine::Sin(theta);
        float ka = engine::Sin((1.0f - t) * theta) / s, kb = engine::Sin(t * theta) / s;
        w = ka * aw + kb * bw, z = ka * az + kb * bz;
    }
    return engine::NormalizeDegrees(2.0f * engine::Atan2(z, w) * engine::kRad2Deg);
}

void PlayerFighter::FighterRotation() {
    const float t = engine::Time::deltaTime();
    float target = dirVector.HeadingDegrees();
    engine::Vector3 euler = transform().localEulerAngles();
    float current = euler.z;
    // The interpolated step serves only for the dead band and the turning side; the turn's size
    // comes from turnSpeed. At t = 0.02 the dead band of 0.05 corresponds to about 2.5 degrees
    // between heading and target.
    float delta = SlerpZ(current, target, t) - current;
    if (std::fabs(delta) < kDeadBandDegrees) return;
    // A difference beyond 180 degrees means the angle wrapped past zero, so the sign is reversed:
    // 359.9 to 0.1 gives -359.8, which is really a small turn counterclockwise.
    float direction = delta > 180.0f ? -1.0f : (delta < -180.0f ? 1.0f : (delta > 0.0f ? 1.0f : -1.0f));
    euler.z = current + direction * fighterStatus.turnSpeed * t * 100.0f;
    transform().SetLocalEulerAngles(euler);
}

void PlayerFighter::FighterMove() {
    const float t = engine::Time::deltaTime();
    float heading = transform().rotationZ() * engine::kDeg2Rad;
    // A moveSpeed of 5 covers one world unit per second.
    float distance = fighterStatus.moveSpeed * 0.2f * t;
    engine::Vector3 p = transform().position();
    float c = 0.0f, s = 0.0f;
    engine::SinCos(heading, s, c);
    transform().SetPosition({p.x + c * distance, p.y + s * distance, p.z});
}

void PlayerFighter::StartFever() {
    engine::Log::Debug("Fever started");
    if (feverTrail) feverTrail->SetEnabled(true);
    state = PLAYER_STATE::FEVER;
    // Starting again during a fever refills the timer to the full length; the time left is not
    // added.
    feverStatus.feverTimer = feverStatus.feverDelay;
    CreateSonicBoom();
}

void PlayerFighter::FeverUpdate() {
    const float t = engine::Time::deltaTime();
    onFeverEvent.Invoke();
    // Tested before the countdown below, so the fever ends in the step after its time runs out.
    // The rest of this step still runs and may drop one last piece.
    if (feverStatus.feverTimer <= 0.0f) onFeverEnd.Invoke();
    if (feverStatus.feverEffectTime <= 0.0f && ObjectManager::HasInstance()) {
        ObjectPool& pool = ObjectManager::Instance().GetPoolValue("FeverEffect");
        engine::GameObject* piece = pool.PopObject();
        piece->transform().SetPosition(transform().position());
        pool.PushObject(piece, kFeverPieceLife);
        // At most one piece drops per step, so steps longer than the interval space the pieces by
        // the step instead.
        feverStatus.feverEffectTime = kFeverPieceInterval;
    }
    feverStatus.feverTimer -= t;
    feverStatus.feverEffectTime -= t;
}

void PlayerFighter::EndFever() {
    if (feverTrail) {
        feverTrail->Clear();
        feverTrail->SetEnabled(false);
    }
    state = PLAYER_STATE::IDLE;
}

void PlayerFighter::CreateSonicBoom() {
    PlayField* field = PlayField::Current();
    engine::GameObject* root = field ? field->MainRootObject() : nullptr;
    engine::GameObject* boom = nullptr;
    if (ObjectManager::HasInstance() && ObjectManager::Instance().HasPool(kSonicBoomPool)) {
        ObjectPool& pool = ObjectManager::Instance().GetPoolValue(kSonicBoomPool);
        boom = pool.PopObject();
        pool.PushObject(boom, kSonicBoomSeconds);
    } else {  // a field without the game's pools makes its own
        boom = engine::Instantiate(kSonicBoomTemplate, root);
        engine::Destroy(boom, kSonicBoomSeconds);
    }
    boom->transform().SetPosition(transform().position());
    // The jet's heading is 90 when it points up, so taking off 90 leaves the boom unrotated for an
    // upward flight.
    boom->transform().SetEulerAngles({0.0f, 0.0f, transform().rotationZ() - 90.0f});
    if (engine::Camera* camera = field ? field->MainCamera() : nullptr)
        if (auto* controller = camera->gameObject().GetComponent<CameraController>()) controller->CameraShake(0.8f, 0.015f, 0.03f);
    VibratorManager::Instance().Vibrate(500);
}

void PlayerFighter::OnTriggerEnter(engine::Collider& other) {
    // During fever, contacts are ignored here, so neither the shield nor the play is lost.
    if (state != PLAYER_STATE::IDLE) return;
    engine::GameObject& object = other.gameObject();
    if (object.CompareTag("Missile")) {
        HitPlayer(&object);
        if (auto* missile = object.GetComponent<EnemyMissile>()) missile->MissileHit();
    } else if (object.CompareTag("Enemy")) {
        HitPlayer(&object);
        if (auto* enemy = object.GetComponent<EnemyFighter>()) enemy->DestroyFighter();
    }
}

void PlayerFighter::HitPlayer(engine::GameObject* /*other*/) {
    PlayField* field = PlayField::Current();
    // Taken before the shield or the play is dealt with, so the sound stays where the hit
    // happened.
    engine::Vector3 position = transform().position();
    if (field && field->ContainsItem("Shield")) {
        field->ReleaseItem("Shield");
    } else {
        if (field) field->EndPlay();
        PlayerDie();
    }
    PlayEffectAt(kExplosionSound, 0.8f, position);
    VibratorManager::Instance().Vibrate(50);
}

void PlayerFighter::PlayerDie() {
    gameObject().SetActive(false);
    // The engine sound was started as a loop in StartGame and would otherwise play on after the
    // jet is gone.
    if (SoundManager::HasInstance()) SoundManager::Instance().StopEffectSound(kEngineSound);
}

// Gives the heading of a unit vector in degrees from 0 up to 360, counterclockwise from the right.
// Below the horizontal it measures the opposite vector and adds 180: (0, -1) gives 90 + 180 = 270.
// The clamp keeps rounding just past 1 out of Acos.
float PlayerFighter::GetSetaDegree(engine::Vector2 direction) {
    auto degrees = [](float cosine) { return engine::Acos(engine::Clamp(cosine, -1.0f, 1.0f)) * engine::kRad2Deg; };
    if (direction.y >= 0.0f) return degrees(engine::Vector2::Dot(direction, {1.0f, 0.0f}));
    float result = degrees(engine::Vector2::Dot({-direction.x, std::fabs(direction.y)}, {1.0f, 0.0f})) + 180.0f;
    return result >= 360.0f ? result - 360.0f : result;
}

}  // namespace contrail
