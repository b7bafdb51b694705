// Replay files, opened as `--replay FILE` opens them (read, checked, the start files written into a
// data folder of their own) and played as the player plays them, frame by frame.

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>

#include "FuzzScratch.h"
#include "LoaderTargets.h"
#include "Targets.h"
#include "engine/core/Time.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRun.h"

namespace contrail::fuzz {

namespace fs = std::filesystem;

namespace {
// The frames played of each replay: enough for many changes, few enough to keep an input quick.
constexpr std::int64_t kPlayedFrames = 3600;

std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What was read writes a file that reads back the same.
void ReadsBack(const ReplayData& data) {
    const std::string written = ReplayFile::Encode(data);
    ReplayData again;
    std::string error;
    if (!ReplayFile::Parse(Bytes(written), again, error)) Broken("a replay's own file is refused: " + error);
    if (ReplayFile::Encode(again) != written) Broken("a replay's own file reads back different");
}

// Every recorded change reaches the game at its frame; the file was checked whole when it was read.
void Play(const ReplayData& data) {
    ReplayPlayer player(data);
    engine::InputState state;
    engine::Time::Reset();
    for (std::int64_t frame = 0; frame < std::min(data.frames, kPlayedFrames); ++frame) {
        engine::Time::BeginFrame(1.0 / 60.0);
        player.Poll(state);
    }
    engine::Time::Reset();
}

void Open(const std::string& bytes) {
    const fs::path file = FuzzScratch::Get().data() / "Input.ctr";
    FuzzScratch::Write(file, bytes);
    ReplayRun run;
    std::string error;
    if (!run.OpenReplay(file.string(), error)) {
        if (error.empty()) Broken("a replay was refused without a message");
        Refused(error);
        return;
    }
    const ReplayData& data = *run.replay();
    const fs::path folder = run.dataDir();
    for (const auto& [name, content] : data.startFiles)
        if (ReadAll(folder / name) != content) Broken("the start file " + name + " is not in the replay's data folder");
    if (data.hasSettings && ReadAll(run.settingsFile()) != data.settings) Broken("the replay's settings file is not written");
    ReadsBack(data);
    Play(data);
}
}  // namespace

void SetUpReplay() {
    SetUpFiles();
    // The replay's own data folders go into the scratch folder, which lives in memory.
    setenv("TMPDIR", FuzzScratch::Get().data().c_str(), 1);
}

// The bytes as they are, and with the checksum they would have, so that damage behind the checksum
// is reached too.
void RunReplay(std::string_view bytes) {
    std::string raw(bytes);
    Open(raw);
    if (raw.size() < 4) return;
    std::uint32_t crc = ReplayFile::Crc32(Bytes(raw).first(raw.size() - 4));
    for (std::size_t b = 0; b < 4; ++b) raw[raw.size() - 4 + b] = static_cast<char>((crc >> (8 * b)) & 0xFF);
    Open(raw);
}

}  // namespace contrail::fuzz
