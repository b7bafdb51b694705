/*
 * Sets one run up either to be recorded or to play a replay back, and reports how it went.
 * OpenReplay unpacks a replay into a temporary folder and must come before Attach, which chooses
 * playback if a replay is held and recording otherwise. Attach installs the player or recorder as
 * the input source and adds a stage after each frame that deals with state hashes. Detach takes
 * the final hash and unhooks the run while the engine still exists. The static save functions
 * reach the current recorder through gRun.
 */
#include "replay/ReplayRun.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <unistd.h>

#include "data/GameSettings.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/core/Screen.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/UrlOpener.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataPath.h"
#include "engine/storage/Settings.h"
#include "replay/PlaySettings.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"
#include "replay/StateHash.h"

namespace contrail {

namespace fs = std::filesystem;

namespace {
// The run the static save functions act on: the one constructed last, until it is destroyed.
ReplayRun* gRun = nullptr;
constexpr const char* kSettingsName = "ReplaySettings.json";

// Zero-padded to 16 digits, so equal hashes give equal texts: 255 becomes 00000000000000ff.
std::string Hex(std::uint64_t v) {
    char text[24];
    std::snprintf(text, sizeof text, "%016" PRIx64, v);
    return text;
}

// What the run begins with: the seed, the game's version, the data folder's start files as they are
// now, and the play settings the run has (whichever file gave them).
ReplayData StartOfRun(std::uint32_t seed) {
    ReplayData data;
    data.seed = seed;
    data.gameVersion = GameSettings::Version();
    for (const char* name : ReplayFile::kStartFiles) {
        std::string bytes, error;
        const fs::path file = engine::DataPath::Get() / name;
        // A start file that cannot be read, for instance because it does not exist yet, is left
        // out of the replay instead of stopping the recording.
        if (engine::AtomicFile::Read(file, bytes, error) != engine::AtomicFile::READ_RESULT::OK) continue;
        data.startFiles.emplace_back(name, std::move(bytes));
    }
    data.hasSettings = true;
    data.settings = PlaySettings::Of(engine::Settings::All());
    return data;
}
}  // namespace

ReplayRun::ReplayRun() { gRun = this; }

ReplayRun::~ReplayRun() {
    // The engine may be gone already (a run that ended by an error): only the input source is taken back.
    engine::InputSource* mine = player_ ? static_cast<engine::InputSource*>(player_.get()) : recorder_.get();
    // Another source may have been installed since, and that one must stay. Ours has to go before
    // its object is destroyed, or Input would keep a dangling pointer.
    if (mine && engine::Input::source() == mine) engine::Input::SetSource(nullptr);
    recorder_.reset();  // finishes the saves under way
    // Only OpenReplay sets folder_, so a recorded run deletes nothing here and the player's own
    // data folder is never touched.
    if (!folder_.empty()) {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    if (gRun == this) gRun = nullptr;
}

const ReplayData* ReplayRun::replay() const { return replay_.get(); }

// replay_ is set only once every file is written, so after a failure Attach does not take the run
// for a replay.
bool ReplayRun::OpenReplay(const std::string& path, std::string& error) {
    auto data = std::make_unique<ReplayData>();
    if (!ReplayFile::Load(path, *data, error)) return false;
    std::string pattern = (fs::temp_directory_path() / "contrail-replay-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
    if (!mkdtemp(pattern.data())) {
        error = "cannot make a temporary data folder for the replay " + engine::PrintablePath(path);
        return false;
    }
    // Noted before anything is written into it, so the destructor also removes a folder that was
    // only partly filled.
    folder_ = pattern;
    for (const auto& [name, bytes] : data->startFiles) {
        std::error_code ec;
        // A start file's name may include a folder, as Data/SaveData.json does.
        fs::create_directories((folder_ / name).parent_path(), ec);
        if (!engine::AtomicFile::Write(folder_ / name, bytes, error)) {
            error = "cannot set up the replay " + engine::PrintablePath(path) + ": " + error;
            return false;
        }
    }
    if (data->hasSettings) {
        settingsFile_ = (folder_ / kSettingsName).string();
        if (!engine::AtomicFile::Write(settingsFile_, data->settings, error)) {
            error = "cannot set up the replay " + engine::PrintablePath(path) + ": " + error;
            return false;
        }
    }
    replay_ = std::move(data);
    return true;
}

// For a replay, inner, seed and recordFile are not used. The callbacks given to the engine hold
// plain pointers to the player or recorder, so this object must outlive the frames the engine
// runs.
void ReplayRun::Attach(engine::Engine& engine, engine::InputSource* inner, std::uint32_t seed, const std::string& recordFile) {
    engine_ = &engine;
    if (replay_) {
        // The player gets its own copy, so replay() stays valid during playback.
        player_ = std::make_unique<ReplayPlayer>(*replay_);
        engine::Application::SetSystemLanguage(replay_->language.c_str());
        // A replay opens nothing outside the game, whatever it makes the player press: pages are noted.
        engine::UrlOpener::UseSystemBrowser(false);
        engine::Input::SetSource(player_.get());
        // The hash is passed as a function so that AfterFrame computes it only at frames that have
        // a recorded hash to compare with.
        engine.AddAfterFrameStage([player = player_.get()] { player->AfterFrame([] { return StateHash::Compute(); }); });
        return;
    }
    recordFile_ = recordFile;
    recorder_ = std::make_unique<ReplayRecorder>(StartOfRun(seed), recordFile, engine::DataPath::Get(), inner);
    engine::Input::SetSource(recorder_.get());
    engine.onAppEvent = [recorder = recorder_.get()](bool pause, bool value) { recorder->NoteAppEvent(pause, value); };
    engine.AddAfterFrameStage([recorder = recorder_.get()] {
        // The player compares at the same multiples of 60: a run of 150 frames notes hashes at
        // frames 60 and 120, and none for the last 30.
        if (engine::Time::frameCount() % ReplayFile::kFramesPerHash == 0) recorder->NoteHash(StateHash::Compute());
    });
}

// Needs the engine alive, as it clears a callback in it. A second call, or one without Attach,
// returns at once and keeps the hash already taken.
void ReplayRun::Detach() {
    if (!engine_) return;
    finalHash_ = StateHash::Compute();
    engine::InputSource* mine = player_ ? static_cast<engine::InputSource*>(player_.get()) : recorder_.get();
    if (engine::Input::source() == mine) engine::Input::SetSource(nullptr);
    engine_->onAppEvent = nullptr;
    engine_ = nullptr;
}

// Uses only the recorder, so it still works after Detach has let go of the engine.
bool ReplayRun::FinishRecording(std::string& error) {
    if (!recorder_) {
        error = "nothing was recorded";
        return false;
    }
    if (recorder_->Finish(error)) return true;
    error = "cannot write the replay " + recordFile_ + ": " + error;
    return false;
}

// A run that was not a replay counts as matched and leaves the message alone. A differing hash is
// reported ahead of an early end, since it says where the two runs parted.
bool ReplayRun::ReplayMatched(std::string& message) const {
    if (!player_) return true;
    const int checked = player_->secondsChecked(), matched = player_->secondsMatched();
    if (player_->firstMismatch() != 0) {
        message = "the replay differs from the recording at second " + std::to_string(player_->firstMismatch()) +
                  ": state hash " + Hex(player_->actualHash()) + ", recorded " + Hex(player_->expectedHash()) + " (" +
                  std::to_string(matched) + " of " + std::to_string(checked) + " seconds matched)";
        // A different game version is a likely cause of the mismatch, so the message names both.
        if (player_->Data().gameVersion != GameSettings::Version())
            message += "; it was recorded by version " + engine::PrintableText(player_->Data().gameVersion) + ", this is " +
                       GameSettings::Version();
        return false;
    }
    if (!player_->finished()) {
        message = "the run ended before the replay's last frame (" + std::to_string(checked) + " seconds matched)";
        return false;
    }
    // Only whole seconds are counted: a matching replay of 150 frames reports 2.
    message = "the replay matched the recording at every one of its " + std::to_string(checked) + " seconds";
    return true;
}

// Gives members without the enclosing braces, for the caller to place in its own object. The hash
// is a string because many JSON readers hold numbers as doubles, which cannot keep all 64 bits. It
// is the one Detach took, so Detach comes first.
std::string ReplayRun::JsonMembers() const {
    std::string out = "\"stateHash\":\"" + Hex(finalHash_) + "\"";
    if (recorder_) out += ",\"hashSeconds\":" + std::to_string(recorder_->hashCount());
    if (player_)
        out += ",\"replaySeconds\":" + std::to_string(player_->secondsChecked()) +
               ",\"replayMatched\":" + std::to_string(player_->secondsMatched()) +
               ",\"replayFirstMismatch\":" + std::to_string(player_->firstMismatch());
    return out;
}

// Acts only when a replay is held, so it has to follow OpenReplay. A recorded run keeps its
// setting.
void ReplayRun::KeepRewardsOff() const {
    if (replay_) engine::Settings::Set("rewards.backendServer", "");
}

// Returns the number to ask SaveOutcome about, or 0 with the reason when no recorder exists, as
// during a replay.
int ReplayRun::SaveInDataFolder(std::string& error) {
    if (!gRun || !gRun->recorder_) {
        error = "this run is not being recorded";
        return 0;
    }
    return gRun->recorder_->Save();
}

// A save can be asked about after its run is gone. It is then reported as failed, so a caller that
// keeps asking gets a final answer.
ReplaySaver::STATE ReplayRun::SaveOutcome(int id, std::string& text) {
    if (!gRun || !gRun->recorder_) {
        text = "the run has ended";
        return ReplaySaver::STATE::FAILED;
    }
    return gRun->recorder_->SaveOutcome(id, text);
}

}  // namespace contrail
