// Guided and straight missiles through the real loop: the homing law, fuel, sputter, contacts, score.
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/UIRoot.h"
#include "game/PlayFieldFixture.h"
#include "services/SoundManager.h"

namespace contrail::test {
namespace {

// Checks how missiles steer, burn out and react to contact by placing them at exact positions and
// stepping the loop. The steering tests pin the jet as a motionless target and measure the heading
// change of a single physics step. The contact tests mostly use missiles with zero speed, laid on
// top of each other or near an effect, and then read the pools, the score and the sound sources.
// Since score and pools carry over within a test, repeated cases compare against values taken just
// before.
class Missiles : public PlayFieldFixture {
protected:
    // Holds the jet still at a world position (an inactive jet does not fly, but is still the target).
    void PinJet(engine::Vector2 at) {
        Jet().transform().SetPosition({at.x, at.y, 0.0f});
        Jet().gameObject().SetActive(false);
    }
    // The missile's heading change over one physics step, degrees counter-clockwise.
    float TurnInOneStep(EnemyMissile& missile) {
        // The difference is signed, so a clockwise turn from heading 0 comes out as a small
        // negative angle and not as one close to 360.
        float before = Heading(missile.DirVector());
        PhysicsStep();
        return engine::DeltaDegrees(before, Heading(missile.DirVector()));
    }
};

TEST_F(Missiles, HomingTurnsByTheErrorTimesTheGainWithinTheLimitAndAtTheLimitBeyondIt) {
    struct Case {
        float targetDegrees, turnSpeed, limit, expected;  // expected turn in one 0.02 s step, degrees
    };
    const Case cases[] = {
        {30, 1, 60, 30 * 0.02f},    // within: error x gain x step
        {90, 1, 60, 60 * 0.02f},    // beyond: limit x gain x step
        {-45, 2, 60, -45 * 2 * 0.02f},  // clockwise target turns clockwise
        {-150, 5, 60, -60 * 5 * 0.02f}, // a fever missile turns at most 300 degrees per second
    };
    for (const Case& c : cases) {
        float r = c.targetDegrees * engine::kDeg2Rad;
        // The target stands 100 units out on the wanted bearing. With zero missile speed the
        // bearing does not shift during the step, so the error is exactly the angle in the table.
        PinJet({100.0f * std::cos(r), 100.0f * std::sin(r)});
        EnemyMissile& missile = Missile(MISSILE_KIND::Guided, {c.turnSpeed, 0.0f, c.limit}, {0, 0}, {1, 0});
        EXPECT_NEAR(TurnInOneStep(missile), c.expected, 2e-3f) << "target at " << c.targetDegrees;
        EXPECT_NEAR(missile.transform().rotationZ(), Heading(missile.DirVector()), 1e-3f);
        // The missile goes back by hand so that it does not linger into the next case.
        Pool("MissilePool").PushObject(&missile.gameObject());
    }
}

// Directly behind, the error is 180 degrees and either way round is equally short. The positive
// turn of 60 * 0.02 = 1.2 degrees pins down the choice, so a change to the angle wrapping shows up
// here.
TEST_F(Missiles, ATargetExactlyBehindIsTurnedTowardCounterClockwise) {
    PinJet({-1.0f, 0.0f});
    EnemyMissile& missile = Missile(MISSILE_KIND::Guided, {1.0f, 0.0f, 60.0f}, {0, 0}, {1, 0});
    EXPECT_NEAR(TurnInOneStep(missile), 60 * 0.02f, 2e-3f);
    EXPECT_GT(missile.DirVector().y, 0.0f);
}

TEST_F(Missiles, SputterTogglesTheSmokeInTheLastThreeSecondsThenTheMissileIsSpentAndReturns) {
    // With a lifetime of 4 the sputter begins at 4 - 3 = 1 s, the missile is spent at 4 s and goes
    // back to the pool at 6 s. The waits below stop shortly before and after each of these
    // moments.
    EnemyMissile& missile = Missile(MISSILE_KIND::Straight, {0, 2, 0}, {0.3f, 5.0f}, {1, 0}, 4.0f);
    Step();
    engine::ParticleSystem* smoke = missile.Particle();
    ASSERT_NE(smoke, nullptr);
    EXPECT_TRUE(smoke->isEmitting());
    StepSeconds(0.95f);
    EXPECT_FALSE(missile.IsNoFuel());
    StepSeconds(0.1f);  // past lifetime - 3
    EXPECT_TRUE(missile.IsNoFuel());
    EXPECT_FALSE(smoke->isEmitting());
    // The smoke flips about every half second: off near 1.0 s, on near 1.5 s, off again near 2.0
    // s.
    StepSeconds(0.5f);
    EXPECT_TRUE(smoke->isEmitting());
    StepSeconds(0.5f);
    EXPECT_FALSE(smoke->isEmitting());
    // The wait is worked out from the missile's own clock, so rounding from the earlier frame
    // steps does not add up. It stops 0.05 s before the end, and the following 0.1 s passes it.
    StepSeconds(4.0f - missile.CurrentTime() - 0.05f);
    EXPECT_TRUE(missile.MissileCollider()->enabled());
    StepSeconds(0.1f);  // spent
    // A spent missile can no longer hit anything, but stays active for two more seconds while it
    // fades and shrinks.
    EXPECT_FALSE(missile.MissileCollider()->enabled());
    EXPECT_EQ(missile.GetMissileStatus().missileKind, MISSILE_KIND::Straight);
    EXPECT_LT(missile.Sprite()->alpha(), 1.0f);
    EXPECT_LT(missile.transform().localScale().x, 1.0f);
    StepSeconds(1.8f);
    EXPECT_TRUE(missile.PoolActive());
    StepSeconds(0.2f);  // lifetime + 2
    EXPECT_FALSE(missile.PoolActive());
    EXPECT_NEAR(missile.transform().localScale().x, 0.2f, 0.02f);
}

TEST_F(Missiles, AShortLivedMissileSputtersFromItsFirstFrame) {
    // The sputter would start at 2.5 - 3 = -0.5 s, which has already passed when the missile
    // appears.
    EnemyMissile& missile = Missile(MISSILE_KIND::Straight, {0, 2, 0}, {0.3f, 5.0f}, {1, 0}, 2.5f);
    Step();
    EXPECT_TRUE(missile.IsNoFuel());
}

TEST_F(Missiles, TwoMissilesCollidingBothExplodeAndScoreTenOnce) {
    StartPlay();
    // The spot lies 0.6 to the side of the jet, so the missiles meet each other and not the
    // player.
    engine::Vector2 at = Jet().transform().position().XY() + engine::Vector2{0.6f, 0.0f};
    EnemyMissile& a = Missile(MISSILE_KIND::Straight, {0, 0, 0}, at, {1, 0});
    EnemyMissile& b = Missile(MISSILE_KIND::Straight, {0, 0, 0}, at, {0, 1});
    PhysicsStep(2);
    EXPECT_FALSE(a.PoolActive());
    EXPECT_FALSE(b.PoolActive());
    // Both missiles explode, yet the pair is worth 10 and shows one score popup, so the contact
    // must not be scored from both sides.
    EXPECT_EQ(Game().CurrentScoreData().MissileScore(), 10);
    EXPECT_EQ(Pool("ScorePlus").activeCount(), 1u);
    EXPECT_EQ(Pool("ExplosionPool").activeCount(), 2u);
}

TEST_F(Missiles, AMissileRemovesAnEnemyFighterForTwentyWithoutTheFightersExplosion) {
    StartPlay();
    engine::Vector2 at = Jet().transform().position().XY() + engine::Vector2{0.6f, 0.0f};
    Game().SpawnEnemy(EnemyData({1, 0, 50}, EnemyStatus(1, {}, "Enemy", 0, 10)));
    EnemyFighter& enemy = *Active<EnemyFighter>("EnemyFighterPool").back();
    // Spawning puts the fighter at the edge of the spawn area, so it is moved onto the contact
    // point afterwards.
    enemy.transform().SetPosition({at.x, at.y, 0.0f});
    EnemyMissile& missile = Missile(MISSILE_KIND::Straight, {0, 0, 0}, at, {1, 0});
    PhysicsStep(2);
    EXPECT_FALSE(missile.PoolActive());
    EXPECT_FALSE(enemy.gameObject().activeSelf());
    EXPECT_TRUE(Active<EnemyFighter>("EnemyFighterPool").empty());
    EXPECT_EQ(Game().CurrentScoreData().MissileScore(), 20);
    EXPECT_EQ(Pool("ExplosionPool").activeCount(), 1u);  // the missile's only
}

// What each effect tag does to a missile and to an enemy fighter it touches.
TEST_F(Missiles, EffectContactsFollowTheirTables) {
    StartPlay();
    struct Case {
        const char* tag;
        bool missileExplodes, missileSpent;
        // The total change over the case, with missile and fighter together: the flare's 10
        // includes nothing extra for the fighter it removes.
        int missileScore;
        // Read just for a fighter that survives, so in the rows that remove it this value has no
        // effect.
        EnemyFighter::FIGHTER_STATE enemyState;
        bool enemyRemoved;
    };
    const Case cases[] = {
        {"FeverEffect", true, true, 0, EnemyFighter::FIGHTER_STATE::TRACKING, true},
        {"FlareEffect", true, true, 10, EnemyFighter::FIGHTER_STATE::TRACKING, true},
        {"EmpEffect", false, true, 0, EnemyFighter::FIGHTER_STATE::FALLDOWN, false},
    };
    engine::GameObject* root = &Game().MainRoot()->gameObject();
    float dx = 0.6f;
    for (const Case& c : cases) {
        engine::Vector2 at = Jet().transform().position().XY() + engine::Vector2{dx, 0.0f};
        // The cases run on the right, the left and the right of the jet again, at 0.6 each time,
        // well beyond the effect's reach of 0.16.
        dx = -dx;
        engine::GameObject* effect = world().CreateObject(c.tag, root);
        effect->SetTag(c.tag);
        effect->AddComponent<engine::SphereCollider>()->SetRadius(100.0f);  // 0.16 world units: reaches both
        effect->transform().SetPosition({at.x, at.y, 0.0f});
        int scoreBefore = Game().CurrentScoreData().MissileScore();
        std::size_t explosionsBefore = Pool("ExplosionPool").activeCount();
        // Missile and fighter sit 0.1 above and below the effect's centre, within its reach but
        // 0.2 apart. If they touched each other, that contact would add its own 20 points.
        EnemyMissile& missile = Missile(MISSILE_KIND::Straight, {0, 0, 0}, at + engine::Vector2{0.0f, 0.1f}, {1, 0});
        Game().SpawnEnemy(EnemyData({1, 0, 50}, EnemyStatus(1, {}, "Enemy", 0, 10)));
        EnemyFighter& enemy = *Active<EnemyFighter>("EnemyFighterPool").back();
        enemy.transform().SetPosition({at.x, at.y - 0.1f, 0.0f});
        PhysicsStep(2);
        EXPECT_EQ(missile.PoolActive(), !c.missileExplodes) << c.tag;
        EXPECT_EQ(missile.CurrentTime() >= missile.GetMissileStatus().lifeTime, c.missileSpent) << c.tag;
        EXPECT_EQ(Game().CurrentScoreData().MissileScore() - scoreBefore, c.missileScore) << c.tag;
        EXPECT_EQ(!enemy.PoolActive(), c.enemyRemoved) << c.tag;
        if (!c.enemyRemoved) {
            EXPECT_EQ(enemy.State(), c.enemyState) << c.tag;
        }
        // A fighter removed by an effect does get its own explosion, unlike one removed by a
        // missile: two for fever and flare, none for the EMP.
        std::size_t explosions = (c.missileExplodes ? 1u : 0u) + (c.enemyRemoved ? 1u : 0u);
        EXPECT_EQ(Pool("ExplosionPool").activeCount() - explosionsBefore, explosions) << c.tag;
        // The third case returns to the first one's side, so an effect left behind there would
        // reach its missile and fighter as well.
        world().Destroy(effect);
        Step();
    }
}

TEST_F(Missiles, AnExplosionOutsideTheViewIsSilent) {
    StartPlay();
    engine::Vector2 jet = Jet().transform().position().XY();
    for (float dx : {0.3f, 3.0f}) {
        std::size_t before = SoundManager::Instance().ActiveSoundSources().size();
        EnemyMissile& a = Missile(MISSILE_KIND::Straight, {0, 0, 0}, jet + engine::Vector2{dx, 0.2f}, {1, 0});
        Missile(MISSILE_KIND::Straight, {0, 0, 0}, jet + engine::Vector2{dx, 0.2f}, {0, 1});
        PhysicsStep(2);
        EXPECT_FALSE(a.PoolActive());
        // In view, the two colliding missiles add a single sound between them; at 3.0 to the side
        // they add none.
        EXPECT_EQ(SoundManager::Instance().ActiveSoundSources().size() - before, dx < 1.0f ? 1u : 0u) << dx;
    }
}

TEST_F(Missiles, FireMissilePlacesAGuidedMissileOnTheSpawnFrameHeadingBackAcross) {
    ASSERT_EQ(Game().SpawnSpaceRange(), engine::Vector2(0.8f, 2.5f));
    MissileData guided(MissileStatus(MISSILE_KIND::Guided, 10, MissileStatus::STRAIGHT_DIRECTION::NONE, "Guided_Missile"),
                       TrackingStatus(1, 8, 50));
    // A copy that differs in its kind alone, so the null result below is down to the kind.
    MissileData straight = guided;
    straight.missileStatus.missileKind = MISSILE_KIND::Straight;
    EXPECT_EQ(Game().FireMissile(straight), nullptr);
    for (int i = 0; i < 20; ++i) {
        EnemyMissile* missile = Game().FireMissile(guided);
        ASSERT_NE(missile, nullptr);
        engine::Vector2 offset = missile->transform().position().XY() - Game().MainCamera()->transform().position().XY();
        // Missiles enter from the top or bottom edge, at exactly 2.5, with x anywhere up to 0.8 to
        // either side.
        EXPECT_NEAR(std::fabs(offset.y), 2.5f, 1e-4f);
        EXPECT_LE(std::fabs(offset.x), 0.8f + 1e-4f);
        // A negative product means opposite signs: a missile 2.5 above the camera must have a
        // downward direction.
        EXPECT_LT(missile->DirVector().y * offset.y, 0.0f);  // heading back toward the camera
        EXPECT_NEAR(missile->DirVector().Magnitude(), 1.0f, 1e-5f);
    }
}

}  // namespace
}  // namespace contrail::test
