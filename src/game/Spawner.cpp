/*
 * Takes missiles, launchers, fighters and field items from their pools and sets their position,
 * heading and data. Apart from the missile fired from a given point, everything is placed relative
 * to the play camera, so the spawn frame travels with the view. The frame's size has to be set
 * before edge spawns, since a zero range puts them on the camera itself. The item lists hold plain
 * pointers and do not own the objects.
 */
#include "game/Spawner.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "app/ObjectManager.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "flight/EnemyFighter.h"
#include "flight/EnemyMissile.h"
#include "flight/PlayField.h"
#include "flight/PlayerFighter.h"
#include "flight/SpawnStraight.h"
#include "items/FieldItem.h"

namespace contrail {

namespace {
// Replaces the z angle only; the object keeps its x and y angles.
void SetHeading(engine::GameObject& object, float degrees) {
    engine::Vector3 e = object.transform().eulerAngles();
    object.transform().SetEulerAngles({e.x, e.y, degrees});
}

// A draw from [-a, a] pushed b further from zero, so the result is never within b of it.
float OffsetAway(float a, float b) {
    // With a = 1 and b = 2, a draw of 0.4 becomes 2.4 and -0.4 becomes -2.4. Zero counts as
    // positive, so the gap holds there too.
    float r = engine::Random::Range(-a, a);
    return r >= 0.0f ? r + b : r - b;
}
}  // namespace

Spawner::Spawner(const PlayField& field) : field(field) {
    // Eight is only initial room, not a limit; the lists grow past it.
    currentItemList.reserve(8);
    feverItemList.reserve(8);
    coinItemList.reserve(8);
}

EnemyMissile* Spawner::FireMissile(const MissileData& missileData) {
    // Refused before the pool is touched, so nothing has to be given back; callers must expect the
    // null.
    if (missileData.missileStatus.missileKind == MISSILE_KIND::Straight) return nullptr;
    EnemyMissile& missile = EnemyMissile::PopFromPool(missileData);
    float side = engine::Random::Range(0, 2) == 1 ? 1.0f : -1.0f;
    float x = engine::Random::Range(-spawnSpaceRange.x, spawnSpaceRange.x);
    engine::Vector3 camera = field.MainCamera()->transform().position();
    missile.transform().SetPosition(camera + engine::Vector3{x, side * spawnSpaceRange.y, 0.0f});
    float r = engine::Random::Range(-0.3f, 0.31f);
    // The missile crosses column r, close to the camera's centre, after one unit of vertical
    // travel. With x = 2, side = 1 and r = 0 the direction is (-2, -1), about (-0.89, -0.45) once
    // normalized.
    engine::Vector2 direction{r - x, -side};
    missile.SetDirVector(direction.Normalized());
    SetHeading(missile.gameObject(), direction.HeadingDegrees());
    return &missile;
}

void Spawner::FireMissile(const MissileData& status, engine::Vector2 dirVector, engine::Vector2 pos) {
    // Unlike the overload above, this one accepts a straight kind too, and pos is a world
    // position, not an offset from the camera.
    EnemyMissile& missile = EnemyMissile::PopFromPool(status);
    missile.SetDirVector(dirVector);
    engine::Vector2 at = pos + dirVector * 0.08f;
    missile.transform().SetPosition({at.x, at.y, 0.0f});
    SetHeading(missile.gameObject(), dirVector.HeadingDegrees());
}

engine::Vector2 Spawner::GetVectorToDir(STRAIGHT_DIRECTION direction) {
    // NONE is swapped for a drawn corner first; another value outside the four cases leaves the
    // switch and reaches the throw.
    if (direction == STRAIGHT_DIRECTION::NONE) direction = static_cast<STRAIGHT_DIRECTION>(engine::Random::Range(1, 5));
    switch (direction) {
        case STRAIGHT_DIRECTION::LEFT_TOP: return {-1.0f, 1.0f};
        case STRAIGHT_DIRECTION::RIGHT_TOP: return {1.0f, 1.0f};
        case STRAIGHT_DIRECTION::LEFT_BOTTOM: return {-1.0f, -1.0f};
        case STRAIGHT_DIRECTION::RIGHT_BOTTOM: return {1.0f, -1.0f};
        default: break;
    }
    throw std::invalid_argument("no corner for straight direction " + std::to_string(static_cast<int>(direction)));
}

void Spawner::FireStraightMissile(STRAIGHT_DIRECTION directionState, const std::vector<MissileData>& missileDataList) {
    // Resolved once before the loop, so a randomly drawn corner is shared by the whole row, and a
    // bad direction throws before a launcher leaves the pool.
    engine::Vector2 corner = GetVectorToDir(directionState);
    ObjectPool& pool = ObjectManager::Instance().GetPoolValue("SpawnStraight");
    engine::Vector3 camera = field.MainCamera()->transform().position();
    engine::Vector2 aim;
    for (std::size_t i = 0; i < missileDataList.size(); ++i) {
        auto* launcher = pool.PopObject()->GetComponent<SpawnStraight>();
        launcher->SetMissileData(missileDataList[i]);
        // Each launcher stands 0.2 further in from the corner: with a half-width of 3 the offsets
        // are 3, 2.8, 2.6 and so on, mirrored by the corner's sign.
        float along = spawnSpaceRange.x - 0.2f * static_cast<float>(i);
        launcher->transform().SetPosition(camera + engine::Vector3{corner.x * along, corner.y * spawnSpaceRange.y, 0.0f});
        // Taken from the first launcher only, and after it has been positioned, because the line
        // starts at its place. Reusing it keeps the row flying parallel instead of converging on
        // the jet.
        if (i == 0) aim = (field.Player()->transform().position().XY() - launcher->transform().position().XY()).Normalized();
        launcher->SetDirVector(aim);
        // Launchers are turned 90 degrees less than a missile flying the same way, while the
        // direction vector itself is unchanged.
        SetHeading(launcher->gameObject(), aim.HeadingDegrees() - 90.0f);
    }
}

void Spawner::SpawnEnemy(const EnemyData& enemyData) {
    auto* fighter = ObjectManager::Instance().GetPoolValue("EnemyFighterPool").PopObject()->GetComponent<EnemyFighter>();
    // A descending jet gets its enemy at the top edge; a climbing or level one, with y at zero,
    // gets it at the bottom.
    float y = field.Player()->DirVector().y < 0.0f ? spawnSpaceRange.y : -spawnSpaceRange.y;
    float x = engine::Random::Range(-spawnSpaceRange.x, spawnSpaceRange.x);
    fighter->transform().SetPosition(field.MainCamera()->transform().position() + engine::Vector3{x, y, 0.0f});
    fighter->SetTrackingStatus(enemyData.trackingStatus);
    fighter->SetMaxStatus(enemyData.trackingStatus);
    fighter->SetEnemyStatus(enemyData.enemyStatus);
}

engine::GameObject* Spawner::PlaceFieldItem(int kind, float a, float b, const Callback* action) {
    engine::GameObject* object = ObjectManager::Instance().GetPoolValue("FieldItem").PopObject();
    auto* item = object->GetComponent<FieldItem>();
    // The cast is unchecked, so the caller must pass a number that is a valid item state.
    item->SetItemState(static_cast<FieldItem::ITEM_STATE>(kind));
    float x = OffsetAway(a, b);
    float y = OffsetAway(a, b);
    object->transform().SetPosition(field.MainCamera()->transform().position() + engine::Vector3{x, y, 0.0f});
    // An empty std::function is skipped as well as a null pointer, since calling one throws
    // std::bad_function_call.
    if (action && *action) item->destroyAction.Add(*action);
    return object;
}

void Spawner::CreateRandomItem(const Callback& action, int maxItemCount) {
    // The floor of 1 keeps the bounds in order when maxItemCount is zero or negative.
    int kind = engine::Random::Range(0, std::max(1, maxItemCount));
    currentItemList.push_back(PlaceFieldItem(kind, 1.0f, 2.0f, &action));
}

void Spawner::CreateCoinItem(const Callback& action) {
    coinItemList.push_back(PlaceFieldItem(static_cast<int>(FieldItem::ITEM_STATE::Coin), 0.5f, 1.0f, &action));
}

void Spawner::CreateFeverItem() {
    feverItemList.push_back(PlaceFieldItem(static_cast<int>(FieldItem::ITEM_STATE::FeverItem), 0.5f, 1.0f, nullptr));
}

// The caller gives no kind, so all three lists are searched by address. An item that is not listed
// changes nothing, and the object itself is neither hidden nor returned to its pool here.
void Spawner::RemoveFieldItem(const engine::GameObject& item) {
    for (std::vector<engine::GameObject*>* list : {&currentItemList, &feverItemList, &coinItemList})
        std::erase(*list, &item);
}

}  // namespace contrail
