#pragma once
// Flight figures of a fighter: the jet moves 0.2 × moveSpeed world units per second and turns
// 100 × turnSpeed degrees per second. The fever figures of the catalog are a bonus added to these.

namespace contrail {

struct FighterStatus {
    float moveSpeed = 0.0f;
    float turnSpeed = 0.0f;

    FighterStatus() = default;
    FighterStatus(float moveSpeed, float turnSpeed) : moveSpeed(moveSpeed), turnSpeed(turnSpeed) {}

    // Field by field.
    FighterStatus operator+(const FighterStatus& other) const {
        return {moveSpeed + other.moveSpeed, turnSpeed + other.turnSpeed};
    }
    bool operator==(const FighterStatus&) const = default;
};

}  // namespace contrail
