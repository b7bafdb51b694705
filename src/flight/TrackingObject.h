#pragma once
// The homing law shared by guided missiles and enemy fighters: each physics step the flight direction
// turns toward the target by the heading error times the turn figure, the error clamped to a limit.
// Both also share their sprite's look, the step along their direction and the fall-away step.

#include "app/BaseObject.h"
#include "engine/core/Vector.h"
#include "data/TrackingStatus.h"

namespace engine {
class SpriteWidget;
}

namespace contrail {

class TrackingObject : public BaseObject {
public:
    engine::Vector2 DirVector() const { return dirVector; }
    void SetDirVector(engine::Vector2 direction) { dirVector = direction; }
    const TrackingStatus& GetTrackingStatus() const { return trackingStatus; }
    void SetTrackingStatus(const TrackingStatus& status) { trackingStatus = status; }
    engine::SpriteWidget* Sprite() const { return sprite; }

    // One homing step toward a world position; the object's world rotation follows its direction.
    void TrackingTarget(engine::Vector2 targetPos);
    // v rotated counter-clockwise by r radians.
    static engine::Vector2 Vec2Rotate(engine::Vector2 v, float radian);
    // Back to the resting figures: direction (1, 0), figures (0, 0, 0).
    void Release() override;

protected:
    // Finds the sprite (inactive children included) and keeps the template's depth.
    void CacheSprite();
    // Full colour and the template's depth again.
    void RestoreSprite();
    // One homing step toward the jet, if there is one.
    void TrackPlayer();
    // Moves along the direction by the speed figure for t seconds.
    void MoveStep(float t);
    // t seconds of falling away: the sprite fades and is drawn at fallDepth, the object shrinks and
    // the speed eases toward 1.
    void FallAwayStep(float t, int fallDepth);

    engine::Vector2 dirVector{1.0f, 0.0f};  // flight direction, unit length
    TrackingStatus trackingStatus;          // current figures
    engine::SpriteWidget* sprite = nullptr;
    int spriteDepth = 0;  // the template's depth, back after a fall drew the sprite below
};

}  // namespace contrail
