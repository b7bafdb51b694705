// A recording as a long run makes it: what the recorder holds in memory stays the same however long
// the run goes on (the run goes to disk as it is played), and the file it leaves plays every frame
// back as it was.
#include "replay/ReplayRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

#include "engine/core/Time.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayPlayer.h"

namespace contrail {
namespace {

namespace fs = std::filesystem;

// A busy player: the pointer moves every frame, the button goes down and up, and now and then two
// fingers touch, so every frame is an input change.
engine::InputState InputOf(std::int64_t frame) {
    engine::InputState s;
    s.pointer = {static_cast<float>(frame % 720), static_cast<float>((frame * 7) % 1280)};
    s.button0 = (frame / 30) % 2 == 1;
    if (frame % 1000 < 40)
        for (int f = 0; f < 2; ++f) s.touches.push_back({f, {100.0f + static_cast<float>(f), 300.5f}, {}, engine::TouchPhase::Moved});
    return s;
}

class BusyPlayer : public engine::InputSource {
public:
    void Poll(engine::InputState& state) override { state = InputOf(engine::Time::frameCount()); }
};

class ReplayRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("contrail-replay-recorder-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Time::Reset();
    }
    void TearDown() override {
        engine::Time::Reset();
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(ReplayRecorderTest, ALongRunHoldsTheSameMemoryThroughoutAndItsFilePlaysEveryFrameBack) {
    constexpr std::int64_t kFrames = 1'000'000;  // over four and a half hours of play, a change every frame
    constexpr std::int64_t kLook = 50'000, kCatchUp = 10'000;
    constexpr std::size_t kBound = std::size_t{1} << 20;
    const fs::path file = dir / "long.ctreplay";
    BusyPlayer player;
    ReplayData start;
    start.seed = 31;
    std::size_t firstHeld = 0, mostHeld = 0;
    {
        ReplayRecorder recorder(start, file, dir, &player);
        engine::InputState state;
        for (std::int64_t frame = 1; frame <= kFrames; ++frame) {
            engine::Time::BeginFrame(1.0 / 60.0);
            recorder.Poll(state);
            if (frame % ReplayFile::kFramesPerHash == 0) recorder.NoteHash(static_cast<std::uint64_t>(frame) * 0x9E3779B97F4A7C15ull);
            // A loop with no game to run outpaces any disk: it waits for the writer now and then, as
            // a run never needs to.
            if (frame % kCatchUp == 0) recorder.Flush();
            if (frame % kLook != 0) continue;
            const std::size_t held = recorder.HeldBytes();
            if (firstHeld == 0) firstHeld = held;
            mostHeld = std::max(mostHeld, held);
        }
        EXPECT_EQ(recorder.inputCount(), static_cast<std::uint64_t>(kFrames));
        std::string error;
        ASSERT_TRUE(recorder.Finish(error)) << error;
    }
    EXPECT_EQ(mostHeld, firstHeld) << "the memory held grew with the run";
    EXPECT_LT(mostHeld, kBound);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir)) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"long.ctreplay"}) << "no temporary is left";

    ReplayData data;
    std::string error;
    ASSERT_TRUE(ReplayFile::Load(file.string(), data, error)) << error;
    EXPECT_EQ(data.seed, 31u);
    EXPECT_EQ(data.frames, kFrames);
    ASSERT_EQ(data.hashes.size(), static_cast<std::size_t>(kFrames / ReplayFile::kFramesPerHash));
    EXPECT_EQ(data.hashes.back(), static_cast<std::uint64_t>(data.hashes.size() * ReplayFile::kFramesPerHash) * 0x9E3779B97F4A7C15ull);
    ReplayPlayer back(std::move(data));
    engine::Time::Reset();
    engine::InputState state;
    std::int64_t differ = 0;
    for (std::int64_t frame = 1; frame <= kFrames; ++frame) {
        engine::Time::BeginFrame(1.0 / 60.0);
        back.Poll(state);
        const engine::InputState want = InputOf(frame);
        if (differ == 0 && (state.pointer.x != want.pointer.x || state.pointer.y != want.pointer.y || state.button0 != want.button0 ||
                            state.touches.size() != want.touches.size()))
            differ = frame;
    }
    EXPECT_EQ(differ, 0) << "the first frame played back otherwise";
}

// A recording that cannot be kept says why: in the saves the player asks for, and at the end of a
// --record run.
TEST_F(ReplayRecorderTest, ARecordingThatCannotBeKeptSaysWhy) {
    BusyPlayer player;
    engine::InputState state;
    {
        ReplayRecorder recorder(ReplayData{}, {}, dir / "gone", &player);
        engine::Time::BeginFrame(1.0 / 60.0);
        recorder.Poll(state);
        const int save = recorder.Save();
        recorder.Flush();
        std::string text;
        EXPECT_EQ(recorder.SaveOutcome(save, text), ReplaySaver::STATE::FAILED);
        EXPECT_NE(text.find("cannot create a file for the recording in " + (dir / "gone").string()), std::string::npos) << text;
    }
    ReplayRecorder recorder(ReplayData{}, dir / "gone" / "run.ctreplay", dir, &player);
    recorder.Poll(state);
    std::string error;
    EXPECT_FALSE(recorder.Finish(error));
    EXPECT_NE(error.find("cannot create a temporary file for " + (dir / "gone" / "run.ctreplay").string()), std::string::npos) << error;
}

}  // namespace
}  // namespace contrail
