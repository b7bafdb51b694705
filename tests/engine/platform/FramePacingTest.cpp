// Who paces the window's frames, and the frame figures a run reports.

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/FramePacer.h"
#include "engine/runtime/FrameStats.h"

namespace contrail::test {
namespace {

using engine::FramePacing;

TEST(FramePacingTest, TheDisplayPacesOnlyWhenItsPresentWaitsNearTheTargetRate) {
    struct Case {
        bool vsync;
        int refreshHz;
        FramePacing expected;
    };
    const Case cases[] = {
        {true, 60, FramePacing::DISPLAY},  {true, 59, FramePacing::DISPLAY},   // 59.94 Hz reports 59
        {true, 62, FramePacing::DISPLAY},  {true, 58, FramePacing::DISPLAY},
        {true, 57, FramePacing::SLEEP},    {true, 63, FramePacing::SLEEP},
        {true, 75, FramePacing::SLEEP},    {true, 120, FramePacing::SLEEP},    // sync would run too fast
        {true, 144, FramePacing::SLEEP},   {true, 30, FramePacing::SLEEP},
        {true, 0, FramePacing::SLEEP},                                         // the display does not say
        {false, 60, FramePacing::SLEEP},   {false, 0, FramePacing::SLEEP},     // no sync, or SDL's simulated one
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::ChoosePacing(c.vsync, c.refreshHz, 60), c.expected) << "vsync " << c.vsync << ", " << c.refreshHz << " Hz";
    EXPECT_EQ(engine::ChoosePacing(true, 30, 30), FramePacing::DISPLAY) << "the target rate decides, not 60";
    EXPECT_EQ(engine::ChoosePacing(true, 60, 0), FramePacing::SLEEP);
}

// Frames of 1, 2, ... 100 ms: the ranks are known exactly.
TEST(FrameStatsTest, PercentilesCountAndTheLongestFrameComeFromEveryFrame) {
    engine::FrameStats stats;
    for (int ms = 100; ms >= 1; --ms) stats.AddFrame(ms * 1e-3, ms * 0.5e-3);
    engine::FrameFigures f = stats.Summary();
    EXPECT_EQ(f.frames, 100);
    EXPECT_NEAR(f.medianMs, 50.0, 0.01);
    EXPECT_NEAR(f.p95Ms, 95.0, 0.01);
    EXPECT_NEAR(f.p99Ms, 99.0, 0.01);
    EXPECT_DOUBLE_EQ(f.maxMs, 100.0);
    EXPECT_EQ(f.over20Ms, 80);
    EXPECT_NEAR(f.workMedianMs, 25.0, 0.01);
    EXPECT_NEAR(f.workP99Ms, 49.5, 0.01);
}

TEST(FrameStatsTest, AStallBeyondTheHistogramIsStillTheMaximumAndNoPercentileExceedsIt) {
    engine::FrameStats stats;
    for (int i = 0; i < 98; ++i) stats.AddFrame(1.0 / 60.0);
    stats.AddFrame(0.0205);
    stats.AddFrame(3.0);  // a three-second stall
    engine::FrameFigures f = stats.Summary();
    EXPECT_NEAR(f.medianMs, 16.667, 0.01);
    EXPECT_NEAR(f.p99Ms, 20.5, 0.01);
    EXPECT_DOUBLE_EQ(f.maxMs, 3000.0);
    EXPECT_EQ(f.over20Ms, 2);
    EXPECT_LT(f.workMedianMs, 0.0) << "no work was measured";

    engine::FrameStats one;
    one.AddFrame(0.004);
    f = one.Summary();
    EXPECT_LE(f.medianMs, f.maxMs);
    EXPECT_DOUBLE_EQ(f.p99Ms, f.maxMs) << "a single frame is every percentile, and never more than itself";
}

TEST(FrameStatsTest, TheJsonMembersCarryEveryFigure) {
    engine::FrameStats stats;
    stats.AddFrame(0.010003);
    stats.AddFrame(0.030003, 0.005003);
    std::string json = "{\"frames\":2," + stats.Summary().JsonMembers() + "}";
    for (const char* key : {"\"frameMedianMs\":10.005", "\"frameP95Ms\":30.003", "\"frameP99Ms\":30.003", "\"frameMaxMs\":30.003",
                            "\"framesOver20ms\":1", "\"workMedianMs\":5.003", "\"wallSeconds\":", "\"cpuSeconds\":", "\"cpuCores\":",
                            "\"processCpuSeconds\":", "\"peakMemoryMB\":"})
        EXPECT_NE(json.find(key), std::string::npos) << key << " in " << json;
    EXPECT_EQ(json.back(), '}');
    EXPECT_EQ(json.find(",}"), std::string::npos);
}

}  // namespace
}  // namespace contrail::test
