// The jet through the real loop: its figures, the turn law with its dead band, fever and hits.
#include <cmath>

#include "engine/core/Angle.h"
#include "engine/render/TrailRenderer.h"
#include "engine/widgets/SpriteWidget.h"
#include "game/EndMode.h"
#include "game/PlayFieldFixture.h"

namespace contrail::test {
namespace {

// Measures the jet's flight, turning, fever and damage by starting a play, changing its direction
// or state, and counting physics steps of 0.02 s. Exact step counts matter, because speed, turn
// rate and fever length are all checked as amounts per step. The hit tests drop motionless
// missiles on the jet's current position and read the game mode, shield and score afterwards. A
// play begins with the nose at 90 degrees, straight up, and the expected angles are worked out
// from there.
class JetFlight : public PlayFieldFixture {
protected:
    float Z() { return Jet().transform().rotationZ(); }
    engine::Vector2 Position() { return Jet().transform().position().XY(); }
};

TEST_F(JetFlight, ReferenceFiguresFlySevenTenthsOfAUnitAndTurnTwoHundredDegreesPerSecond) {
    StartPlay();
    // The expected speed and turn rate hold for these figures alone, so the test stops here if the
    // selected jet has others.
    ASSERT_EQ(Jet().BasicStatus(), PlayerFighter::fixStatus);
    engine::Vector2 start = Position();
    PhysicsStep(50);  // one second
    EXPECT_NEAR((Position() - start).Magnitude(), 0.7f, 1e-4f);
    EXPECT_NEAR(Position().x - start.x, 0.0f, 1e-4f);  // straight up, along the nose

    Jet().ChangeDirection({1.0f, 0.0f});  // 90 degrees clockwise of the nose
    float before = Z();
    PhysicsStep(10);
    // The arguments run from the new angle back to the old one, which makes a clockwise turn
    // positive: 10 steps of 4 degrees give 40.
    EXPECT_NEAR(engine::DeltaDegrees(Z(), before), 10 * 4.0f, 1e-3f);  // 200 degrees per second, clockwise
}

TEST_F(JetFlight, SpeedUpAndFeverCombineAsBasicTimesOneAndAHalfPlusTheBonus) {
    StartPlay();
    Game().AddItem("SpeedUp");
    Jet().StartFever();
    // The combined figures are read after a physics step has run with both boosts active.
    PhysicsStep();
    const FighterStatus& now = Jet().FighterStatusNow();
    FighterStatus bonus = Jet().Fever().fighterStatus;
    // The item multiplies the basic speed before the fever bonus is added: 3.5 * 1.5 = 5.25, plus
    // the bonus. The turn speed gets the bonus but no factor.
    EXPECT_FLOAT_EQ(now.moveSpeed, 3.5f * 1.5f + bonus.moveSpeed);
    EXPECT_FLOAT_EQ(now.turnSpeed, 2.0f + bonus.turnSpeed);
}

TEST_F(JetFlight, AnOppositeHeadingIsTurnedAtFullRateAndTheDeadBandStopsTheTurn) {
    StartPlay();
    ASSERT_NEAR(Z(), 90.0f, 1e-3f);
    Jet().ChangeDirection({0.0f, -1.0f});
    float previous = Z();
    int steps = 0;
    for (; steps < 100; ++steps) {
        PhysicsStep();
        // The sign is dropped because an exactly opposite heading may be reached either way round.
        float turned = std::fabs(engine::DeltaDegrees(previous, Z()));
        previous = Z();
        if (turned < 1e-3f) break;  // within the dead band: no more turning
        EXPECT_NEAR(turned, 4.0f, 1e-3f);
    }
    // Steps 0 to 44 turn 4 degrees each, and the loop leaves at index 45, the first step without a
    // turn.
    EXPECT_EQ(steps, 45);  // 180 degrees at 4 degrees a step
    EXPECT_LT(std::fabs(engine::DeltaDegrees(Z(), 270.0f)), 2.5f);
}

TEST_F(JetFlight, AHeadingWithinTheDeadBandIsNotTurnedTowardAndOneJustBeyondIs) {
    StartPlay();
    // The interpolated step is 0.02 of the error, so errors under 2.5 degrees turn nothing.
    for (auto [error, turns] : {std::pair{2.4f, false}, std::pair{2.6f, true}}) {
        // The angle is read afresh for each case, so the error is measured from where the previous
        // case left the nose.
        float z = Z();
        float target = (z + error) * engine::kDeg2Rad;
        Jet().ChangeDirection({std::cos(target), std::sin(target)});
        PhysicsStep();
        EXPECT_EQ(std::fabs(engine::DeltaDegrees(z, Z())) > 1.0f, turns) << "error " << error;
    }
}

TEST_F(JetFlight, GetSetaDegreeCoversTheWholeCircle) {
    const std::pair<engine::Vector2, float> cases[] = {
        {{1, 0}, 0}, {{0, 1}, 90}, {{-1, 0}, 180}, {{0, -1}, 270}, {{0.70710678f, -0.70710678f}, 315},
        {{-0.70710678f, -0.70710678f}, 225},
    };
    // Angles run counter-clockwise from 0 and stay positive, so straight down is 270 and not -90.
    for (auto [direction, degrees] : cases) EXPECT_NEAR(PlayerFighter::GetSetaDegree(direction), degrees, 1e-2f);
}

TEST_F(JetFlight, FeverRaisesItsEventEveryStepDropsTrailPiecesAndEndsAfterSevenSeconds) {
    StartPlay();
    int events = 0, ends = 0;
    Jet().onFeverEvent.Add([&] { ++events; });
    Jet().onFeverEnd.Add([&] { ++ends; });
    Jet().StartFever();
    EXPECT_TRUE(Jet().FeverTrail()->enabled());
    PhysicsStep();
    EXPECT_EQ(events, 1);
    EXPECT_EQ(Pool("FeverEffect").activeCount(), 1u);  // the first piece in the first step
    int steps = 1;
    // The cap of 400 steps keeps a fever that fails to end from hanging the test.
    while (ends == 0 && steps < 400) {
        PhysicsStep();
        ++steps;
    }
    // Seven seconds are 350 steps of 0.02 s and the end comes in the step after. The tolerance of
    // one allows for rounding in the summed time.
    EXPECT_NEAR(steps, 351, 1);  // the step after 7 seconds of steps
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(events, steps);  // raised once more in the step that ends it
    EXPECT_EQ(Jet().fighterState(), PlayerFighter::PLAYER_STATE::IDLE);
    EXPECT_FALSE(Jet().FeverTrail()->enabled());
    EXPECT_FALSE(Game().IsFeverOn());
}

TEST_F(JetFlight, StartCalledAgainKeepsOneEndFeverSubscription) {
    std::size_t handlers = Jet().onFeverEnd.Count();
    // Start may run more than once on the same jet, so it must not stack its handler: a second one
    // would handle the end of each fever twice.
    Jet().Start();
    Jet().Start();
    EXPECT_EQ(Jet().onFeverEnd.Count(), handlers);
}

TEST_F(JetFlight, AShieldAbsorbsTheFirstHitAndTheSecondEndsThePlay) {
    StartPlay();
    Game().AddItem("Shield");
    engine::Vector2 at = Position();
    Missile(MISSILE_KIND::Straight, {0, 0, 0}, at, {1, 0});
    PhysicsStep(2);
    EXPECT_FALSE(Game().ContainsItem("Shield"));
    EXPECT_EQ(Game().CurrentGameModeName(), "GameNormalMode");
    EXPECT_TRUE(Jet().gameObject().activeSelf());

    // The jet has flown on since the first hit, so the second missile needs its current position.
    Missile(MISSILE_KIND::Straight, {0, 0, 0}, Position(), {1, 0});
    PhysicsStep(2);
    EXPECT_EQ(Game().CurrentGameModeName(), "EndMode");
    EXPECT_FALSE(Jet().gameObject().activeSelf());
}

TEST_F(JetFlight, DuringFeverAMissileExplodesOnTheJetWithoutHarmOrScore) {
    StartPlay();
    Jet().StartFever();
    PhysicsStep();
    EnemyMissile& missile = Missile(MISSILE_KIND::Straight, {0, 0, 0}, Position(), {1, 0});
    PhysicsStep(2);
    EXPECT_FALSE(missile.PoolActive());
    EXPECT_EQ(Game().CurrentGameModeName(), "GameNormalMode");
    // A missile lost to the jet in fever earns nothing, whereas two missiles hitting each other
    // score.
    EXPECT_EQ(Game().CurrentScoreData().MissileScore(), 0);
}

TEST_F(JetFlight, PlayStartShowsTheSelectedFighterAndTearDownHidesItNoseUp) {
    StartPlay();
    EXPECT_TRUE(Jet().Sprite()->enabled());
    EXPECT_EQ(Jet().Sprite()->spriteName(), "Fighter0");
    Jet().ChangeDirection({1.0f, 0.0f});
    // Ten steps turn the nose 40 degrees, from 90 to 50, so the upright angle checked below can
    // come only from the release.
    PhysicsStep(10);
    Game().GameRelease();
    EXPECT_FALSE(Jet().Sprite()->enabled());
    EXPECT_NEAR(Z(), 90.0f, 1e-3f);
    EXPECT_EQ(Jet().DirVector(), engine::Vector2(0.0f, 1.0f));
    for (engine::GameObject* child : Jet().gameObject().children()) EXPECT_FALSE(child->activeSelf());
}

}  // namespace
}  // namespace contrail::test
