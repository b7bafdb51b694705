// Writes a picture of the jet in play: a drag steering it through a sky of guided missiles with their
// smoke, a straight volley from a corner, an enemy fighter on its tail, explosions and edge markers.
// The picture is for people to look at (build-*/tests/flight/play_field.png); the test checks that it
// was written with the threats and the jet on screen.
#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SdlGraphics.h"
#include "engine/render/SdlScreenshot.h"
#include "engine/core/Screen.h"
#include "engine/widgets/SpriteWidget.h"
#include "game/PlayFieldFixture.h"

namespace contrail::test {
namespace {

using STRAIGHT_DIRECTION = MissileStatus::STRAIGHT_DIRECTION;

class PlayScreenshot : public PlayFieldFixture {
protected:
    std::size_t VisibleMissiles() {
        std::size_t n = 0;
        for (EnemyMissile* m : Active<EnemyMissile>("MissilePool")) n += Game().IsInLinePanel(0.5f, m->transform().localPosition());
        return n;
    }
    bool ExplosionNearJet() {
        engine::Vector2 jet = Jet().transform().position().XY();
        for (engine::GameObject* e : Pool("ExplosionPool").parentObject()->children()) {
            if (!e->activeSelf() || engine::Vector2::Distance(e->transform().position().XY(), jet) > 0.3f) continue;
            // A flash still burning, or the smoke of a burst right on the jet.
            auto* flash = e->FindChild("Flash")->GetComponent<engine::ParticleSystem>();
            if (flash->particleCount() > 0 || engine::Vector2::Distance(e->transform().position().XY(), jet) < 0.12f) return true;
        }
        return false;
    }
};

TEST_F(PlayScreenshot, TheJetInPlayWithAFewDozenMissilesAndAFighterChasingIt) {
    std::unique_ptr<engine::Graphics> graphics = engine::CreateSdlGraphics(1.0f);
    StartPlay();
    // A finger goes down low on the screen and drags up and to the right: the jet banks that way.
    input_.Press({360.0f, 300.0f});
    Step();
    input_.MoveTo({470.0f, 420.0f});
    MissileData guided(MissileStatus(MISSILE_KIND::Guided, 12, STRAIGHT_DIRECTION::NONE, "Guided_Missile"),
                       TrackingStatus(0.7f, 6.0f, 45.0f));
    MissileData straight(MissileStatus(MISSILE_KIND::Straight, 10, STRAIGHT_DIRECTION::LEFT_TOP, "Straight_Missile"),
                         TrackingStatus(0.0f, 6.0f, 0.0f));
    MissileData enemyShot(MissileStatus(MISSILE_KIND::Guided, 15, STRAIGHT_DIRECTION::NONE, ""), TrackingStatus(1.5f, 7.0f, 50.0f));
    for (int frame = 0; frame < 150; ++frame) {
        if (frame % 4 == 0 && frame < 140) Game().FireMissile(guided);
        if (frame == 70) Game().FireStraightMissile(STRAIGHT_DIRECTION::LEFT_TOP, {straight, straight, straight, straight, straight});
        if (frame == 100) {  // a fighter that has caught up with the jet and sits on its tail
            Game().SpawnEnemy(EnemyData({1.6f, 4.2f, 50.0f}, EnemyStatus(1.2f, enemyShot, "Enemy_Fighter", 3, 20.0f)));
            EnemyFighter& enemy = *Active<EnemyFighter>("EnemyFighterPool").back();
            float heading = Jet().transform().rotationZ() * engine::kDeg2Rad;
            engine::Vector2 nose{std::cos(heading), std::sin(heading)};
            engine::Vector2 behind = Jet().transform().position().XY() - nose * 0.45f;
            enemy.transform().SetPosition({behind.x, behind.y, 0.0f});
            enemy.SetDirVector(nose);
        }
        if (frame == 100) input_.MoveTo({300.0f, 480.0f});  // and eases back to the left
        if (!Game().ContainsItem("Shield")) Game().AddItem("Shield");  // hits are spent on shields
        Step();
    }
    // A moment when no explosion hides the jet.
    for (int extra = 0; extra < 60 && ExplosionNearJet(); ++extra) Step();
    ASSERT_EQ(Game().CurrentGameModeName(), "GameNormalMode") << "the jet was hit before the picture";
    EXPECT_GE(VisibleMissiles(), 12u);
    EXPECT_GE(Active<EnemyMissile>("MissilePool").size(), 24u);
    ASSERT_EQ(Active<EnemyFighter>("EnemyFighterPool").size(), 1u);

    std::filesystem::path file = std::filesystem::path(PLAY_SCREENSHOT_DIR) / "play_field.png";
    std::string error;
    ASSERT_TRUE(engine::WriteScreenshot(world(), *graphics, engine::Screen::width(), engine::Screen::height(), file.string(), error))
        << error;
    EXPECT_GT(std::filesystem::file_size(file), 10000u);
}

TEST_F(PlayScreenshot, TheJetInFeverLeavesItsTrailUnderANightSky) {
    std::unique_ptr<engine::Graphics> graphics = engine::CreateSdlGraphics(1.0f);
    StartPlay();
    input_.Press({360.0f, 300.0f});
    Step();
    input_.MoveTo({520.0f, 380.0f});  // a wide right-hand turn
    Jet().StartFever();
    for (int frame = 0; frame < 80; ++frame) {
        if (frame == 40) input_.MoveTo({360.0f, 460.0f});
        Step();
    }
    ASSERT_EQ(Jet().fighterState(), PlayerFighter::PLAYER_STATE::FEVER);
    EXPECT_LT(Game().Background()->color().g, 0.3f);  // the sky has turned to night
    EXPECT_GE(Game().FeverMissiles().size(), 4u);

    std::filesystem::path file = std::filesystem::path(PLAY_SCREENSHOT_DIR) / "play_fever.png";
    std::string error;
    ASSERT_TRUE(engine::WriteScreenshot(world(), *graphics, engine::Screen::width(), engine::Screen::height(), file.string(), error))
        << error;
}

}  // namespace
}  // namespace contrail::test
