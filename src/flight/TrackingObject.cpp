#include "flight/TrackingObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Angle.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace contrail {

engine::Vector2 TrackingObject::Vec2Rotate(engine::Vector2 v, float radian) {
    float c = std::cos(radian), s = std::sin(radian);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

void TrackingObject::TrackingTarget(engine::Vector2 targetPos) {
    const float t = engine::Time::deltaTime();
    engine::Vector2 u = (targetPos - transform().position().XY()).Normalized();
    float theta = std::acos(std::clamp(engine::Vector2::Dot(dirVector, u), -1.0f, 1.0f));
    if (u.x * dirVector.y - u.y * dirVector.x > 0.0f) theta = -theta;  // the target lies clockwise
    float limit = trackingStatus.limitDegree * 0.017453292f;
    theta = std::clamp(theta, -limit, limit);
    dirVector = Vec2Rotate(dirVector, theta * trackingStatus.turnSpeed * t);
    engine::Vector3 e = transform().eulerAngles();
    transform().SetEulerAngles({e.x, e.y, std::atan2(dirVector.y, dirVector.x) * engine::kRad2Deg});
}

void TrackingObject::Release() {
    dirVector = {1.0f, 0.0f};
    trackingStatus = TrackingStatus(0.0f, 0.0f, 0.0f);
}

}  // namespace contrail
