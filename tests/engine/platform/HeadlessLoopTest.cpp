// The headless loop counts its time limits in frames and the clock keeps full precision: a run of
// S seconds is 60 x S frames and 50 x S physics steps, however long it lasts.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Time.h"
#include "engine/runtime/Loops.h"
#include "support/EngineFixture.h"

namespace contrail::test {
namespace {

TEST(FramesIn, CountsTheFramesUntilTheTimeHasPassed) {
    constexpr double kFrame60 = 1.0 / 60.0;
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    struct Case {
        double seconds, frameTime;
        std::int64_t frames;
    };
    const Case cases[] = {
        {1200.0, kFrame60, 72000},       // single-precision sums stopped at 71,977
        {0.0, kFrame60, 0},
        {0.001, kFrame60, 1},            // any time at all takes one frame
        {0.1, kFrame60, 6},
        {1.0 / 60.0 + 1e-9, kFrame60, 2},
        {524289.0, kFrame60, 31457340},  // past where a float clock stops growing
        {31536000.0, kFrame60, 1892160000},
        {1e12, kFrame60, 60000000000000},
        {1200.0, 1.0f / 60.0f, 72000},   // a single-precision frame length rounds the same way
        {1e300, kFrame60, kMost},
        {std::numeric_limits<double>::infinity(), kFrame60, kMost},
        {std::nan(""), kFrame60, 0},
        {-5.0, kFrame60, 0},
        {10.0, 0.0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::FramesIn(c.seconds, c.frameTime), c.frames) << c.seconds << " s of " << c.frameTime << " s frames";
}

class HeadlessLoopTest : public EngineFixture {};

TEST_F(HeadlessLoopTest, TwentyMinutesAreExactly72000FramesAnd60000PhysicsSteps) {
    engine::LoopOptions options;
    options.seconds = 1200.0;
    engine::LoopResult result = engine::RunHeadless(engine(), options);
    EXPECT_EQ(result.frames, 72000);
    EXPECT_EQ(engine::Time::frameCount(), 72000);
    EXPECT_EQ(engine().fixedStepCount(), 60000);
    EXPECT_NEAR(engine::Time::unscaledTime(), 1200.0, 1e-6);
    EXPECT_NEAR(engine::Time::time(), 1200.0, 1e-6);
}

TEST_F(HeadlessLoopTest, TheSmallerOfTheTwoLimitsEndsTheRun) {
    engine::LoopOptions options;
    options.seconds = 10.0;
    options.frames = 90;
    EXPECT_EQ(engine::RunHeadless(engine(), options).frames, 90);
    options.frames = 6000;
    EXPECT_EQ(engine::RunHeadless(engine(), options).frames, 600);
}

TEST_F(HeadlessLoopTest, ARunLongerThanAFloatClockCanCountEndsOnTime) {
    // Ten-second frames reach 700,000 s in 70,000 frames; a float clock stopped growing at 524,288 s.
    engine::LoopOptions options;
    options.frameTime = 10.0;
    options.seconds = 700000.0;
    engine::LoopResult result = engine::RunHeadless(engine(), options);
    EXPECT_EQ(result.frames, 70000);
    EXPECT_DOUBLE_EQ(engine::Time::unscaledTime(), 700000.0);
}

TEST_F(HeadlessLoopTest, TheClockStillAdvancesByAFrameAfterAWeek) {
    Step(1, 604800.0f);  // a week in one frame (its physics steps are capped, the clock is not)
    double before = engine::Time::unscaledTime();
    Step(1);
    EXPECT_NEAR(engine::Time::unscaledTime() - before, kFrame, 1e-9);
    EXPECT_NEAR(engine::Time::time() - before, kFrame, 1e-9);
}

TEST_F(HeadlessLoopTest, SinglePrecisionStepsOfAFiftiethKeepOneStepEachFrame) {
    // Benchmarks and tests step frames of Time::fixedDeltaTime(), a float a little under 0.02 s.
    Step(100000, engine::Time::fixedDeltaTime());
    EXPECT_EQ(engine().fixedStepCount(), 100000);
}

}  // namespace
}  // namespace contrail::test
