/*
 * Turns a recorded run into bytes and back. The layout is a mark and version byte, the start
 * state, any number of parts (inputs, window events, state hashes), then an end mark with the
 * frame count and a checksum over all before it. The Encode functions and the Read functions
 * mirror each other field by field, so a change to one side needs the same change on the other and
 * a new version. Parse checks mark, version and checksum first, then passes one Reader through the
 * sections in order; whatever fails, the caller gets an empty ReplayData and a reason.
 */
#include "replay/ReplayFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <zlib.h>

#include "engine/core/RegularFile.h"
#include "engine/core/Screen.h"
#include "engine/core/TextFormat.h"
#include "engine/input/InputRecord.h"
#include "replay/PlaySettings.h"

namespace contrail {

namespace {

constexpr char kMagic[8] = {'C', 'T', 'R', 'P', 'L', 'A', 'Y', '\x1a'};
constexpr int kMaxScreen = 16384;
constexpr std::size_t kMaxText = 256;
constexpr const char* kOldSettingsFile = "Settings.json";  // the player's settings, in older replays
constexpr std::uint8_t kPartMark = 1;
constexpr std::uint8_t kEndMark = 0;
// Far beyond a real run, yet small enough that frame sums and the casts to signed 64 bits cannot
// overflow.
constexpr std::uint64_t kMaxFrames = std::uint64_t{1} << 40;

using Bytes = std::vector<std::uint8_t>;

// The length goes first, as Reader::Text expects it; the bytes follow as they are, with no
// terminator.
void PutText(std::string_view text, Bytes& out) {
    engine::InputRecord::PutVarint(text.size(), out);
    out.insert(out.end(), text.begin(), text.end());
}

// Reads the parts of a replay in order; the first failure keeps its reason.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // Fail returns false, so "read || Fail(reason)" gives the result and records the reason in one
    // expression.
    bool Varint(std::uint64_t& value, const char* what) {
        return engine::InputRecord::GetVarint(bytes_, pos_, value) || Fail(std::string("it ends inside ") + what);
    }
    bool Number(std::uint64_t& value, std::uint64_t max, const char* what) {
        if (!Varint(value, what)) return false;
        return value <= max || Fail(std::string("its ") + what + " is out of range (" + std::to_string(value) + ")");
    }
    // The size is held against both the caller's limit and the bytes left before anything is
    // copied, so a false length cannot cause a large allocation or a read past the end.
    bool Text(std::string& text, std::size_t max, const char* what) {
        std::uint64_t size = 0;
        if (!Number(size, max, what)) return false;
        if (bytes_.size() - pos_ < size) return Fail(std::string("it ends inside ") + what);
        text.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), static_cast<std::size_t>(size));
        pos_ += static_cast<std::size_t>(size);
        return true;
    }
    bool Byte(std::uint8_t& b, const char* what) {
        if (pos_ >= bytes_.size()) return Fail(std::string("it ends inside ") + what);
        b = bytes_[pos_++];
        return true;
    }
    // A later failure does not replace the reason, so the message names the place where reading
    // first went wrong.
    bool Fail(std::string reason) {
        if (error_.empty()) error_ = std::move(reason);
        return false;
    }
    std::size_t pos() const { return pos_; }
    // Moves without a bounds check; the caller must already know that n bytes are there.
    void Skip(std::size_t n) { pos_ += n; }
    std::size_t left() const { return bytes_.size() - pos_; }
    const std::string& error() const { return error_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    std::string error_;
};

bool KnownStartFile(const std::string& name) {
    return std::any_of(std::begin(ReplayFile::kStartFiles), std::end(ReplayFile::kStartFiles),
                       [&](const char* known) { return name == known; });
}

bool ReadHeader(Reader& in, ReplayData& data) {
    std::uint64_t seed = 0, w = 0, h = 0;
    if (!in.Number(seed, UINT32_MAX, "seed") || !in.Number(w, kMaxScreen, "screen width") ||
        !in.Number(h, kMaxScreen, "screen height"))
        return false;
    // The widths were limited to kMaxScreen above, so they fit an int when stored below; this asks
    // the further question of whether the game accepts such a screen.
    if (std::string why = engine::ScreenSizeProblem(static_cast<std::int64_t>(w), static_cast<std::int64_t>(h)); !why.empty())
        return in.Fail("its screen size " + std::to_string(w) + "x" + std::to_string(h) + " is refused: " + why);
    data.seed = static_cast<std::uint32_t>(seed);
    data.screenWidth = static_cast<int>(w);
    data.screenHeight = static_cast<int>(h);
    return in.Text(data.language, kMaxText, "language") && in.Text(data.gameVersion, kMaxText, "game version");
}

bool ReadStartFiles(Reader& in, ReplayData& data) {
    std::uint64_t count = 0;
    // One more than the known names, because an older replay can also carry the player's settings
    // file.
    if (!in.Number(count, std::size(ReplayFile::kStartFiles) + 1, "count of start files")) return false;
    std::vector<std::string> names;  // read so far, kept or not
    for (std::uint64_t i = 0; i < count; ++i) {
        std::string name, bytes;
        if (!in.Text(name, kMaxText, "start file name")) return false;
        const bool settingsFile = name == kOldSettingsFile;
        if (!KnownStartFile(name) && !settingsFile)
            return in.Fail("it holds a start file \"" + engine::PrintableText(name) + "\" that the game never keeps");
        // Names are noted even for a settings file that is then dropped, so a second copy of it is
        // still refused as a repeat.
        if (std::find(names.begin(), names.end(), name) != names.end())
            return in.Fail("it holds the start file \"" + name + "\" twice");
        names.push_back(name);
        if (!in.Text(bytes, ReplayFile::kMaxFileBytes, "start file")) return false;
        // The recorded run ignored a settings file it could not read; of one it read, only the play
        // settings are kept.
        std::string unused;
        if (settingsFile && !PlaySettings::Keep(bytes, unused)) continue;
        data.startFiles.emplace_back(std::move(name), std::move(bytes));
    }
    std::uint8_t hasSettings = 0;
    if (!in.Byte(hasSettings, "settings")) return false;
    if (hasSettings > 1) return in.Fail("its settings flag is neither 0 nor 1");
    data.hasSettings = hasSettings == 1;
    if (!data.hasSettings) return true;
    std::string why;
    if (!in.Text(data.settings, ReplayFile::kMaxFileBytes, "settings")) return false;
    // Unlike the older settings file above, which is skipped when it cannot be read, settings in
    // this field must be readable or the whole replay is refused. Keep also cuts them to the play
    // settings, whatever the file carried.
    return PlaySettings::Keep(data.settings, why) || in.Fail("its settings cannot be read: " + why);
}

// Every change must decode, come at least a frame after the one before and within the run.
bool CheckInputs(Reader& in, const ReplayData& data) {
    std::span<const std::uint8_t> inputs(data.inputs);
    std::size_t pos = 0;
    std::int64_t frame = 0;
    engine::InputState state;
    for (std::uint64_t i = 0; i < data.inputCount; ++i) {
        std::uint64_t gap = 0;
        if (!engine::InputRecord::GetVarint(inputs, pos, gap)) return in.Fail("input change " + std::to_string(i + 1) + " is cut short");
        // The frame never passes data.frames, so the subtraction stays at zero or above. In a run
        // of 100 frames with the last change at 90, a gap of 10 is accepted and 11 is refused; a
        // gap of 0 would put two changes in one frame.
        if (gap == 0 || gap > static_cast<std::uint64_t>(data.frames - frame))
            return in.Fail("input change " + std::to_string(i + 1) + " falls outside the run's " + std::to_string(data.frames) + " frames");
        frame += static_cast<std::int64_t>(gap);
        if (!engine::InputRecord::Decode(inputs, pos, state))
            return in.Fail("input change " + std::to_string(i + 1) + " (frame " + std::to_string(frame) + ") is damaged");
    }
    return pos == inputs.size() || in.Fail("its inputs hold bytes after the last change");
}

// One part's input changes, added to those before: their count, their length unpacked and packed,
// and the packed bytes.
bool ReadInputs(Reader& in, std::span<const std::uint8_t> bytes, ReplayData& data) {
    std::uint64_t count = 0, inputBytes = 0, packedBytes = 0;
    // The limit is for the whole run, not for one part: what earlier parts unpacked is taken off,
    // and as no part may exceed the room left, this cannot go below zero.
    const std::uint64_t room = ReplayFile::kMaxInputBytes - data.inputs.size();
    if (!in.Varint(count, "count of input changes") || !in.Number(inputBytes, room, "input length") ||
        !in.Number(packedBytes, in.left(), "packed input length"))
        return false;
    // A change holds at least its frame gap's byte.
    if (count > inputBytes) return in.Fail("its count of input changes is more than its inputs hold (" + std::to_string(count) + ")");
    // Deflate packs at most about 1032 bytes into one, so a small file cannot make us set aside
    // hundreds of megabytes for inputs it could never hold.
    constexpr std::uint64_t kMaxDeflateRatio = 1032;
    // Ten packed bytes allow 10 * 1032 + 64 = 10384 unpacked ones. The test must come before the
    // resize, which is where the memory is taken.
    if (inputBytes > packedBytes * kMaxDeflateRatio + 64) return in.Fail("its input length is more than its packed inputs can hold");
    const std::size_t at = data.inputs.size();
    data.inputs.resize(at + static_cast<std::size_t>(inputBytes));
    // zlib reads this as the room in the target and overwrites it with the size produced, so
    // comparing it afterwards catches inputs that unpack to less than was declared.
    uLongf unpacked = static_cast<uLongf>(inputBytes);
    if (inputBytes > 0 && (uncompress(data.inputs.data() + at, &unpacked, bytes.data() + in.pos(), static_cast<uLong>(packedBytes)) != Z_OK ||
                           unpacked != inputBytes))
        return in.Fail("its inputs do not unpack");
    // uncompress read straight from the span at the reader's position, so the reader has to be
    // moved past the packed bytes by hand. This holds only while `bytes` is the same span the
    // reader was built on.
    in.Skip(static_cast<std::size_t>(packedBytes));
    data.inputCount += count;
    return true;
}

// One part's window events, after `frame`, the frame of the event before them.
bool ReadAppEvents(Reader& in, ReplayData& data, std::int64_t& frame) {
    std::uint64_t count = 0;
    if (!in.Varint(count, "count of window events")) return false;
    // An event takes at least two bytes, one of gap and one of kind. Dividing what is left, rather
    // than doubling the count, keeps a huge count from wrapping round.
    if (in.left() / 2 < count) return in.Fail("it ends inside the window events");
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t gap = 0;
        std::uint8_t kind = 0;
        if (!in.Varint(gap, "window events") || !in.Byte(kind, "window events")) return false;
        const std::size_t n = data.appEvents.size() + 1;
        // A gap of 0 is fine here, as several events may share a frame, but the first event must
        // land on frame 1 or later. The run's length is not yet known, so only kMaxFrames bounds
        // the sum; ReadBody checks the real end.
        if (gap > kMaxFrames - static_cast<std::uint64_t>(frame) || frame + static_cast<std::int64_t>(gap) < 1)
            return in.Fail("window event " + std::to_string(n) + " falls outside the run's frames");
        // RESUMED is taken as the highest kind; one added after it would be refused until this
        // bound moves.
        if (kind > static_cast<std::uint8_t>(AppEvent::KIND::RESUMED))
            return in.Fail("window event " + std::to_string(n) + " is of no known kind (" + std::to_string(kind) + ")");
        frame += static_cast<std::int64_t>(gap);
        data.appEvents.push_back({frame, static_cast<AppEvent::KIND>(kind)});
    }
    return true;
}

bool ReadHashes(Reader& in, std::span<const std::uint8_t> bytes, ReplayData& data) {
    std::uint64_t count = 0;
    if (!in.Varint(count, "count of state hashes")) return false;
    // The loop below indexes the span directly, so this check has to come first. The division
    // avoids the overflow that count * 8 could have.
    if (in.left() / 8 < count) return in.Fail("it ends inside the state hashes");
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t hash = 0;
        // The lowest byte comes first, whatever the machine's own byte order, as EncodePart writes
        // it.
        for (int b = 0; b < 8; ++b) hash |= static_cast<std::uint64_t>(bytes[in.pos() + static_cast<std::size_t>(b)]) << (8 * b);
        data.hashes.push_back(hash);
        in.Skip(8);
    }
    return true;
}

// The three sections have no marks of their own; their order alone tells them apart, and && stops
// at the first that fails.
bool ReadPart(Reader& in, std::span<const std::uint8_t> bytes, ReplayData& data, std::int64_t& eventFrame) {
    return ReadInputs(in, bytes, data) && ReadAppEvents(in, data, eventFrame) && ReadHashes(in, bytes, data);
}

// A run is hashed after every 60th frame, so its hashes tell how long it lasted: the frames after the
// last hash are fewer than a hash's 60, or just 60 when the play was taken during the frame whose hash
// was still to come. A frame count they do not account for would have the replay run on unchecked.
bool HashesCoverFrames(Reader& in, std::uint64_t hashes, std::uint64_t frames) {
    constexpr std::uint64_t kPer = ReplayFile::kFramesPerHash;
    if (hashes > frames / kPer)
        return in.Fail("it holds " + std::to_string(hashes) + " state hashes, more than its " + std::to_string(frames) +
                       " frames have seconds");
    if (frames > (hashes + 1) * kPer)
        return in.Fail("it claims " + std::to_string(frames) + " frames, more than its " + std::to_string(hashes) +
                       " state hashes account for (at most " + std::to_string((hashes + 1) * kPer) + ")");
    return true;
}

// The parts, then the end mark and the frame count.
bool ReadBody(Reader& in, std::span<const std::uint8_t> bytes, ReplayData& data) {
    std::uint64_t frames = 0;
    // Lives outside the loop because event gaps run on across parts: the first event of a part is
    // counted from the last event of the part before.
    std::int64_t eventFrame = 0;
    for (std::uint8_t mark = 0;;) {
        if (!in.Byte(mark, "its parts (it has no end mark: the run that wrote it may not have finished)")) return false;
        if (mark == kEndMark) break;
        if (mark != kPartMark) return in.Fail("it holds a part of no known kind (" + std::to_string(mark) + ")");
        if (!ReadPart(in, bytes, data, eventFrame)) return false;
    }
    if (!in.Number(frames, kMaxFrames, "frame count")) return false;
    data.frames = static_cast<std::int64_t>(frames);
    if (!CheckInputs(in, data)) return false;
    // Event frames never go down, so checking the last one covers them all.
    if (eventFrame > data.frames) return in.Fail("window event " + std::to_string(data.appEvents.size()) + " falls outside the run's frames");
    if (!HashesCoverFrames(in, data.hashes.size(), frames)) return false;
    return in.left() == 0 || in.Fail("it holds " + std::to_string(in.left()) + " bytes after its end");
}

// Writes the count, the plain length, the packed length and the packed bytes, in the order
// ReadInputs takes them. With no inputs nothing is packed and both lengths are 0.
void PutPartInputs(std::uint64_t count, std::span<const std::uint8_t> inputs, Bytes& out) {
    using engine::InputRecord;
    InputRecord::PutVarint(count, out);
    InputRecord::PutVarint(inputs.size(), out);
    // compressBound gives the largest size the packed form can have; compress2 then sets
    // packedSize to the size really used, and only that much is copied out.
    Bytes packed(inputs.empty() ? 0 : compressBound(static_cast<uLong>(inputs.size())));
    uLongf packedSize = static_cast<uLongf>(packed.size());
    if (!inputs.empty())
        compress2(packed.data(), &packedSize, inputs.data(), static_cast<uLong>(inputs.size()), Z_BEST_COMPRESSION);
    InputRecord::PutVarint(packedSize, out);
    out.insert(out.end(), packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(packedSize));
}

}  // namespace

// The usual reflected CRC-32, one table step per byte. Undoing the final inversion on entry lets a
// result be passed back in as `crc`: Crc32(b, Crc32(a)) equals the checksum of a followed by b,
// and a `crc` of 0 starts afresh.
std::uint32_t ReplayFile::Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc ^= 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Everything known before the first frame. It appends to `out`, and Parse expects the mark to be
// the very first bytes of the file.
void ReplayFile::EncodeStart(const ReplayData& data, Bytes& out) {
    out.insert(out.end(), std::begin(kMagic), std::end(kMagic));
    out.push_back(kVersion);
    using engine::InputRecord;
    InputRecord::PutVarint(data.seed, out);
    InputRecord::PutVarint(static_cast<std::uint64_t>(data.screenWidth), out);
    InputRecord::PutVarint(static_cast<std::uint64_t>(data.screenHeight), out);
    PutText(data.language, out);
    PutText(data.gameVersion, out);
    InputRecord::PutVarint(data.startFiles.size(), out);
    for (const auto& [name, bytes] : data.startFiles) {
        PutText(name, out);
        PutText(bytes, out);
    }
    out.push_back(data.hasSettings ? 1 : 0);
    if (data.hasSettings) PutText(data.settings, out);
}

// Appends one self-contained stretch of the run. `eventFrame` must start at 0 and be handed on
// unchanged from part to part: events at frames 100 and 130 are stored as gaps 100 and 30 and
// leave it at 130. Event frames must not go down, since the gap is written as an unsigned number.
void ReplayFile::EncodePart(std::uint64_t inputCount, std::span<const std::uint8_t> inputs, std::span<const AppEvent> appEvents,
                            std::span<const std::uint64_t> hashes, std::int64_t& eventFrame, Bytes& out) {
    using engine::InputRecord;
    out.push_back(kPartMark);
    PutPartInputs(inputCount, inputs, out);
    InputRecord::PutVarint(appEvents.size(), out);
    for (const AppEvent& e : appEvents) {
        InputRecord::PutVarint(static_cast<std::uint64_t>(e.frame - eventFrame), out);
        out.push_back(static_cast<std::uint8_t>(e.kind));
        eventFrame = e.frame;
    }
    InputRecord::PutVarint(hashes.size(), out);
    for (std::uint64_t hash : hashes)
        for (int b = 0; b < 8; ++b) out.push_back(static_cast<std::uint8_t>(hash >> (8 * b)));
}

// Needs only the checksum of the bytes before it, not the bytes themselves, so a run can be
// written out piece by piece. `crcBefore` must cover everything from the mark up to this point.
void ReplayFile::EncodeEnd(std::int64_t frames, std::uint32_t crcBefore, Bytes& out) {
    const std::size_t at = out.size();
    out.push_back(kEndMark);
    engine::InputRecord::PutVarint(static_cast<std::uint64_t>(frames), out);
    // Starts at `at`, because whatever `out` held earlier is already counted in crcBefore. The end
    // mark and frame count are covered; the four checksum bytes are not.
    const std::uint32_t crc = Crc32(std::span(out).subspan(at), crcBefore);
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<std::uint8_t>(crc >> (8 * b)));
}

std::string ReplayFile::Encode(const ReplayData& data) {
    Bytes out;
    EncodeStart(data, out);
    std::int64_t eventFrame = 0;
    // A run with nothing recorded gets no part at all, just the start and the end, which ReadBody
    // accepts.
    if (data.inputCount != 0 || !data.inputs.empty() || !data.appEvents.empty() || !data.hashes.empty())
        EncodePart(data.inputCount, data.inputs, data.appEvents, data.hashes, eventFrame, out);
    EncodeEnd(data.frames, Crc32(out), out);
    return std::string(out.begin(), out.end());
}

bool ReplayFile::Parse(std::span<const std::uint8_t> bytes, ReplayData& data, std::string& error) {
    data = ReplayData{};
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = "it is not a Contrail replay (no replay mark at its start)";
        return false;
    }
    // Mark, version and checksum make 8 + 1 + 4 = 13 bytes, so the subtraction of 4 further down
    // cannot wrap.
    if (bytes.size() < sizeof kMagic + 1 + 4) {
        error = "it is cut short";
        return false;
    }
    std::uint8_t version = bytes[sizeof kMagic];
    // Tested before the checksum, so a replay of another version is reported as that and not as
    // damaged.
    if (version != kVersion) {
        // An older replay's inputs would meet other draws or other maths here, so it would not play as it did.
        error = "it is a replay of format version " + std::to_string(version) + "; this game reads version " +
                std::to_string(kVersion) + " only";
        return false;
    }
    std::span<const std::uint8_t> body = bytes.first(bytes.size() - 4);
    std::uint32_t stored = 0;
    for (int b = 0; b < 4; ++b) stored |= static_cast<std::uint32_t>(bytes[body.size() + static_cast<std::size_t>(b)]) << (8 * b);
    if (Crc32(body) != stored) {
        error = "it is damaged (its checksum does not match)";
        return false;
    }
    Reader in(body);
    // The mark and version were checked above. The reader sees the body alone, so the checksum
    // bytes do not count as left over at the end.
    in.Skip(sizeof kMagic + 1);
    if (ReadHeader(in, data) && ReadStartFiles(in, data) && ReadBody(in, body, data)) return true;
    error = in.error();
    // The sections fill `data` as they go; clearing it keeps a half-read replay from reaching the
    // caller.
    data = ReplayData{};
    return false;
}

bool ReplayFile::Load(const std::string& path, ReplayData& data, std::string& error) {
    std::string text;
    if (!engine::ReadRegularFile(path, kMaxBytes, text, error)) {  // never waits on a pipe or reads a device
        // `error` holds the reader's own reason at this point and is built into the longer
        // message. `data` is left as it was, whereas a failed Parse empties it.
        error = "cannot read the replay " + engine::PrintablePath(path) + ": " + error;
        return false;
    }
    const Bytes bytes(text.begin(), text.end());
    std::string why;
    if (Parse(bytes, data, why)) return true;
    error = "the replay " + engine::PrintablePath(path) + " is refused: " + why;
    return false;
}

}  // namespace contrail
