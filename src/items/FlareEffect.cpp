/*
 * Plays a decoy's burn: StartMe shifts it back once, then UpdateMe drives the flicker and fade
 * from animationTime, while the sprite and sparks that AwakeMe looks up may be null and are
 * checked before use.
 */
#include "items/FlareEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Angle.h"
#include "engine/core/FloatMath.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/SpriteWidget.h"

namespace contrail {

namespace {
constexpr float kTwoPi = 6.2831853f;
}  // namespace

void FlareEffect::AwakeMe() {
    sprite = gameObject().GetComponentInChildren<engine::SpriteWidget>(true);
    sparks = gameObject().GetComponentInChildren<engine::ParticleSystem>(true);
}

// Undoes the scale and alpha an earlier burn left on a pooled object.
void FlareEffect::Initialize() {
    animationTime = 0.0f;
    if (sprite) sprite->SetColor(engine::Color::White());
    transform().SetLocalScale(engine::Vector3::One());
}

void FlareEffect::StartMe() {
    // Half a turn added to the heading points backwards: at z = 90 the angle is 270 degrees, so
    // the decoy moves 70 units down y. The shift adds to the current position, so a second call
    // would move it again.
    float heading = (transform().localEulerAngles().z + 180.0f) * engine::kDeg2Rad;
    engine::Vector3 p = transform().localPosition();
    float c = 0.0f, s = 0.0f;
    engine::SinCos(heading, s, c);
    transform().SetLocalPosition({p.x + c * kDropBack, p.y + s * kDropBack, p.z});
    animationTime = 0.0f;
    if (sparks) sparks->Play();
}

void FlareEffect::UpdateMe() {
    animationTime += engine::Time::deltaTime();
    // Two beats of flicker a second, never a flash: size 0.85..1.15, brightness stays high.
    float pulse = 0.5f + 0.5f * engine::Sin(animationTime * kTwoPi * 2.0f);  // the scale its collider takes
    // Stays at 1 until 2.5 s, then falls evenly: at 2.75 s it is 0.25 / 0.5 = 0.5.
    float fade = std::clamp((kBurnTime - animationTime) / 0.5f, 0.0f, 1.0f);
    float s = 0.85f + 0.3f * pulse;
    transform().SetLocalScale({s, s, 1.0f});
    if (sprite) sprite->SetColor({1.0f, 0.85f + 0.15f * pulse, 0.7f + 0.3f * pulse, fade});
}

void FlareEffect::Release() {
    if (sparks) sparks->Stop(true);
}

}  // namespace contrail
