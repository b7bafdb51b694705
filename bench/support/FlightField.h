#pragma once
// The flight benchmark's play field, shared by bench_flight and the window benchmark's field_window:
// the real in-game scene in a play whose jet cannot be hit, kept full of 500 guided missiles homing on
// it and 20 enemy fighters. Newcomers are spread over a ring around the jet, heading roughly toward it,
// as a running play has them (the spawn frame alone would stack hundreds on two lines); at most kTopUp
// join a frame, and their lifetimes vary so they expire in turn.

#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#include "app/BaseObjectPool.h"
#include "app/ObjectManager.h"
#include "engine/core/Angle.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Engine.h"
#include "flight/EnemyFighter.h"
#include "flight/EnemyMissile.h"
#include "flight/PlayerFighter.h"
#include "game/GameNormalMode.h"
#include "game/InGameManager.h"
#include "support/ReturningPlayer.h"

namespace contrail::bench {

class FlightField {
public:
    static constexpr std::size_t kMissiles = 500;
    static constexpr std::size_t kFighters = 20;
    static constexpr int kTopUp = 12;  // missiles (and fighters) that may join in one frame

    // Loads the scenes as a returning player, starts a play whose jet cannot be hit, and fills the field.
    void Start(engine::Engine& engine) {
        AcceptTerms();
        engine.scenes().ReadBuildList();
        engine.scenes().LoadScene(0);
        for (int i = 0; i < 4; ++i) engine.RunFrame(1.0 / 60.0);  // the loading scene hands over to the in-game scene
        EndSplash();
        InGameManager& game = InGameManager::Instance();
        game.ChangeGameMode(std::make_shared<GameNormalMode>());
        game.Player()->gameObject().GetComponent<engine::SphereCollider>()->SetEnabled(false);
        TopUp(true);
    }

    // Brings the field back to its numbers: everything at once at the start, at most kTopUp later.
    void TopUp(bool start) {
        InGameManager& game = InGameManager::Instance();
        engine::Vector2 jet = game.Player()->transform().position().XY();
        for (int n = 0; Missiles().size() < kMissiles && (start || n < kTopUp); ++n) {
            guided_.missileStatus.lifeTime = engine::Random::Range(6.0f, 14.0f);
            Scatter(*game.FireMissile(guided_), jet, start ? 2.0f : 8.0f, 14.0f, 60.0f);
        }
        for (int n = 0; Fighters().size() < kFighters && (start || n < kTopUp); ++n) {
            game.SpawnEnemy(fighter_);
            Scatter(*Fighters().back(), jet, 1.0f, 3.0f, 20.0f);
        }
    }

    static const std::vector<EnemyMissile*>& Missiles() {
        return ObjectManager::Instance().GetPool<BaseObjectPool<EnemyMissile>>("MissilePool").activeObjects();
    }
    static const std::vector<EnemyFighter*>& Fighters() {
        return ObjectManager::Instance().GetPool<BaseObjectPool<EnemyFighter>>("EnemyFighterPool").activeObjects();
    }

private:
    using STRAIGHT_DIRECTION = MissileStatus::STRAIGHT_DIRECTION;

    static void Scatter(TrackingObject& object, engine::Vector2 jet, float near, float far, float spreadDegrees) {
        float angle = engine::Random::Range(0.0f, 360.0f) * engine::kDeg2Rad;
        engine::Vector2 offset = engine::Vector2{std::cos(angle), std::sin(angle)} * engine::Random::Range(near, far);
        engine::Vector2 at = jet + offset;
        object.transform().SetPosition({at.x, at.y, 0.0f});
        float heading = std::atan2(-offset.y, -offset.x) + engine::Random::Range(-spreadDegrees, spreadDegrees) * engine::kDeg2Rad;
        object.SetDirVector({std::cos(heading), std::sin(heading)});
        object.transform().SetEulerAngles({0.0f, 0.0f, heading * engine::kRad2Deg});
    }

    MissileData guided_{MissileStatus(MISSILE_KIND::Guided, 8.0f, STRAIGHT_DIRECTION::NONE, "Guided_Missile"),
                        TrackingStatus(0.5f, 6.0f, 50.0f)};
    EnemyData fighter_{TrackingStatus(1.5f, 4.5f, 50.0f),
                       EnemyStatus(1.5f, MissileData(MissileStatus(MISSILE_KIND::Guided, 15.0f, STRAIGHT_DIRECTION::NONE, ""),
                                                     TrackingStatus(1.5f, 7.0f, 50.0f)),
                                   "Enemy_Fighter", 2, 12.0f)};
};

}  // namespace contrail::bench
