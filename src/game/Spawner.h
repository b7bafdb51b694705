#pragma once
// Puts things on the play field, always on a frame around the play camera: guided missiles entering
// from the top or bottom edge, rows of straight-missile launchers at the corners, enemy fighters
// behind the jet's vertical heading, and the three kinds of field items, which it also keeps listed
// by kind while they are on the field.

#include <functional>
#include <vector>

#include "engine/core/Vector.h"
#include "data/EnemyData.h"
#include "data/MissileData.h"

namespace engine {
class GameObject;
}

namespace contrail {

class EnemyMissile;
class PlayField;

class Spawner {
public:
    using STRAIGHT_DIRECTION = MissileStatus::STRAIGHT_DIRECTION;
    using Callback = std::function<void()>;

    // Places around `field`'s camera and aims at its jet.
    explicit Spawner(const PlayField& field);

    // Half-width and half-height of the spawn frame, world units.
    engine::Vector2 SpawnSpaceRange() const { return spawnSpaceRange; }
    void SetSpawnSpaceRange(engine::Vector2 range) { spawnSpaceRange = range; }

    // A guided missile from the top or bottom edge heading back across the view; null for a straight one.
    EnemyMissile* FireMissile(const MissileData& missileData);
    // A missile 0.08 ahead of pos along dirVector (a unit vector), flying that way.
    void FireMissile(const MissileData& status, engine::Vector2 dirVector, engine::Vector2 pos);
    // A row of corner launchers, one per record, all aimed along the line from the first to the jet.
    void FireStraightMissile(STRAIGHT_DIRECTION directionState, const std::vector<MissileData>& missileDataList);
    // The corner's signs (NONE: a random corner); throws std::invalid_argument for another value.
    static engine::Vector2 GetVectorToDir(STRAIGHT_DIRECTION direction);
    // An enemy fighter entering behind the jet's vertical heading.
    void SpawnEnemy(const EnemyData& enemyData);

    // A shield or a speed-up 2 to 3 units from the camera on each axis; `action` runs on its pick-up.
    void CreateRandomItem(const Callback& action, int maxItemCount);
    // A coin 1 to 1.5 units from the camera on each axis; `action` runs on its pick-up.
    void CreateCoinItem(const Callback& action);
    // A fever star 1 to 1.5 units from the camera on each axis.
    void CreateFeverItem();
    // Forgets a field item that was picked up, whichever list holds it.
    void RemoveFieldItem(const engine::GameObject& item);

    std::vector<engine::GameObject*>& CurrentItemList() { return currentItemList; }
    std::vector<engine::GameObject*>& FeverItemList() { return feverItemList; }
    std::vector<engine::GameObject*>& CoinItemList() { return coinItemList; }

private:
    // A field item of that kind (FieldItem::ITEM_STATE) at an offset of a + b away from the camera.
    engine::GameObject* PlaceFieldItem(int kind, float a, float b, const Callback* action);

    const PlayField& field;
    engine::Vector2 spawnSpaceRange;                   // zero until the scene starts
    std::vector<engine::GameObject*> currentItemList;  // shield and speed-up items on the field
    std::vector<engine::GameObject*> feverItemList;    // fever stars on the field
    std::vector<engine::GameObject*> coinItemList;     // coins on the field
};

}  // namespace contrail
