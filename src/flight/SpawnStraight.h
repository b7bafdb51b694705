#pragma once
// One launcher of a straight volley: on its first pool pass it fires its missile along its direction
// and goes back to its pool.

#include "app/BaseObject.h"
#include "engine/core/Vector.h"
#include "data/MissileData.h"

namespace contrail {

class SpawnStraight : public BaseObject {
public:
    const MissileData& GetMissileData() const { return missileData; }
    void SetMissileData(const MissileData& data) { missileData = data; }
    engine::Vector2 DirVector() const { return dirVector; }
    void SetDirVector(engine::Vector2 direction) { dirVector = direction; }

    void AwakeMe() override {}
    void Initialize() override {}
    // Fires.
    void StartMe() override { FireMissile(); }
    void UpdateMe() override {}
    void FixedUpdateMe() override {}
    void Release() override {}

    // A missile from the missile pool where the launcher is, flying along its direction.
    void FireMissile();

private:
    MissileData missileData;
    engine::Vector2 dirVector;  // the volley's shared direction
};

}  // namespace contrail
