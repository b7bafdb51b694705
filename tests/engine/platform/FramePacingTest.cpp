// Who paces the window's frames, and the frame figures a run reports.

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/FramePacer.h"
#include "engine/runtime/FrameStats.h"

namespace contrail::test {
namespace {

using engine::FramePacing;

// Checks two separate things: whether the display's sync or a sleep paces the frames, and the
// figures drawn from a run's frame times. The pacing choice is a plain function of the sync flag,
// the reported refresh rate and the target rate, so a table of cases covers it. The statistics
// tests add frames in seconds, some with a work time as well, and read a summary in milliseconds.
// The last test reads the same figures back out of the JSON text.
TEST(FramePacingTest, TheDisplayPacesOnlyWhenItsPresentWaitsNearTheTargetRate) {
    struct Case {
        bool vsync;
        int refreshHz;
        FramePacing expected;
    };
    // With a target of 60, rates from 58 to 62 pass while 57 and 63 do not, so the tolerance is at
    // least 2 Hz and less than 3.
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
    // A target of zero gives the display no rate to match, so even a synced 60 Hz falls back to
    // sleeping.
    EXPECT_EQ(engine::ChoosePacing(true, 60, 0), FramePacing::SLEEP);
}

// Within the histogram's half-bin: 0.05 % of the value.
void ExpectFigure(double actual, double expected, const char* what) {
    // The tolerance scales with the expected value, 0.03 ms at 50 ms, so the expected value must
    // be positive.
    EXPECT_NEAR(actual, expected, expected * 6e-4) << what;
}

// Frames of 1, 2, ... 100 ms: the ranks are known exactly.
TEST(FrameStatsTest, PercentilesCountAndTheLongestFrameComeFromEveryFrame) {
    engine::FrameStats stats;
    // The longest frame goes in first, so figures that relied on arrival order would fail. Work is
    // half of each frame, which halves its percentiles too.
    for (int ms = 100; ms >= 1; --ms) stats.AddFrame(ms * 1e-3, ms * 0.5e-3);
    engine::FrameFigures f = stats.Summary();
    EXPECT_EQ(f.frames, 100);
    ExpectFigure(f.medianMs, 50.0, "median");
    ExpectFigure(f.p95Ms, 95.0, "p95");
    ExpectFigure(f.p99Ms, 99.0, "p99");
    EXPECT_DOUBLE_EQ(f.maxMs, 100.0);
    // Frames of 21 to 100 ms make 80; the frame of exactly 20 ms is not over.
    EXPECT_EQ(f.over20Ms, 80);
    ExpectFigure(f.workMedianMs, 25.0, "work median");
    ExpectFigure(f.workP99Ms, 49.5, "work p99");
}

TEST(FrameStatsTest, FramesFromMicrosecondsToAStallKeepTheirSizeAndNoPercentileExceedsTheLongest) {
    engine::FrameStats stats;
    // In order of size the 100 frames are one of 0.004 ms, these 97, one of 20.5 ms and the stall.
    // Rank 99 is therefore 20.5 ms, and the stall shows only in the maximum.
    for (int i = 0; i < 97; ++i) stats.AddFrame(1.0 / 60.0);
    stats.AddFrame(0.0205);
    stats.AddFrame(3.0);  // a three-second stall
    stats.AddFrame(4e-6);  // a headless frame with nothing to do
    engine::FrameFigures f = stats.Summary();
    ExpectFigure(f.medianMs, 16.6667, "median");
    ExpectFigure(f.p99Ms, 20.5, "p99");
    EXPECT_DOUBLE_EQ(f.maxMs, 3000.0);
    EXPECT_EQ(f.over20Ms, 2);
    EXPECT_LT(f.workMedianMs, 0.0) << "no work was measured";

    engine::FrameStats tiny;
    for (int i = 0; i < 10; ++i) tiny.AddFrame(5e-6);
    ExpectFigure(tiny.Summary().medianMs, 0.005, "a frame of microseconds");

    engine::FrameStats one;
    one.AddFrame(0.004);
    f = one.Summary();
    // A single frame is every percentile, and never more than itself.
    EXPECT_LE(f.p99Ms, f.maxMs);
    ExpectFigure(f.medianMs, 4.0, "median of one");
    ExpectFigure(f.p99Ms, 4.0, "p99 of one");
}

// Returns the number after the first "key": in the text, or -1 when the key is absent. The 3 added
// to the key's length skips its two quotes and the colon.
double Member(const std::string& json, const std::string& key) {
    std::size_t at = json.find("\"" + key + "\":");
    return at == std::string::npos ? -1.0 : std::stod(json.substr(at + key.size() + 3));
}

TEST(FrameStatsTest, TheJsonMembersCarryEveryFigure) {
    engine::FrameStats stats;
    stats.AddFrame(0.010);
    // Only this frame has a work time, so a work median of 5 ms shows that unmeasured frames are
    // left out rather than counted as zero.
    stats.AddFrame(0.030, 0.005);
    std::string json = "{\"frames\":2," + stats.Summary().JsonMembers() + "}";
    ExpectFigure(Member(json, "frameMedianMs"), 10.0, "median");
    ExpectFigure(Member(json, "frameP95Ms"), 30.0, "p95");
    ExpectFigure(Member(json, "frameP99Ms"), 30.0, "p99");
    ExpectFigure(Member(json, "frameMaxMs"), 30.0, "max");
    EXPECT_EQ(Member(json, "framesOver20ms"), 1.0);
    ExpectFigure(Member(json, "workMedianMs"), 5.0, "work");
    // A missing key reads as -1, so this also proves that each member is present.
    for (const char* key : {"wallSeconds", "cpuSeconds", "cpuCores", "processCpuSeconds"}) EXPECT_GE(Member(json, key), 0.0) << key;
    EXPECT_GT(Member(json, "peakMemoryMB"), 1.0);
    EXPECT_EQ(json.back(), '}');
    EXPECT_EQ(json.find(",}"), std::string::npos);
}

}  // namespace
}  // namespace contrail::test
