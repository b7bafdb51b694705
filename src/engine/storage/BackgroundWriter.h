#pragma once
// Writes a record to disk on one kept thread of its own, so that the frame never waits on the disk.
// Submit copies the record into a kept slot and returns at once; the thread writes the latest record
// it finds there (records submitted while it was busy with an earlier one are folded into the latest:
// last one wins). Flush waits until everything submitted is written; the destructor does the same
// before it stops the thread, so nothing submitted is lost.
//
// Once both slots have grown to the record's size, a Submit allocates nothing (a record whose parts
// keep their capacity on copy-assignment, as std::string and std::vector do). Where the build has no
// threads (BackgroundIo::kThreads), Submit writes the record itself before it returns.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/storage/BackgroundIo.h"

namespace engine {

template <typename T>
class BackgroundWriter {
public:
    // `write` runs on the writer thread, one record at a time; it returns false when the write failed.
    explicit BackgroundWriter(std::function<bool(const T&)> write) : write_(std::move(write)) {
        if (BackgroundIo::kThreads) thread_ = std::thread([this] { Run(); });
    }
    ~BackgroundWriter() {
        if (!thread_.joinable()) return;
        {
            std::lock_guard<std::mutex> hold(lock_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();  // the thread writes what is pending before it stops
    }
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    void Submit(const T& record) {
        if (!thread_.joinable()) {  // no threads: written here and now
            std::function<void()> hook = beforeWrite_;
            if (hook) hook();
            allWritten_ = write_(record) && allWritten_;
            return;
        }
        {
            std::lock_guard<std::mutex> hold(lock_);
            pending_ = record;
            hasPending_ = true;
        }
        wake_.notify_one();
    }

    // Waits until every submitted record is written; true when every write since the last Flush went
    // well.
    bool Flush() {
        std::unique_lock<std::mutex> hold(lock_);
        idle_.wait(hold, [this] { return !hasPending_ && !writing_; });
        bool good = allWritten_;
        allWritten_ = true;
        return good;
    }

    // Runs on the writer thread before each write (tests hold a write back with it); empty: none.
    void SetBeforeWrite(std::function<void()> hook) {
        std::lock_guard<std::mutex> hold(lock_);
        beforeWrite_ = std::move(hook);
    }

private:
    void Run() {
        BackgroundIo::MarkThisThread();
        std::unique_lock<std::mutex> hold(lock_);
        while (true) {
            wake_.wait(hold, [this] { return hasPending_ || stopping_; });
            if (!hasPending_) return;  // stopping with nothing left to write
            std::swap(pending_, taken_);
            hasPending_ = false;
            writing_ = true;
            std::function<void()> hook = beforeWrite_;
            hold.unlock();
            if (hook) hook();
            bool good = write_(taken_);
            hold.lock();
            writing_ = false;
            allWritten_ = allWritten_ && good;
            idle_.notify_all();
        }
    }

    const std::function<bool(const T&)> write_;
    std::mutex lock_;
    std::condition_variable wake_;  // a record was submitted, or the writer is stopping
    std::condition_variable idle_;  // a write ended
    T pending_{};                   // the latest record not yet taken by the thread
    T taken_{};                     // the record the thread writes (only the thread touches it)
    bool hasPending_ = false;
    bool writing_ = false;     // the thread is between taking a record and finishing its write
    bool allWritten_ = true;   // no write failed since the last Flush
    bool stopping_ = false;
    std::function<void()> beforeWrite_;
    std::thread thread_;  // last: started once everything above is in place
};

}  // namespace engine
