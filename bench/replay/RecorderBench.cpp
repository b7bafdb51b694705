// A run's recording at steady state: a busy player whose input changes every frame, recorded for
// the frames of ten hours of play. Prints the frame's side of the recording (the recorder's Poll and
// the hash note) as heap allocations per frame and as a share of the 16.67 ms frame budget, and the
// memory the recording holds after the first hour and at the end (it must not grow: the run goes to
// disk as it is played), each next to its bound.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "engine/core/Time.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayRecorder.h"
#include "support/AllocationCounter.h"

namespace {

namespace fs = std::filesystem;

std::atomic<long>& gAllocations = contrail::bench::allocations;
std::atomic<bool>& gCounting = contrail::bench::counting;

constexpr std::int64_t kHour = 60 * 60 * 60;
constexpr std::int64_t kFrames = 10 * kHour;
constexpr std::int64_t kCatchUp = 10'000;  // a loop with no game to run outpaces the disk: it waits now and then
constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr double kShareBound = 0.01;  // recording takes at most 1 % of the frame budget
constexpr std::size_t kHeldBound = std::size_t{1} << 20;

class BusyPlayer : public engine::InputSource {
public:
    void Poll(engine::InputState& state) override {
        const std::int64_t f = engine::Time::frameCount();
        state.pointer = {static_cast<float>(f % 720), static_cast<float>((f * 7) % 1280)};
        state.button0 = (f / 30) % 2 == 1;
        state.keys = static_cast<std::uint32_t>((f / 90) % 4);
    }
};

}  // namespace

int main() {
    const fs::path dir = fs::temp_directory_path() / ("contrail-bench-replay-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    BusyPlayer player;
    double seconds = 0.0;
    std::size_t heldAfterAnHour = 0, heldAtTheEnd = 0;
    std::uintmax_t fileBytes = 0;
    bool finished = false;
    {
        contrail::ReplayRecorder recorder(contrail::ReplayData{}, dir / "run.ctreplay", dir, &player);
        engine::InputState state;
        engine::Time::Reset();
        for (std::int64_t frame = 1; frame <= kFrames; ++frame) {
            engine::Time::BeginFrame(1.0 / 60.0);
            const bool measured = frame > kHour;  // the first hour warms up
            const auto begin = std::chrono::steady_clock::now();
            gCounting = measured;
            recorder.Poll(state);
            if (frame % contrail::ReplayFile::kFramesPerHash == 0) recorder.NoteHash(static_cast<std::uint64_t>(frame));
            gCounting = false;
            if (measured) seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            if (frame % kCatchUp == 0) recorder.Flush();
            if (frame == kHour) heldAfterAnHour = recorder.HeldBytes();
        }
        recorder.Flush();
        heldAtTheEnd = recorder.HeldBytes();
        std::string error;
        finished = recorder.Finish(error);
        if (!finished) std::printf("the recording failed: %s\n", error.c_str());
        std::error_code ec;
        fileBytes = fs::file_size(dir / "run.ctreplay", ec);
    }
    fs::remove_all(dir);

    const double measuredFrames = static_cast<double>(kFrames - kHour);
    const double share = seconds * 1000.0 / measuredFrames / kBudgetMs;
    std::printf("frames recorded: %lld (ten hours of play, an input change every frame), file: %ju bytes\n",
                static_cast<long long>(kFrames), fileBytes);
    std::printf("recording's share of the frame budget: %.4f %% (bound %.0f %%)\n", share * 100.0, kShareBound * 100.0);
    std::printf("heap allocations per frame in recording: %.4f (bound 0)\n", static_cast<double>(gAllocations.load()) / measuredFrames);
    std::printf("memory the recording holds: %zu bytes after an hour, %zu at the end (bound: the same, under %zu)\n",
                heldAfterAnHour, heldAtTheEnd, kHeldBound);
    const bool ok = finished && share <= kShareBound && gAllocations.load() == 0 && heldAtTheEnd == heldAfterAnHour &&
                    heldAtTheEnd < kHeldBound;
    if (!ok) std::printf("FAILED\n");
    return ok ? 0 : 1;
}
