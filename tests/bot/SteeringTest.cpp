// The autopilot's choice of heading and its sense of danger, on small fields of threats and pick-ups.
#include <gtest/gtest.h>

#include <vector>

#include "bot/Steering.h"

namespace contrail::bot {
namespace {

using engine::Vector2;

// The jet at the origin flying up at the reference speed.
const JetView kJet{{0.0f, 0.0f}, {0.0f, 1.0f}, 0.7f};

float Dot(Vector2 a, Vector2 b) { return Vector2::Dot(a, b); }

TEST(Steering, AnEmptySkyKeepsTheHeading) {
    Vector2 want = Steering::Choose(kJet, {}, {});
    EXPECT_NEAR(want.x, 0.0f, 1e-5f);
    EXPECT_NEAR(want.y, 1.0f, 1e-5f);
}

TEST(Steering, AMissileHeadOnIsDodgedSidewaysNotFlownInto) {
    // Straight ahead, flying straight down at the jet.
    std::vector<Threat> threats{{{0.0f, 0.6f}, {0.0f, -1.2f}}};
    Vector2 want = Steering::Choose(kJet, threats, {});
    EXPECT_NEAR(want.Magnitude(), 1.0f, 1e-4f);
    EXPECT_LT(want.y, 0.5f) << "the heading turns off the missile's line";
    EXPECT_GT(std::fabs(want.x), 0.7f) << "and breaks to a side";
}

TEST(Steering, AMissileFromTheRightPushesTheJetAcrossItsCourseAwayFromIt) {
    // To the right and a little ahead, flying left: the way out is back, away from its path.
    std::vector<Threat> threats{{{0.5f, 0.3f}, {-1.0f, 0.0f}}};
    Vector2 want = Steering::Choose(kJet, threats, {});
    EXPECT_LT(want.y, 0.0f) << "across its course, on the jet's side of it";
    EXPECT_LT(Dot(want, Vector2{0.5f, 0.3f}.Normalized()), 0.0f) << "never toward it";
}

TEST(Steering, PickUpsPullWhenNothingThreatensAndCountForLittleUnderFire) {
    std::vector<Lure> coin{{{1.0f, 0.2f}, 0.6f}};
    Vector2 calm = Steering::Choose(kJet, {}, coin);
    EXPECT_GT(calm.x, 0.5f) << "toward the coin on the right";
    // A missile closing from the right, on the coin's side: the coin does not win.
    std::vector<Threat> threats{{{0.4f, 0.0f}, {-1.2f, 0.0f}}};
    Vector2 underFire = Steering::Choose(kJet, threats, coin);
    EXPECT_LT(underFire.x, 0.0f);
}

TEST(Steering, ThreatsOutOfRangeAreIgnored) {
    std::vector<Threat> far{{{0.0f, Steering::kThreatRange + 0.1f}, {0.0f, -1.0f}}};
    Vector2 want = Steering::Choose(kJet, far, {});
    EXPECT_NEAR(want.y, 1.0f, 1e-5f);
    EXPECT_EQ(Steering::Danger(kJet, far), 0.0f);
}

TEST(Steering, DangerGrowsAsACollisionNearsAndIsNoneForAMiss) {
    const struct {
        Threat threat;
        float low, high;
    } cases[] = {
        // Head on, closing at 1.9 units a second: hits in about 0.2 s.
        {{{0.0f, 0.4f}, {0.0f, -1.2f}}, 4.0f, 6.0f},
        // The same a second away.
        {{{0.0f, 1.9f}, {0.0f, -1.2f}}, 0.8f, 1.2f},
        // Crossing well ahead of the jet and moving on: no danger.
        {{{-0.5f, 1.5f}, {1.2f, 0.0f}}, 0.0f, 0.0f},
        // Behind, flying away: no danger.
        {{{0.0f, -0.5f}, {0.0f, -1.5f}}, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        float danger = Steering::Danger(kJet, std::vector<Threat>{c.threat});
        EXPECT_GE(danger, c.low) << c.threat.position.x << "," << c.threat.position.y;
        EXPECT_LE(danger, c.high) << c.threat.position.x << "," << c.threat.position.y;
    }
}

TEST(Steering, ClosestApproachOfAMissileChasingFromBehind) {
    // Behind at 0.3, faster than the jet by 0.5 a second: it reaches the jet in 0.6 s.
    Approach a = Steering::ClosestApproach(kJet, {{0.0f, -0.3f}, {0.0f, 1.2f}});
    EXPECT_NEAR(a.time, 0.6f, 1e-4f);
    EXPECT_NEAR(a.distance, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace contrail::bot
