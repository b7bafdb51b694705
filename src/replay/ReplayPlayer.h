#pragma once
// Plays a recorded run back: the input source of the run, it gives the game every frame's recorded
// input (whatever the window or an autopilot would say), delivers the recorded window events before
// their frames, checks the state hash of every 60th frame against the recorded one, and asks the run
// to end after its last recorded frame.

#include <cstdint>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "replay/ReplayFile.h"

namespace contrail {

class ReplayPlayer : public engine::InputSource {
public:
    explicit ReplayPlayer(ReplayData data);

    void Poll(engine::InputState& state) override;
    // The window's input is not used: the recording is the input.
    bool Wrap(engine::InputSource* /*platform*/) override { return true; }
    // After every frame: at every 60th frame compares the state hash (computed by `hash`), and after
    // the last recorded frame asks the run to end.
    template <typename HashNow>
    void AfterFrame(HashNow hash);

    // Seconds whose hash was compared, and how many of them matched.
    int secondsChecked() const { return checked_; }
    int secondsMatched() const { return matched_; }
    // The first second (from 1) whose hash differed, 0 when none did; the two hashes then.
    int firstMismatch() const { return firstMismatch_; }
    std::uint64_t expectedHash() const { return expected_; }
    std::uint64_t actualHash() const { return actual_; }
    // The whole recording was played (no earlier end of the run).
    bool finished() const { return finished_; }
    const ReplayData& Data() const { return data_; }

private:
    void Check(std::int64_t frame, std::uint64_t hash);

    ReplayData data_;
    engine::InputState state_;   // the input of the frame last played
    std::size_t inputPos_ = 0;   // the next change's place in data_.inputs
    std::uint64_t changesLeft_ = 0;
    std::int64_t nextChange_ = 0;  // the frame of the next change, 0 when none is left
    std::size_t nextEvent_ = 0;    // the next app event to deliver
    int checked_ = 0;
    int matched_ = 0;
    int firstMismatch_ = 0;
    std::uint64_t expected_ = 0, actual_ = 0;
    bool finished_ = false;
};

template <typename HashNow>
void ReplayPlayer::AfterFrame(HashNow hash) {
    const std::int64_t frame = engine::Time::frameCount();
    if (frame % ReplayFile::kFramesPerHash == 0 && static_cast<std::size_t>(frame / ReplayFile::kFramesPerHash) <= data_.hashes.size())
        Check(frame, hash());
    if (frame >= data_.frames && !finished_) {
        finished_ = true;
        engine::Application::Quit();
    }
}

}  // namespace contrail
