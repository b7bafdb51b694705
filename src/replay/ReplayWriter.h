#pragma once
// A run's recording on its way to disk. The frame hands over each input change, window event and
// state hash as a few bytes appended to a buffer of fixed size, and never waits: a thread of its own
// takes the buffer's bytes, gathers them into parts of the replay file (a part is written once it
// holds 64 KB of changes or ten minutes of hashes) and appends each to the journal. So the memory a
// recording holds is the same after a minute and after days; the run's length only grows the file.
//
// "save replay" is a mark in the same buffer: once the thread reaches it, it writes what came before
// and copies the journal so far into a new replay file (ReplaySaver). At the end of the run the
// recording is closed as a replay and, for --record, put in place of its file. If the disk fails, or
// falls so far behind that the buffer fills, the recording stops, and the saves and --record after it
// fail with the reason. A replay is read whole, no larger than ReplayFile::kMaxBytes and with no more
// than ReplayFile::kMaxInputBytes of changes, so a run that would outgrow that stops being recorded
// there, with the same kind of reason.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "replay/ReplayFile.h"
#include "replay/ReplayJournal.h"
#include "replay/ReplaySaver.h"

namespace contrail {

class ReplayWriter {
public:
    static constexpr std::size_t kBufferBytes = std::size_t{256} << 10;  // the frame's side
    static constexpr std::size_t kPartInputBytes = std::size_t{64} << 10;
    static constexpr std::size_t kPartHashes = 600;

    // Records into a journal beside `recordFile` (--record), or into an unnamed one in `dataFolder`
    // when it is empty; saves go to `savesFolder`.
    ReplayWriter(std::filesystem::path recordFile, std::filesystem::path dataFolder, std::filesystem::path savesFolder);
    ~ReplayWriter();  // writes the saves handed over; a recording never finished is dropped
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;

    // The frame's side, none of which waits on the disk or allocates once the run has started.
    // What the run began with (seed, screen, language, start files, settings): once, first.
    void Start(ReplayData start);
    // One input change: the frames since the last change (varint) and the InputRecord change.
    void AddChange(std::span<const std::uint8_t> change);
    void AddEvent(const AppEvent& event);
    void AddHash(std::uint64_t hash);
    // The run so far, `frames` long, to be saved as a new file; the save's number.
    int Save(std::int64_t frames);
    ReplaySaver::STATE Outcome(int id, std::string& text) const;

    // Closes the recording as a run of `frames` frames and, for --record, puts it in place of its
    // file; waits for the disk (the run is over). False with why; once only.
    bool Finish(std::int64_t frames, std::string& error);
    // Waits until all handed over is written (tests; the end of a run).
    void Flush();
    // The bytes the recording holds in memory, on both sides.
    std::size_t HeldBytes() const;

private:
    struct Part {
        std::uint64_t inputCount = 0;
        std::vector<std::uint8_t> inputs;
        std::vector<AppEvent> appEvents;
        std::vector<std::uint64_t> hashes;
    };

    // Adds a record made of `pieces` to the buffer (under lock_): a mark (a save) may use the room kept
    // for marks. False when it does not fit.
    bool Append(std::initializer_list<std::span<const std::uint8_t>> pieces, bool mark);
    void Run();
    // The writer's side, on its thread or (a build without threads) in the caller: what it does before
    // the first records; whether records wait for it (under lock_); one pass over them, entered and
    // left holding the lock, true once the writer is to stop.
    void Prepare();
    bool Due() const;
    bool Turn(std::unique_lock<std::mutex>& hold);
    // Tells the writer records wait: wakes its thread, or without one takes the pass here if it is due.
    void Wake();
    // The writer thread's side.
    void Process(std::span<const std::uint8_t> records);
    void WritePart(std::int64_t frames);  // the part so far, without events after `frames`
    void Stop(std::string why);           // the recording stops for `why`
    void Close(std::int64_t frames);      // the end of the run
    std::size_t ThreadHeldBytes() const;

    const std::filesystem::path recordFile_, dataFolder_;
    ReplaySaver saver_;

    mutable std::mutex lock_;
    std::condition_variable wake_, idle_;
    std::vector<std::uint8_t> pending_;  // records handed over, not yet taken
    std::optional<ReplayData> start_;    // handed over, not yet taken
    bool overflowed_ = false;            // the buffer was full: what came after is lost
    bool marked_ = false;                // a save or the end waits in pending_
    bool busy_ = false;                  // the thread works on records it has taken
    bool finishAsked_ = false, finished_ = false, stopping_ = false;
    std::int64_t finishFrames_ = 0;
    std::string finishError_;  // why Finish failed, once finished
    int flushers_ = 0;         // callers of Flush waiting
    std::size_t threadHeld_ = 0;

    // The thread's own.
    std::vector<std::uint8_t> taken_;
    std::vector<std::uint8_t> encoded_;
    Part part_;
    ReplayJournal journal_;
    std::string failure_;  // why the recording stopped; empty while it goes on
    bool started_ = false;
    std::int64_t eventFrame_ = 0;   // the last event written
    std::uint64_t inputBytes_ = 0;  // the changes written, unpacked

    std::thread thread_;  // starts once the rest is made; none in a build without threads
};

}  // namespace contrail
