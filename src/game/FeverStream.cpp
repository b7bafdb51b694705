/*
 * Works on its own clock, feverMissileDelay, and remembers each missile it fires together with the
 * hand-out number the pooled copy had then. FeverSpawnMissile is called step after step during a
 * fever; one FeverMissileDestroy closes it and empties the list for the next.
 */
#include "game/FeverStream.h"

#include <algorithm>

#include "engine/core/Color.h"
#include "engine/core/Time.h"
#include "engine/widgets/SpriteWidget.h"
#include "flight/EnemyMissile.h"
#include "game/Spawner.h"

namespace contrail {

namespace {
constexpr float kFeverMissileInterval = 0.25f;
const engine::Color kFeverSky{0.0f, 33.0f / 255.0f, 57.0f / 255.0f, 1.0f};
}  // namespace

FeverStream::FeverStream(Spawner& spawner) : spawner(spawner) { feverMissiles.reserve(64); }

void FeverStream::FeverSpawnMissile() {
    const float t = engine::Time::deltaTime();
    // The test comes before the step is added, so steps of 0.1 s after a shot give 0.1, 0.2 and
    // 0.3, and the third step later fires.
    if (feverMissileDelay >= kFeverMissileInterval) {
        MissileData fever(MissileStatus(MISSILE_KIND::Guided, 10.0f, MissileStatus::STRAIGHT_DIRECTION::NONE, "Guided_Missile"),
                          TrackingStatus(5.0f, 12.0f, 60.0f));
        if (EnemyMissile* missile = spawner.FireMissile(fever)) feverMissiles.push_back({missile, missile->handOuts});
        feverMissileDelay = 0.0f;
    }
    if (background) background->SetColor(engine::Color::Lerp(background->color(), kFeverSky, std::min(1.0f, t * 6.0f)));
    feverMissileDelay += t;
    isFeverOn = true;
}

void FeverStream::FeverMissileDestroy() {
    // A fever missile that exploded may have been handed out again since, as some other missile: that
    // one is not the fever's to explode.
    for (const FeverMissile& fever : feverMissiles)
        if (fever.missile->handOuts == fever.handOut && fever.missile->PoolActive()) fever.missile->MissileHit();
    feverMissiles.clear();
    isFeverOn = false;
}

}  // namespace contrail
