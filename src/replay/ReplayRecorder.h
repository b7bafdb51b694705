#pragma once
// Records a run as it is played: every frame's input as the game saw it (changes only), the window's
// focus and background events, and the state hash of every 60th frame, on top of what the run began
// with (seed, screen, language, start files, settings). It sits in front of the run's own input
// source (the autopilot, or the window's input it is handed) and passes that source's input on
// untouched. The play so far can be taken as replay bytes at any moment.

#include <cstdint>
#include <vector>

#include "engine/input/Input.h"
#include "replay/ReplayFile.h"

namespace contrail {

class ReplayRecorder : public engine::InputSource {
public:
    // `start` holds what the run began with; its frames, inputs, events and hashes are filled here.
    explicit ReplayRecorder(ReplayData start, engine::InputSource* inner = nullptr);
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // The recorder of the run, or null (for the pause form's "save replay").
    static ReplayRecorder* Current();

    void Poll(engine::InputState& state) override;
    // Handed to the inner source when there is one; otherwise the window's source becomes the inner one.
    bool Wrap(engine::InputSource* platform) override;

    // Keeps an app event that comes before the next frame.
    void NoteAppEvent(bool pause, bool value);
    // Keeps the state hash of the frame running (called at every 60th frame).
    void NoteHash(std::uint64_t hash) { data_.hashes.push_back(hash); }

    // The run so far, as a replay.
    const ReplayData& Data() const { return data_; }
    ReplayData Snapshot() const;
    std::string Bytes() const { return ReplayFile::Encode(Snapshot()); }

private:
    ReplayData data_;
    engine::InputSource* inner_ = nullptr;
    bool innerIsPlatform_ = false;  // the inner source is the window's, handed over by Wrap
    engine::InputState last_;       // the state of the last frame recorded
    std::int64_t lastChange_ = 0;   // the frame of the last change recorded
};

}  // namespace contrail
