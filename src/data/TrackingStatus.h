#pragma once
// Flight figures of a homing object (guided missile or enemy fighter).

namespace contrail {

struct TrackingStatus {
    float turnSpeed = 0.0f;    // homing gain per second: the heading error is closed at this rate
    float moveSpeed = 0.0f;    // speed figure; the object moves 0.2 × moveSpeed world units per second
    float limitDegree = 0.0f;  // largest heading error, in degrees, the homing law acts on

    TrackingStatus() = default;
    TrackingStatus(float turnSpeed, float moveSpeed, float limitDegree)
        : turnSpeed(turnSpeed), moveSpeed(moveSpeed), limitDegree(limitDegree) {}
    bool operator==(const TrackingStatus&) const = default;
};

}  // namespace contrail
