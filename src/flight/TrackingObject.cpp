/*
 * Steers, moves and fades a flying object whose state is a unit direction plus a set of tracking
 * figures. TrackingTarget turns that direction and the rotation with it, and MoveStep then carries
 * the object along it. FallAwayStep alters the sprite and the speed figure instead, which
 * RestoreSprite and Release put back.
 */
#include "flight/TrackingObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Angle.h"
#include "engine/core/FloatMath.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/SpriteWidget.h"
#include "flight/PlayField.h"
#include "flight/PlayerFighter.h"

namespace contrail {

engine::Vector2 TrackingObject::Vec2Rotate(engine::Vector2 v, float radian) {
    float c = 0.0f, s = 0.0f;
    engine::SinCos(radian, s, c);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

void TrackingObject::TrackingTarget(engine::Vector2 targetPos) {
    const float t = engine::Time::deltaTime();
    engine::Vector2 u = (targetPos - transform().position().XY()).Normalized();
    // Rounding can push the dot product of two unit vectors just past 1, where the arc cosine has
    // no value, hence the clamp.
    float theta = engine::Acos(std::clamp(engine::Vector2::Dot(dirVector, u), -1.0f, 1.0f));
    if (u.x * dirVector.y - u.y * dirVector.x > 0.0f) theta = -theta;  // the target lies clockwise
    float limit = trackingStatus.limitDegree * engine::kDeg2Rad;
    // The limit caps the error, not the turn itself: with limit 30, turnSpeed 2 and t 0.02, an
    // error of 90 degrees becomes 30 and the step turns 1.2 degrees.
    theta = std::clamp(theta, -limit, limit);
    dirVector = Vec2Rotate(dirVector, theta * trackingStatus.turnSpeed * t);
    engine::Vector3 e = transform().eulerAngles();
    transform().SetEulerAngles({e.x, e.y, dirVector.HeadingDegrees()});
}

// Must run before the first FallAwayStep, which overwrites the depth that is kept here.
void TrackingObject::CacheSprite() {
    sprite = gameObject().GetComponentInChildren<engine::SpriteWidget>(true);
    if (sprite) spriteDepth = sprite->depth();
}

void TrackingObject::RestoreSprite() {
    if (!sprite) return;
    sprite->SetColor(engine::Color::White());
    sprite->SetDepth(spriteDepth);
}

void TrackingObject::TrackPlayer() {
    PlayField* field = PlayField::Current();
    if (PlayerFighter* player = field ? field->Player() : nullptr) TrackingTarget(player->transform().position().XY());
}

void TrackingObject::MoveStep(float t) {
    engine::Vector3 p = transform().position();
    engine::Vector2 step = dirVector * (trackingStatus.moveSpeed * t * 0.2f);
    transform().SetPosition({p.x + step.x, p.y + step.y, p.z});
}

void TrackingObject::FallAwayStep(float t, int fallDepth) {
    if (sprite) {
        sprite->SetAlpha(sprite->alpha() - t * 0.3f);
        sprite->SetDepth(fallDepth);
    }
    // From full scale and alpha, one second of falling leaves scale 0.6 and alpha 0.7.
    transform().SetLocalScale(transform().localScale() - engine::Vector3::One() * (t * 0.4f));
    trackingStatus.moveSpeed = engine::Lerp(trackingStatus.moveSpeed, 1.0f, std::min(1.0f, t));
}

void TrackingObject::Release() {
    dirVector = {1.0f, 0.0f};
    trackingStatus = TrackingStatus(0.0f, 0.0f, 0.0f);
}

}  // namespace contrail
