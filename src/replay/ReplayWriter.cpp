/*
 * Carries a run's records from the frame to the journal through two buffers that swap places. The
 * frame's calls append coded records to pending_ under lock_; Turn swaps it with the empty taken_,
 * and Process decodes that, gathers changes, events and hashes in part_, and has WritePart encode
 * them into the journal. Finish and Flush wait on idle_ for a pass to end. What the writer's side
 * touches without lock_ is its own, and without threads Wake runs the same pass in the caller.
 */
#include "replay/ReplayWriter.h"

#include <algorithm>
#include <initializer_list>

#include "engine/core/Log.h"
#include "engine/input/InputRecord.h"
#include "engine/storage/BackgroundIo.h"

namespace contrail {

namespace fs = std::filesystem;

namespace {
// The records of the buffer, each a code byte and what follows it.
enum CODE : std::uint8_t {
    START = 'B',   // nothing: the start is handed over beside the buffer
    CHANGE = 'C',  // varint length, then an input change as AddChange takes it
    EVENT = 'E',   // varint frame, kind byte
    HASH = 'H',    // 8 bytes, little-endian
    SAVE = 'S',    // varint save number, varint frames
    LOST = 'X',    // nothing: the buffer was full, and what the frame handed over after is lost
};
// Room kept at the buffer's end for the marks once the records fill it.
constexpr std::size_t kMarkRoom = 4096;
// The thread wakes for records once this many wait (and at once for a save or the end).
constexpr std::size_t kWakeBytes = std::size_t{16} << 10;
// Room for the end mark and the checksum, kept within the largest replay.
constexpr std::size_t kEndRoom = 16;

// Seven bits to a byte, lowest first, the top bit set on all but the last: 300 becomes AC 02, and
// 0 still takes one byte. Ten bytes hold any 64-bit value. span() points into this object, which
// must outlive its use.
struct Varint {
    explicit Varint(std::uint64_t v) {
        do {
            bytes[size] = static_cast<std::uint8_t>((v & 0x7F) | (v >= 0x80 ? 0x80 : 0));
            ++size;
            v >>= 7;
        } while (v != 0);
    }
    std::span<const std::uint8_t> span() const { return {bytes, size}; }
    std::uint8_t bytes[10] = {};
    std::size_t size = 0;
};

std::vector<std::uint8_t> Room(std::size_t bytes) {
    std::vector<std::uint8_t> v;
    v.reserve(bytes);
    return v;
}

std::uint64_t ReadFixed(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::uint64_t v = 0;
    for (int b = 0; b < 8; ++b) v |= static_cast<std::uint64_t>(bytes[at + static_cast<std::size_t>(b)]) << (8 * b);
    return v;
}
}  // namespace

ReplayWriter::ReplayWriter(fs::path recordFile, fs::path dataFolder, fs::path savesFolder)
    : recordFile_(std::move(recordFile)),
      dataFolder_(std::move(dataFolder)),
      saver_(std::move(savesFolder)),
      pending_(Room(kBufferBytes)),
      taken_(Room(kBufferBytes)) {
    // Started in the body, once all members are made, since Run uses them at once; the journal is
    // then opened on the thread, not in the caller.
    if (engine::BackgroundIo::kThreads) thread_ = std::thread([this] { Run(); });
    else Prepare();
}

ReplayWriter::~ReplayWriter() {
    {
        // Set under the lock, so the thread cannot miss it between testing Due and falling asleep.
        // If no finish was asked for, the last pass never reaches Close.
        std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
    }
    Wake();
    if (thread_.joinable()) thread_.join();
}

// Call it without holding lock_: with no thread it takes the lock itself and runs the pass in the
// caller, and a std::mutex cannot be locked twice.
void ReplayWriter::Wake() {
    if (thread_.joinable()) {
        wake_.notify_one();
        return;
    }
    std::unique_lock<std::mutex> hold(lock_);
    if (Due()) Turn(hold);
}

bool ReplayWriter::Append(std::initializer_list<std::span<const std::uint8_t>> pieces, bool mark) {
    std::size_t size = 0;
    for (const auto& piece : pieces) size += piece.size();
    // After one refused record the later ones are refused too, even if the buffer has emptied
    // since: a change counts its frames from the one before, so a gap would shift the rest. Marks
    // still go in, behind LOST.
    if (overflowed_ && !mark) return false;
    // Ordinary records may fill 262144 - 4096 = 258048 bytes; the rest is left for marks and the
    // LOST byte.
    const std::size_t limit = mark ? kBufferBytes : kBufferBytes - kMarkRoom;
    if (pending_.size() + size > limit) {
        if (!mark && !overflowed_) {
            overflowed_ = true;
            pending_.push_back(LOST);  // within the marks' room
        }
        return false;
    }
    for (const auto& piece : pieces) pending_.insert(pending_.end(), piece.begin(), piece.end());
    return true;
}

void ReplayWriter::Start(ReplayData start) {
    const std::uint8_t code[] = {START};
    {
        std::lock_guard<std::mutex> hold(lock_);
        start_ = std::move(start);
        Append({code}, true);
    }
}

void ReplayWriter::AddChange(std::span<const std::uint8_t> change) {
    const std::uint8_t code[] = {CHANGE};
    const Varint length(change.size());
    bool wake = false;
    {
        std::lock_guard<std::mutex> hold(lock_);
        Append({code, length.span(), change}, false);
        wake = pending_.size() >= kWakeBytes;
    }
    if (wake) Wake();
}

// Wakes nobody: an event waits for a change, hash, save, flush or the end to bring about a pass.
void ReplayWriter::AddEvent(const AppEvent& event) {
    const std::uint8_t code[] = {EVENT};
    const std::uint8_t kind[] = {static_cast<std::uint8_t>(event.kind)};
    const Varint frame(static_cast<std::uint64_t>(event.frame));
    std::lock_guard<std::mutex> hold(lock_);
    Append({code, frame.span(), kind}, false);
}

void ReplayWriter::AddHash(std::uint64_t hash) {
    std::uint8_t record[9] = {HASH};
    for (int b = 0; b < 8; ++b) record[1 + b] = static_cast<std::uint8_t>(hash >> (8 * b));
    bool wake = false;
    {
        std::lock_guard<std::mutex> hold(lock_);
        Append({record}, false);
        wake = pending_.size() >= kWakeBytes;
    }
    if (wake) Wake();
}

int ReplayWriter::Save(std::int64_t frames) {
    // Reserved before the mark is handed over, so even a refused save has a number to report its
    // failure under. Save 1 at 36000 frames goes in as five bytes, 53 01 A0 99 02.
    const int id = saver_.Reserve();
    const std::uint8_t code[] = {SAVE};
    const Varint number(static_cast<std::uint64_t>(id)), length(static_cast<std::uint64_t>(frames));
    bool handed = false;
    {
        std::lock_guard<std::mutex> hold(lock_);
        handed = Append({code, number.span(), length.span()}, true);
        marked_ = marked_ || handed;
    }
    if (!handed) saver_.Fail(id, "the disk has fallen behind the recording");
    Wake();
    return id;
}

ReplaySaver::STATE ReplayWriter::Outcome(int id, std::string& text) const { return saver_.Outcome(id, text); }

bool ReplayWriter::Finish(std::int64_t frames, std::string& error) {
    std::unique_lock<std::mutex> hold(lock_);
    if (!finishAsked_) {
        finishAsked_ = true;
        finishFrames_ = frames;
        if (thread_.joinable()) {
            wake_.notify_one();
        } else {
            hold.unlock();
            Wake();
            hold.lock();
        }
    }
    idle_.wait(hold, [this] { return finished_; });
    error = finishError_;
    return error.empty();
}

void ReplayWriter::Flush() {
    std::unique_lock<std::mutex> hold(lock_);
    ++flushers_;
    if (thread_.joinable()) {
        wake_.notify_one();
    } else {
        hold.unlock();
        Wake();
        hold.lock();
    }
    // An empty pending_ is not enough, as Turn empties it by the swap, before the records are
    // processed. Changes short of a full part may still sit in part_ afterwards.
    idle_.wait(hold, [this] { return pending_.empty() && !busy_; });
    --flushers_;
}

std::size_t ReplayWriter::HeldBytes() const {
    std::lock_guard<std::mutex> hold(lock_);
    // The thread changes its own vectors without the lock, so its share is the figure it last
    // noted in threadHeld_.
    return pending_.capacity() + threadHeld_;
}

// The writer thread.

void ReplayWriter::Run() {
    engine::BackgroundIo::MarkThisThread();
    Prepare();
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
        wake_.wait(hold, [this] { return Due(); });
        if (Turn(hold)) return;
    }
}

void ReplayWriter::Prepare() {
    encoded_.reserve(kPartInputBytes + kPartInputBytes / 8 + kPartHashes * 8 + 4096);
    part_.inputs.reserve(kPartInputBytes + 4096);
    part_.appEvents.reserve(256);
    part_.hashes.reserve(kPartHashes);
    std::string why;
    // A journal that cannot be opened does not end the writer: records are still taken and
    // dropped, and saves fail with this reason.
    if (!(recordFile_.empty() ? journal_.OpenUnnamed(dataFolder_, why) : journal_.OpenBeside(recordFile_, why))) Stop(why);
    std::lock_guard<std::mutex> hold(lock_);
    threadHeld_ = ThreadHeldBytes();
}

bool ReplayWriter::Due() const {
    // Apart from stopping_, each condition must turn false once a pass has served it, or the
    // thread would spin: finished_ settles the finish, and a flusher not yet awake counts only
    // while records wait.
    return stopping_ || marked_ || pending_.size() >= kWakeBytes || (finishAsked_ && !finished_) || (flushers_ > 0 && !pending_.empty());
}

bool ReplayWriter::Turn(std::unique_lock<std::mutex>& hold) {
    std::swap(pending_, taken_);
    marked_ = false;
    busy_ = true;
    // Read under the same lock as the swap, so Close follows all records handed over before
    // Finish; a finish asked for during this pass gets the next one.
    const bool finish = finishAsked_ && !finished_;
    const std::int64_t frames = finishFrames_;
    hold.unlock();

    Process(taken_);
    taken_.clear();
    if (finish) Close(frames);

    hold.lock();
    busy_ = false;
    threadHeld_ = ThreadHeldBytes();
    if (finish) {
        finished_ = true;
        finishError_ = failure_;
    }
    idle_.notify_all();
    // Records handed over while the lock was free get one more pass before the thread ends.
    return stopping_ && pending_.empty();
}

// Append adds records whole, so none is cut at the end of a pass. After a failure they are still
// read through, to keep pos in step and give later saves their answer.
void ReplayWriter::Process(std::span<const std::uint8_t> records) {
    using engine::InputRecord;
    std::size_t pos = 0;
    std::uint64_t a = 0, b = 0;
    while (pos < records.size()) {
        switch (records[pos++]) {
            case START: {
                std::optional<ReplayData> start;
                {
                    std::lock_guard<std::mutex> hold(lock_);
                    start.swap(start_);
                }
                std::vector<std::uint8_t> bytes;
                if (start) ReplayFile::EncodeStart(*start, bytes);
                started_ = true;
                if (failure_.empty()) {
                    std::string why;
                    if (!journal_.Append(bytes, why)) Stop(why);
                }
                break;
            }
            case CHANGE:
                InputRecord::GetVarint(records, pos, a);
                if (failure_.empty()) {
                    part_.inputs.insert(part_.inputs.end(), records.begin() + static_cast<std::ptrdiff_t>(pos),
                                        records.begin() + static_cast<std::ptrdiff_t>(pos + a));
                    ++part_.inputCount;
                }
                pos += static_cast<std::size_t>(a);
                if (part_.inputs.size() >= kPartInputBytes) WritePart(INT64_MAX);
                break;
            case EVENT:
                InputRecord::GetVarint(records, pos, a);
                if (failure_.empty()) part_.appEvents.push_back({static_cast<std::int64_t>(a), static_cast<AppEvent::KIND>(records[pos])});
                ++pos;
                break;
            case HASH:
                if (failure_.empty()) part_.hashes.push_back(ReadFixed(records, pos));
                pos += 8;
                if (part_.hashes.size() >= kPartHashes) WritePart(INT64_MAX);
                break;
            case SAVE:
                InputRecord::GetVarint(records, pos, a);
                InputRecord::GetVarint(records, pos, b);
                // The part goes out first, so that the journal holds everything up to the save
                // when it is copied.
                WritePart(static_cast<std::int64_t>(b));
                if (failure_.empty()) saver_.Write(static_cast<int>(a), journal_, static_cast<std::int64_t>(b));
                else saver_.Fail(static_cast<int>(a), failure_);
                break;
            case LOST:
                Stop("the disk has fallen behind the recording");
                break;
            default:  // never written
                Stop("the recording's buffer is damaged");
                return;
        }
    }
}

void ReplayWriter::WritePart(std::int64_t frames) {
    if (!started_ || !failure_.empty()) return;
    // Events noted for a frame after `frames` stay for the next part.
    const auto after = std::find_if(part_.appEvents.begin(), part_.appEvents.end(), [frames](const AppEvent& e) { return e.frame > frames; });
    // The cut is at the first later event: with events for frames 500 and 501 and a save at 500,
    // the first goes out and the second stays in part_.
    const std::span<const AppEvent> events(part_.appEvents.data(), static_cast<std::size_t>(after - part_.appEvents.begin()));
    if (part_.inputCount == 0 && events.empty() && part_.hashes.empty()) return;
    encoded_.clear();
    ReplayFile::EncodePart(part_.inputCount, part_.inputs, events, part_.hashes, eventFrame_, encoded_);
    std::string why;
    inputBytes_ += part_.inputs.size();
    // Checked before appending, so the journal does not grow past the size at which its end mark
    // still fits.
    if (journal_.size() + encoded_.size() + kEndRoom > ReplayFile::kMaxBytes || inputBytes_ > ReplayFile::kMaxInputBytes)
        Stop("the run has outgrown the largest replay (" + std::to_string(ReplayFile::kMaxBytes >> 20) + " MB, " +
             std::to_string(ReplayFile::kMaxInputBytes >> 20) + " MB of inputs unpacked)");
    else if (!journal_.Append(encoded_, why))
        Stop(why);
    part_.inputCount = 0;
    part_.inputs.clear();
    part_.appEvents.erase(part_.appEvents.begin(), after);
    part_.hashes.clear();
}

void ReplayWriter::Stop(std::string why) {
    // The first reason stands, and later saves and Finish report it. The thread itself goes on.
    if (!failure_.empty()) return;
    failure_ = std::move(why);
    engine::Log::Error("The run is no longer recorded: " + failure_);
}

void ReplayWriter::Close(std::int64_t frames) {
    WritePart(frames);
    part_.appEvents.clear();  // noted after the last frame: the replay never gets to them
    // An unnamed journal gets no end mark: it only serves the saves, and each of those is closed
    // in its own copy.
    if (!failure_.empty() || recordFile_.empty()) return;
    encoded_.clear();
    ReplayFile::EncodeEnd(frames, journal_.crc(), encoded_);
    std::string why;
    if (!journal_.Append(encoded_, why) || !journal_.Keep(why)) Stop(why);
}

// For the writer's side only, since it reads the vectors without the lock; Prepare and Turn store
// the result in threadHeld_ for HeldBytes.
std::size_t ReplayWriter::ThreadHeldBytes() const {
    return taken_.capacity() + encoded_.capacity() + part_.inputs.capacity() + part_.appEvents.capacity() * sizeof(AppEvent) +
           part_.hashes.capacity() * sizeof(std::uint64_t);
}

}  // namespace contrail
