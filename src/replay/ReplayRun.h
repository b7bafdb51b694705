#pragma once
// Recording and playing back a whole run, as the program does it: every run is recorded as it goes
// (so the pause form can save the play so far, and --record has the whole run in its file at the
// end); --replay plays a file back in a new temporary data folder that holds the files the recorded
// run began with.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "replay/ReplayFile.h"
#include "replay/ReplaySaver.h"

namespace engine {
class Engine;
class InputSource;
}  // namespace engine

namespace contrail {

class ReplayPlayer;
class ReplayRecorder;

class ReplayRun {
public:
    ReplayRun();
    ~ReplayRun();
    ReplayRun(const ReplayRun&) = delete;
    ReplayRun& operator=(const ReplayRun&) = delete;

    // A replay run: reads the file and makes the temporary data folder holding its start files (and
    // its settings file). False with a message naming the file and what is wrong.
    bool OpenReplay(const std::string& path, std::string& error);
    const ReplayData* replay() const;
    // The replay's data folder and settings file (empty when it had none).
    std::string dataDir() const { return folder_.string(); }
    std::string settingsFile() const { return settingsFile_; }

    // Once the engine exists: a replay run's input comes from the recording, and its web pages are
    // only noted, never opened; any other run is recorded in front of `inner` (the autopilot, or null
    // for the window's own input), into the --record file `recordFile` when it is not empty. Installs
    // the input source, the per-second hash and the window events.
    void Attach(engine::Engine& engine, engine::InputSource* inner, std::uint32_t seed, const std::string& recordFile = {});
    // After the run, before the engine goes: notes the final state hash and takes the input source
    // and the window events back.
    void Detach();

    // After the run: closes the recording and puts it in place of the --record file (waits for the
    // disk); false with a message naming the file.
    bool FinishRecording(std::string& error);
    // A replay run's verdict: true when every second compared matched; otherwise `message` tells the
    // first second that differed.
    bool ReplayMatched(std::string& message) const;
    // The JSON members a headless run's line adds: the final state hash and, for a replay, its result.
    std::string JsonMembers() const;

    // A replay run keeps the reward-points client off, whatever its settings say, so a replay never
    // talks to the live service (before the client is made).
    void KeepRewardsOff() const;

    // Hands the play so far to be saved as a new file in the data folder's "Replays" folder in the
    // background; the save's number for SaveOutcome, or 0 (and `error`) when no run is being recorded.
    static int SaveInDataFolder(std::string& error);
    // How that save stands; once done, `text` is the file's name or why it was not saved.
    static ReplaySaver::STATE SaveOutcome(int id, std::string& text);

private:
    std::unique_ptr<ReplayData> replay_;
    std::unique_ptr<ReplayPlayer> player_;
    std::unique_ptr<ReplayRecorder> recorder_;
    std::filesystem::path folder_;  // the replay's temporary data folder, removed at the end
    std::string settingsFile_;
    std::string recordFile_;
    engine::Engine* engine_ = nullptr;
    std::uint64_t finalHash_ = 0;
};

}  // namespace contrail
