#pragma once
// Records a run as it is played: every frame's input as the game saw it (changes only), the window's
// focus and background events, and the state hash of every 60th frame, on top of what the run began
// with (seed, screen, language, start files, play settings). It sits in front of the run's own input
// source (the autopilot, or the window's input it is handed) and passes that source's input on
// untouched. What it notes goes to disk as the run goes (ReplayWriter), so it holds the same memory
// however long the run lasts; the play so far can be saved as a replay at any moment.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "replay/ReplayFile.h"
#include "replay/ReplaySaver.h"

namespace contrail {

class ReplayWriter;

class ReplayRecorder : public engine::InputSource {
public:
    // `start` holds what the run began with (its frames, inputs, events and hashes are not used).
    // The recording is written beside `recordFile` to become it at the end (--record), or when that
    // is empty kept in `dataFolder` for the run's saves only; saves go to `dataFolder`/Replays.
    ReplayRecorder(ReplayData start, const std::filesystem::path& recordFile, const std::filesystem::path& dataFolder,
                   engine::InputSource* inner = nullptr);
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    void Poll(engine::InputState& state) override;
    // Handed to the inner source when there is one; otherwise the window's source becomes the inner one.
    bool Wrap(engine::InputSource* platform) override;

    // Keeps an app event that comes before the next frame.
    void NoteAppEvent(bool pause, bool value);
    // Keeps the state hash of the frame running (called at every 60th frame).
    void NoteHash(std::uint64_t hash);

    // The frames recorded, the input changes among them and the hashes noted.
    std::int64_t frames() const { return frames_; }
    std::uint64_t inputCount() const { return inputCount_; }
    std::uint64_t hashCount() const { return hashCount_; }

    // Saves the run so far as a new file in the saves folder, in the background; the save's number.
    int Save();
    ReplaySaver::STATE SaveOutcome(int id, std::string& text) const;
    // At the end of the run: closes the recording and, for --record, puts it in place of its file
    // (waits for the disk). False with why.
    bool Finish(std::string& error);

    // The memory the recording holds.
    std::size_t HeldBytes() const;
    // Waits until all noted so far is on disk (tests).
    void Flush();

private:
    void StartOnce();

    std::optional<ReplayData> start_;  // until the first frame has given it its screen and language
    std::unique_ptr<ReplayWriter> writer_;
    engine::InputSource* inner_ = nullptr;
    bool innerIsPlatform_ = false;  // the inner source is the window's, handed over by Wrap
    engine::InputState last_;       // the state of the last frame recorded
    std::int64_t lastChange_ = 0;   // the frame of the last change recorded
    std::int64_t frames_ = 0;
    std::uint64_t inputCount_ = 0;
    std::uint64_t hashCount_ = 0;
    std::vector<std::uint8_t> change_;  // the change being made, keeping its room
};

}  // namespace contrail
