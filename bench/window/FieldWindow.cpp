// The flight benchmark's play field in a window: the real in-game scene with 500 guided missiles
// homing on the jet (with their smoke, contacts, explosions, markers and score pop-ups) and 20 enemy
// fighters, topped up every frame as they explode, over the sky and clouds, shown through the game's
// own window loop for a while. At the end it prints the window loop's frame figures as the game's
// --stats does: one JSON object on stdout. window_bench.sh runs it under Xvfb and checks the figures.
// Not named bench_*: scripts/bench runs it through the script, not on its own.
// Flags: --seconds S (default 30), --window WxH (default 720x1280).


#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/BaseObjectPool.h"
#include "app/ObjectManager.h"
#include "app/Singleton.h"
#include "boot/Game.h"
#include "engine/core/Angle.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/platform/SdlVideo.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Loops.h"
#include "engine/tween/TweenRunner.h"
#include "flight/EnemyFighter.h"
#include "flight/EnemyMissile.h"
#include "flight/PlayerFighter.h"
#include "game/GameNormalMode.h"
#include "game/InGameManager.h"
#include "support/BenchGame.h"
#include "support/ReturningPlayer.h"

namespace contrail {
namespace {

using STRAIGHT_DIRECTION = MissileStatus::STRAIGHT_DIRECTION;

constexpr std::size_t kMissiles = 500;
constexpr std::size_t kFighters = 20;
constexpr int kTopUp = 12;  // missiles (and fighters) that may join in one frame

const std::vector<EnemyMissile*>& Missiles() {
    return ObjectManager::Instance().GetPool<BaseObjectPool<EnemyMissile>>("MissilePool").activeObjects();
}
const std::vector<EnemyFighter*>& Fighters() {
    return ObjectManager::Instance().GetPool<BaseObjectPool<EnemyFighter>>("EnemyFighterPool").activeObjects();
}

// Places a newcomer on a ring around the jet, heading roughly toward it, as a running play has them.
void Scatter(TrackingObject& object, engine::Vector2 jet, float near, float far, float spreadDegrees) {
    float angle = engine::Random::Range(0.0f, 360.0f) * engine::kDeg2Rad;
    engine::Vector2 offset = engine::Vector2{std::cos(angle), std::sin(angle)} * engine::Random::Range(near, far);
    engine::Vector2 at = jet + offset;
    object.transform().SetPosition({at.x, at.y, 0.0f});
    float heading = std::atan2(-offset.y, -offset.x) + engine::Random::Range(-spreadDegrees, spreadDegrees) * engine::kDeg2Rad;
    object.SetDirVector({std::cos(heading), std::sin(heading)});
    object.transform().SetEulerAngles({0.0f, 0.0f, heading * engine::kRad2Deg});
}

// Keeps the field full, once a frame, as the flight benchmark does: at most kTopUp newcomers a frame,
// with lifetimes that vary so they expire in turn.
class FieldKeeper : public engine::Component {
public:
    void Fill(bool start) {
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
    void Update() override { Fill(false); }

private:
    MissileData guided_{MissileStatus(MISSILE_KIND::Guided, 8.0f, STRAIGHT_DIRECTION::NONE, "Guided_Missile"),
                        TrackingStatus(0.5f, 6.0f, 50.0f)};
    EnemyData fighter_{TrackingStatus(1.5f, 4.5f, 50.0f),
                       EnemyStatus(1.5f, MissileData(MissileStatus(MISSILE_KIND::Guided, 15.0f, STRAIGHT_DIRECTION::NONE, ""),
                                                     TrackingStatus(1.5f, 7.0f, 50.0f)),
                                   "Enemy_Fighter", 2, 12.0f)};
};

int Show(double seconds, int width, int height) {
    engine::SdlVideo video;
    if (!video.ok()) {
        std::fprintf(stderr, "field_window: no video: %s\n", video.error().c_str());
        return 1;
    }
    engine::EngineOptions options;
    options.assetsDir = CONTRAIL_ASSETS;
    options.deviceWidth = width;
    options.deviceHeight = height;
    engine::Engine engine(options);
    engine::TweenRunner tweens;
    engine.AddAfterFrameStage([&tweens] { tweens.Step(); });
    bench::AcceptTerms();
    engine.scenes().ReadBuildList();
    engine.scenes().LoadScene(0);
    for (int i = 0; i < 4; ++i) engine.RunFrame(1.0 / 60.0);  // the loading scene hands over to the in-game scene
    bench::EndSplash();
    InGameManager& game = InGameManager::Instance();
    game.ChangeGameMode(std::make_shared<GameNormalMode>());
    // The jet is the target but cannot be hit, so the play never ends.
    game.Player()->gameObject().GetComponent<engine::SphereCollider>()->SetEnabled(false);
    engine.world().CreateObject("Field Keeper")->AddComponent<FieldKeeper>()->Fill(true);

    engine::LoopOptions loop;
    loop.seconds = seconds;
    loop.windowWidth = width;
    loop.windowHeight = height;
    engine::LoopResult result = engine::RunWindowed(engine, loop);
    Singletons::ReleaseAll();  // while the engine its managers live in still exists
    if (!result.error.empty()) {
        std::fprintf(stderr, "field_window: %s\n", result.error.c_str());
        return 1;
    }
    std::printf("{\"frames\":%lld,%s}\n", static_cast<long long>(result.figures.frames), result.figures.JsonMembers().c_str());
    return 0;
}

int Run(int argc, char** argv) {
    double seconds = 30.0;
    int width = 720, height = 1280;
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--seconds")) seconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--window") && std::sscanf(argv[++i], "%dx%d", &width, &height) != 2) return 2;
    }
    if (!(seconds > 0.0) || width < 16 || height < 16) return 2;
    bench::BenchGame game;
    if (!game.ok()) return 2;
    return Show(seconds, width, height);
}

}  // namespace
}  // namespace contrail

int main(int argc, char** argv) { return contrail::Run(argc, argv); }
