// Enemy fighters and straight volleys through the real loop.
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/widgets/SpriteWidget.h"
#include "flight/SpawnStraight.h"
#include "game/PlayFieldFixture.h"

namespace contrail::test {
namespace {

using STRAIGHT_DIRECTION = MissileStatus::STRAIGHT_DIRECTION;

// Exercises pooled enemy fighters and rows of straight missiles by stepping the game loop and
// reading their state back from the object pools. Spawn hands out a fighter with a chosen number
// of shots and lifetime, and Place then sets it at an offset from the camera, because the switch
// between tracking and idling depends on where it is in the view. The state tests then step
// physics and read the state machine, the missile pool and the collider. The volley tests follow
// launchers from a corner of the view until missiles have replaced them.
class Enemies : public PlayFieldFixture {
protected:
    // A fighter cruising at figure 4 that fires `shots` guided missiles a second apart.
    EnemyFighter& Spawn(int shots, float lifeTime = 30.0f) {
        // The guided shot carries a turning limit of 0, unlike the fighter's own 50, so a test can
        // tell which of the two a fired missile ends up with.
        MissileData missile(MissileStatus(MISSILE_KIND::Guided, 15, STRAIGHT_DIRECTION::NONE, ""), TrackingStatus(1, 6, 0));
        Game().SpawnEnemy(EnemyData({1, 4, 50}, EnemyStatus(1.0f, missile, "Enemy_Fighter", shots, lifeTime)));
        // The new fighter is taken from the end of the active list, so this must directly follow
        // the spawn.
        return *Active<EnemyFighter>("EnemyFighterPool").back();
    }
    engine::Vector2 Camera() { return Game().MainCamera()->transform().position().XY(); }
    void Place(EnemyFighter& enemy, engine::Vector2 offsetFromCamera) {
        engine::Vector2 p = Camera() + offsetFromCamera;
        enemy.transform().SetPosition({p.x, p.y, 0.0f});
    }
    std::size_t Missiles() { return Active<EnemyMissile>("MissilePool").size(); }
};

// A jet heading down gets the fighter 2.5 above the camera. Up and sideways headings both put it
// 2.5 below, so the horizontal case shares the default side. The fighter's own direction starts as
// (1, 0) in all three cases.
TEST_F(Enemies, AFighterSpawnsBehindTheJetsVerticalHeading) {
    for (auto [direction, above] : {std::pair{engine::Vector2{0, -1}, true}, std::pair{engine::Vector2{1, 0}, false},
                                    std::pair{engine::Vector2{0, 1}, false}}) {
        Jet().ChangeDirection(direction);
        EnemyFighter& enemy = Spawn(0);
        float dy = enemy.transform().position().y - Camera().y;
        EXPECT_NEAR(dy, above ? 2.5f : -2.5f, 1e-4f);
        EXPECT_EQ(enemy.MaxStatus(), TrackingStatus(1, 4, 50));
        EXPECT_EQ(enemy.DirVector(), engine::Vector2(1, 0));
    }
}

TEST_F(Enemies, TrackingTurnsIdleInTheInnerAreaFiresInTheFirstIdleStepAndOnAnInterval) {
    StartPlay();
    EnemyFighter& enemy = Spawn(2);
    Place(enemy, {0.0f, -1.5f});
    PhysicsStep();
    EXPECT_EQ(enemy.State(), EnemyFighter::FIGHTER_STATE::TRACKING);
    Place(enemy, {0.1f, -0.2f});  // inside 0.35 of the view around the camera
    // Shots are counted against this baseline, so missiles already in flight do not disturb the
    // result.
    std::size_t before = Missiles();
    PhysicsStep();
    EXPECT_EQ(enemy.State(), EnemyFighter::FIGHTER_STATE::IDLEMOVE);
    EXPECT_FLOAT_EQ(enemy.StateDelayTime(), 2.0f);
    EXPECT_EQ(Missiles(), before);  // the step that entered IDLEMOVE moved as TRACKING
    PhysicsStep();
    EXPECT_EQ(Missiles(), before + 1);  // the first idle step fires
    EnemyMissile& shot = *Active<EnemyMissile>("MissilePool").back();
    // The limit of 50 comes from the fighter's tracking figures, since the missile data given in
    // Spawn holds 0.
    EXPECT_FLOAT_EQ(shot.GetTrackingStatus().limitDegree, 50.0f);
    EXPECT_EQ(enemy.GetEnemyStatus().missileCount, 1);
}

TEST_F(Enemies, AFighterWithoutShotsIdlesAndOneLeftBehindTracksAgainAfterTwoSeconds) {
    StartPlay();
    EnemyFighter& enemy = Spawn(0);
    Place(enemy, {0.0f, -0.1f});
    std::size_t before = Missiles();
    PhysicsStep(3);
    EXPECT_EQ(enemy.State(), EnemyFighter::FIGHTER_STATE::IDLEMOVE);
    EXPECT_EQ(Missiles(), before);
    Place(enemy, {0.0f, -1.6f});  // far outside the inner area
    // At 0.02 s a step, 98 steps stay just short of the two seconds needed to resume tracking. The
    // 4 steps further down bring the total to 102, or 2.04 s.
    PhysicsStep(98);  // 1.96 s outside
    EXPECT_EQ(enemy.State(), EnemyFighter::FIGHTER_STATE::IDLEMOVE);
    // Fighter and camera can both have moved during those steps, so the offset is set again to
    // keep the fighter outside while the delay runs out.
    Place(enemy, {0.0f, -1.6f});
    PhysicsStep(4);
    EXPECT_EQ(enemy.State(), EnemyFighter::FIGHTER_STATE::TRACKING);
}

TEST_F(Enemies, AtTheEndOfItsLifeAFighterFallsAwayHarmlessAndReturnsTwoSecondsLater) {
    EnemyFighter& enemy = Spawn(0, 1.0f);
    Place(enemy, {0.0f, -2.0f});
    StepSeconds(1.05f);
    EXPECT_EQ(enemy.State(), EnemyFighter::FIGHTER_STATE::FALLDOWN);
    EXPECT_FALSE(enemy.gameObject().FindChild("Trail1")->activeSelf());
    // The collider is checked one physics step after the state, while the trail is already off
    // when the fall is first seen.
    PhysicsStep();
    EXPECT_FALSE(enemy.Collider()->enabled());
    // About 2.97 s have now passed since the spawn. Life 1 plus a fall of 2 puts the return at 3
    // s, which the next 0.2 s crosses.
    StepSeconds(1.9f);
    EXPECT_TRUE(enemy.PoolActive());
    StepSeconds(0.2f);
    EXPECT_FALSE(enemy.PoolActive());
}

TEST_F(Enemies, AVolleyOfThreeLaunchersFliesParallelFromTheCornerAimedAtTheJet) {
    MissileData straight(MissileStatus(MISSILE_KIND::Straight, 10, STRAIGHT_DIRECTION::LEFT_BOTTOM, "Straight_Missile"),
                         TrackingStatus(0, 5, 0));
    engine::Vector2 camera = Camera();
    engine::Vector2 jet = Jet().transform().position().XY();
    Game().FireStraightMissile(STRAIGHT_DIRECTION::LEFT_BOTTOM, {straight, straight, straight});
    const auto& launchers = Active<SpawnStraight>("SpawnStraight");
    ASSERT_EQ(launchers.size(), 3u);
    engine::Vector2 first = launchers[0]->transform().position().XY();
    // One aim serves the whole row: it runs from the first launcher to the jet, and the other
    // launchers copy it instead of aiming for themselves. That is what keeps the volley parallel.
    engine::Vector2 aim = (jet - first).Normalized();
    for (int i = 0; i < 3; ++i) {
        engine::Vector2 offset = launchers[static_cast<std::size_t>(i)]->transform().position().XY() - camera;
        // The row starts at the left edge and steps inward by 0.2, giving x offsets of -0.8, -0.6
        // and -0.4.
        EXPECT_NEAR(offset.x, -0.8f + 0.2f * static_cast<float>(i), 1e-4f);
        EXPECT_NEAR(offset.y, -2.5f, 1e-4f);
        EXPECT_NEAR(launchers[static_cast<std::size_t>(i)]->transform().rotationZ(), engine::NormalizeDegrees(Heading(aim) - 90.0f), 1e-3f);
    }
    Step(20);
    EXPECT_TRUE(Active<SpawnStraight>("SpawnStraight").empty());
    const auto& missiles = Active<EnemyMissile>("MissilePool");
    ASSERT_EQ(missiles.size(), 3u);
    engine::Vector2 p0 = missiles[0]->transform().position().XY();
    for (EnemyMissile* missile : missiles) {
        EXPECT_NEAR(missile->DirVector().x, aim.x, 1e-5f);
        EXPECT_NEAR(missile->DirVector().y, aim.y, 1e-5f);
        EXPECT_EQ(missile->Sprite()->spriteName(), "missile_D");
        // Parallel: the offsets between the missiles stay those of the launchers.
        engine::Vector2 d = missile->transform().position().XY() - p0;
        // The launchers share one height, so missiles with equal speed and direction show no y
        // difference however far they have flown.
        EXPECT_NEAR(std::fabs(d.y), 0.0f, 1e-4f);
    }
}

TEST_F(Enemies, AVolleyWithNoCornerPicksOneRandomCornerForTheWholeRow) {
    MissileData straight(MissileStatus(MISSILE_KIND::Straight, 10, STRAIGHT_DIRECTION::NONE, ""), TrackingStatus(0, 5, 0));
    // The corner is random, so several rounds are fired to meet more than one of them.
    for (int round = 0; round < 8; ++round) {
        engine::Vector2 camera = Camera();
        Game().FireStraightMissile(STRAIGHT_DIRECTION::NONE, {straight, straight, straight, straight});
        const auto& launchers = Active<SpawnStraight>("SpawnStraight");
        ASSERT_EQ(launchers.size(), 4u);
        engine::Vector2 corner = launchers[0]->transform().position().XY() - camera;
        for (SpawnStraight* launcher : launchers) {
            engine::Vector2 offset = launcher->transform().position().XY() - camera;
            EXPECT_EQ(offset.y > 0, corner.y > 0);
            // Comparing signs is enough for four launchers: the last lies 0.8 - 3 * 0.2 = 0.2 from
            // the centre line, still on the first one's side.
            EXPECT_EQ(offset.x > 0, corner.x > 0);
        }
        // These frames let the launchers leave their pool, otherwise the next round would count
        // more than four.
        Step(3);
    }
    EXPECT_THROW(InGameManager::GetVectorToDir(static_cast<STRAIGHT_DIRECTION>(7)), std::invalid_argument);
}

}  // namespace
}  // namespace contrail::test
