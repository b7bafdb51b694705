#pragma once
// The replay file: what a run needs to be played again exactly and the state hashes it must meet.
// It is written as the run goes, part after part, and closed by an end mark once the run's length is
// known.
//
//   "CTRPLAY\x1a"  magic (8 bytes)
//   version        1 byte (kVersion)
//   seed, screen width, screen height          varints
//   language, game version                      length-prefixed texts
//   start files    count, then (name, bytes) pairs: the data folder's files the run began with
//   settings       a flag byte, then when it is 1 the play settings the run had (PlaySettings), as
//                  the text of one JSON object
//   parts          each a byte 1, then what the run added since the part before:
//     inputs       varint count of changes, varint byte length, varint packed length, then the
//                  changes packed by zlib: for each, the frames since the previous change of the run
//                  (varint, at least 1) and an InputRecord change
//     app events   varint count, then for each the frames since the previous event of the run
//                  (varint) and its kind (1 byte, AppEvent::KIND); an event belongs before the frame it names
//     hashes       varint count, then one little-endian 64-bit state hash per whole second of frames
//   end            a byte 0, then varint: the frames the run lasted
//   checksum       CRC-32 of everything before it, little-endian (4 bytes)
//
// Files of an older version are refused: their plays ran with other draws or other maths.
//
// Parsing is a function of the bytes alone, so a damaged or foreign file is refused with the reason
// whatever it holds. Settings beyond the play settings are dropped as the file is read, in its
// settings and in the player's settings file that replays once carried among their start files.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace contrail {

// The window went to the background or came back, or lost or gained focus, before a frame.
struct AppEvent {
    enum class KIND : std::uint8_t { FOCUS_LOST, FOCUS_GAINED, PAUSED, RESUMED };
    std::int64_t frame = 1;  // the frame it came before (from 1)
    KIND kind = KIND::FOCUS_LOST;
    bool operator==(const AppEvent&) const = default;
};

struct ReplayData {
    std::uint32_t seed = 0;
    int screenWidth = 720;  // the device size the run had, in pixels
    int screenHeight = 1280;
    std::string language;     // the game's language (an English name, as the localisation tables call it)
    std::string gameVersion;  // the settings' version string of the game that recorded it
    // The data folder's files when the run began, by path inside the folder (one of kStartFiles).
    std::vector<std::pair<std::string, std::string>> startFiles;
    bool hasSettings = false;  // the settings below are given
    std::string settings;      // the play settings the run had (PlaySettings), one JSON object
    std::int64_t frames = 0;   // frames the run lasted
    std::uint64_t inputCount = 0;       // input changes recorded
    std::vector<std::uint8_t> inputs;   // the changes, as the layout above says
    std::vector<AppEvent> appEvents;    // in frame order
    std::vector<std::uint64_t> hashes;  // the state hash at every 60th frame
};

class ReplayFile {
public:
    // Raised whenever the file's layout, the numbers a seed draws (engine::RandomStream) or the play's
    // maths (engine/core/FloatMath) change, so that a replay is never played with draws or figures
    // other than those it was recorded with. 3: the play's own trigonometry (2's layout).
    static constexpr std::uint8_t kVersion = 3;
    static constexpr int kFramesPerHash = 60;
    // The start files a replay may hold: nothing else is ever written from one. (Older replays also
    // held the player's "Settings.json", of which only the play settings are read.)
    static constexpr const char* kStartFiles[] = {"Data/SaveData.json", "GameServices.json"};
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;  // each start file and the settings
    static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;     // a whole replay
    static constexpr std::size_t kMaxInputBytes = std::size_t{256} << 20;  // the inputs unpacked

    // The file's bytes (its inputs, events and hashes in one part).
    static std::string Encode(const ReplayData& data);
    // The file in pieces, as a recording writes it while the run goes on: the start (mark, version,
    // header, start files and settings: `data`'s other fields are not used), a part (`eventFrame` is
    // the frame of the run's last event written, and becomes that of the part's last), and the end
    // with the checksum (`crcBefore` is Crc32 of all that came before it). Each is added to `out`.
    static void EncodeStart(const ReplayData& data, std::vector<std::uint8_t>& out);
    static void EncodePart(std::uint64_t inputCount, std::span<const std::uint8_t> inputs, std::span<const AppEvent> appEvents,
                           std::span<const std::uint64_t> hashes, std::int64_t& eventFrame, std::vector<std::uint8_t>& out);
    static void EncodeEnd(std::int64_t frames, std::uint32_t crcBefore, std::vector<std::uint8_t>& out);
    // Reads a replay from its bytes: true and `data` filled, or false with what is wrong in `error`
    // (a sentence without the file's name).
    static bool Parse(std::span<const std::uint8_t> bytes, ReplayData& data, std::string& error);
    // Reads and parses a file; the error then names the file.
    static bool Load(const std::string& path, ReplayData& data, std::string& error);

    // CRC-32 of `bytes`, or of what came before them and them when `crc` is that of what came before.
    static std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);
};

}  // namespace contrail
