// The in-game manager's spawning: guided missiles, straight volleys, enemy fighters and the fever
// missile stream, all placed on a frame around the play camera.
#include <cmath>
#include <stdexcept>

#include "app/ObjectManager.h"
#include "engine/core/Angle.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/SpriteWidget.h"
#include "flight/EnemyFighter.h"
#include "flight/EnemyMissile.h"
#include "flight/PlayerFighter.h"
#include "flight/SpawnStraight.h"
#include "game/InGameManager.h"

namespace contrail {

namespace {
constexpr float kFeverMissileInterval = 0.25f;
// Channels 0, 33 and 57 of 255, scaled to the 0 to 1 range.
const engine::Color kFeverSky{0.0f, 33.0f / 255.0f, 57.0f / 255.0f, 1.0f};


// Replaces only the z angle, keeping whatever x and y rotation the object already has.
void SetHeading(engine::GameObject& object, float degrees) {
    engine::Vector3 e = object.transform().eulerAngles();
    object.transform().SetEulerAngles({e.x, e.y, degrees});
}
}  // namespace

// Places a missile at a random x on the top or bottom edge of the spawn frame and turns it back
// towards the middle. The straight kind is refused before the pool is touched, so callers must be
// ready for null.
EnemyMissile* InGameManager::FireMissile(const MissileData& missileData) {
    if (missileData.missileStatus.missileKind == MISSILE_KIND::Straight) return nullptr;
    EnemyMissile& missile = EnemyMissile::PopFromPool(missileData);
    float side = engine::Random::Range(0, 2) == 1 ? 1.0f : -1.0f;
    float x = engine::Random::Range(-spawnSpaceRange.x, spawnSpaceRange.x);
    engine::Vector3 camera = mainCamera->transform().position();
    missile.transform().SetPosition(camera + engine::Vector3{x, side * spawnSpaceRange.y, 0.0f});
    float r = engine::Random::Range(-0.3f, 0.31f);
    // Negating x points back to the camera's centre line and r spreads the aim a little. From the
    // top edge with x = 2 and r = 0.1 this is (-1.9, -1). The vertical part is 1 whatever the
    // frame's height.
    engine::Vector2 direction{r - x, -side};
    missile.SetDirVector(direction.Normalized());
    SetHeading(missile.gameObject(), direction.HeadingDegrees());
    return &missile;
}

// Launches from a given point instead of the frame, starting 0.08 of dirVector ahead of it: pos
// (1, 2) with direction (0, 1) starts at (1, 2.08). The vector is used as given, so its length
// scales that offset.
void InGameManager::FireMissile(const MissileData& status, engine::Vector2 dirVector, engine::Vector2 pos) {
    EnemyMissile& missile = EnemyMissile::PopFromPool(status);
    missile.SetDirVector(dirVector);
    engine::Vector2 at = pos + dirVector * 0.08f;
    missile.transform().SetPosition({at.x, at.y, 0.0f});
    SetHeading(missile.gameObject(), dirVector.HeadingDegrees());
}

// Returns signs, not a unit vector: callers multiply each part by the frame's half extents to
// reach a corner. NONE is swapped for a random draw before the switch, so the throw is reached
// only by a value that is none of the four corners.
engine::Vector2 InGameManager::GetVectorToDir(STRAIGHT_DIRECTION direction) {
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

void InGameManager::FireStraightMissile(STRAIGHT_DIRECTION directionState, const std::vector<MissileData>& missileDataList) {
    // Resolved once, before the loop, so a random corner is shared by the whole row.
    engine::Vector2 corner = GetVectorToDir(directionState);
    ObjectPool& pool = ObjectManager::Instance().GetPoolValue("SpawnStraight");
    engine::Vector3 camera = mainCamera->transform().position();
    engine::Vector2 aim;
    for (std::size_t i = 0; i < missileDataList.size(); ++i) {
        auto* launcher = pool.PopObject()->GetComponent<SpawnStraight>();
        launcher->SetMissileData(missileDataList[i]);
        // Each launcher sits 0.2 nearer the middle than the one before: with a half width of 3 at
        // a left corner, the x offsets are -3, -2.8 and -2.6.
        float along = spawnSpaceRange.x - 0.2f * static_cast<float>(i);
        launcher->transform().SetPosition(camera + engine::Vector3{corner.x * along, corner.y * spawnSpaceRange.y, 0.0f});
        // Only the first launcher aims at the player, and the rest reuse its direction so the row
        // flies parallel. It has to follow SetPosition, since it reads the launcher's position.
        if (i == 0) aim = (player->transform().position().XY() - launcher->transform().position().XY()).Normalized();
        launcher->SetDirVector(aim);
        SetHeading(launcher->gameObject(), aim.HeadingDegrees() - 90.0f);
    }
}

void InGameManager::SpawnEnemy(const EnemyData& enemyData) {
    auto* fighter = ObjectManager::Instance().GetPoolValue("EnemyFighterPool").PopObject()->GetComponent<EnemyFighter>();
    // The fighter appears behind the player's vertical movement: above when the player flies down,
    // otherwise below, which includes level flight.
    float y = player->DirVector().y < 0.0f ? spawnSpaceRange.y : -spawnSpaceRange.y;
    float x = engine::Random::Range(-spawnSpaceRange.x, spawnSpaceRange.x);
    fighter->transform().SetPosition(mainCamera->transform().position() + engine::Vector3{x, y, 0.0f});
    fighter->SetTrackingStatus(enemyData.trackingStatus);
    fighter->SetMaxStatus(enemyData.trackingStatus);
    fighter->SetEnemyStatus(enemyData.enemyStatus);
}

// Runs one step of the fever: perhaps fires, moves the sky colour and adds the frame time. The
// time is added after the test, so from zero with 0.1 s frames the fourth call fires, at 0.3. The
// reset drops the excess, so at most one missile leaves per call.
void InGameManager::FeverSpawnMissile() {
    const float t = engine::Time::deltaTime();
    if (feverMissileDelay >= kFeverMissileInterval) {
        MissileData fever(MissileStatus(MISSILE_KIND::Guided, 10.0f, STRAIGHT_DIRECTION::NONE, "Guided_Missile"),
                          TrackingStatus(5.0f, 12.0f, 60.0f));
        // The handOuts value taken now identifies this particular use of the pooled missile, and
        // FeverMissileDestroy compares it later.
        if (EnemyMissile* missile = FireMissile(fever)) feverMissiles.push_back({missile, missile->handOuts});
        feverMissileDelay = 0.0f;
    }
    // Covers a share of the remaining distance each frame, about a tenth at 60 frames a second, so
    // the change slows as it nears the target. The cap matters for frames longer than a sixth of a
    // second.
    if (background) background->SetColor(engine::Color::Lerp(background->color(), kFeverSky, std::min(1.0f, t * 6.0f)));
    feverMissileDelay += t;
    isFeverOn = true;
}

void InGameManager::FeverMissileDestroy() {
    // A fever missile that exploded may have been handed out again since, as some other missile: that
    // one is not the fever's to explode.
    for (const FeverMissile& fever : feverMissiles)
        if (fever.missile->handOuts == fever.handOut && fever.missile->PoolActive()) fever.missile->MissileHit();
    // Dropping the records means a second call has no missile left to explode.
    feverMissiles.clear();
    isFeverOn = false;
}

}  // namespace contrail
