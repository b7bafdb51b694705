/*
 * Feeds a recorded run's input and window events back by frame number and compares its state
 * hashes with the recorded ones. The constructor looks up the first change's frame; each Poll then
 * delivers the events due, applies the changes due and hands out the resulting state, so a frame
 * without a change repeats the last input.
 */
#include "replay/ReplayPlayer.h"

#include "engine/core/Time.h"
#include "engine/input/InputRecord.h"
#include "engine/runtime/Engine.h"

namespace contrail {

namespace {
// The next change's frame: the gap read at `pos` after `frame`, or 0 when none is left.
std::int64_t ReadGap(const ReplayData& data, std::size_t& pos, std::uint64_t left, std::int64_t frame) {
    std::uint64_t gap = 0;
    if (left == 0 || !engine::InputRecord::GetVarint(data.inputs, pos, gap)) return 0;
    return frame + static_cast<std::int64_t>(gap);
}
}  // namespace

ReplayPlayer::ReplayPlayer(ReplayData data) : data_(std::move(data)), changesLeft_(data_.inputCount) {
    state_.touches.reserve(engine::InputRecord::kMaxTouches);
    nextChange_ = ReadGap(data_, inputPos_, changesLeft_, 0);
}

void ReplayPlayer::Poll(engine::InputState& state) {
    const std::int64_t frame = engine::Time::frameCount();
    engine::Engine* engine = engine::Engine::Current();
    for (; nextEvent_ < data_.appEvents.size() && data_.appEvents[nextEvent_].frame <= frame; ++nextEvent_) {
        // Without an engine the event is passed over, not kept for later.
        if (!engine) continue;
        switch (data_.appEvents[nextEvent_].kind) {
            case AppEvent::KIND::FOCUS_LOST: engine->SetFocused(false); break;
            case AppEvent::KIND::FOCUS_GAINED: engine->SetFocused(true); break;
            case AppEvent::KIND::PAUSED: engine->SetPaused(true); break;
            case AppEvent::KIND::RESUMED: engine->SetPaused(false); break;
        }
    }
    // The file was checked whole when it was read, so every change decodes.
    while (nextChange_ != 0 && nextChange_ <= frame) {
        engine::InputRecord::Decode(data_.inputs, inputPos_, state_);
        --changesLeft_;
        nextChange_ = ReadGap(data_, inputPos_, changesLeft_, nextChange_);
    }
    state = state_;
}

void ReplayPlayer::Check(std::int64_t frame, std::uint64_t hash) {
    // The first hash belongs to frame 60, so frame 120 reads index 120 / 60 - 1 = 1. The frame
    // must be at least 60 and have a recorded hash.
    const std::uint64_t expected = data_.hashes[static_cast<std::size_t>(frame / ReplayFile::kFramesPerHash) - 1];
    ++checked_;
    if (hash == expected) {
        ++matched_;
        return;
    }
    // Later mismatches usually follow from the first, so only that one is kept.
    if (firstMismatch_ != 0) return;
    firstMismatch_ = static_cast<int>(frame / ReplayFile::kFramesPerHash);
    expected_ = expected;
    actual_ = hash;
}

}  // namespace contrail
