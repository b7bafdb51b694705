#pragma once
// The homing law shared by guided missiles and enemy fighters: each physics step the flight direction
// turns toward the target by the heading error times the turn figure, the error clamped to a limit.

#include "app/BaseObject.h"
#include "engine/core/Vector.h"
#include "flight/TrackingStatus.h"

namespace contrail {

class TrackingObject : public BaseObject {
public:
    engine::Vector2 DirVector() const { return dirVector; }
    void SetDirVector(engine::Vector2 direction) { dirVector = direction; }
    const TrackingStatus& GetTrackingStatus() const { return trackingStatus; }
    void SetTrackingStatus(const TrackingStatus& status) { trackingStatus = status; }

    // One homing step toward a world position; the object's world rotation follows its direction.
    void TrackingTarget(engine::Vector2 targetPos);
    // v rotated counter-clockwise by r radians.
    static engine::Vector2 Vec2Rotate(engine::Vector2 v, float radian);
    // Back to the resting figures: direction (1, 0), figures (0, 0, 0).
    void Release() override;

protected:
    engine::Vector2 dirVector{1.0f, 0.0f};  // flight direction, unit length
    TrackingStatus trackingStatus;          // current figures
};

}  // namespace contrail
