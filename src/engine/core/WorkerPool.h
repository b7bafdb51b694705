#pragma once
// A few threads kept for work that splits into independent pieces, such as the bands of a picture
// filled on the CPU. ForEach hands the pieces out one at a time to the helpers and to the calling
// thread and returns once every piece is done; a round allocates nothing, so it may run every frame.
//
// The caller never waits for a helper that has not started a piece: a helper the system has not run
// yet when the round begins simply finds nothing left, and the caller does the pieces itself. It only
// waits for pieces a helper is already working on.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
public:
    // `helpers` threads beyond the caller; with 0 every piece runs on the caller.
    explicit WorkerPool(int helpers);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The helpers and the caller.
    int threadCount() const { return static_cast<int>(helpers_.size()) + 1; }

    // Calls task(i) once for each i in [0, count), in no particular order and possibly at the same
    // time on several threads. The task must not throw. Rounds started from several threads run one
    // after the other. At most kMaxPieces pieces a round.
    template <typename Task>
    void ForEach(int count, Task& task) {
        Run(count, [](void* t, int i) { (*static_cast<Task*>(t))(i); }, &task);
    }
    static constexpr int kMaxPieces = (1 << 20) - 1;

    // The pool the drawing code shares: a helper for each further processor the process may really
    // use (UsableProcessors), seven at most. Started on first use, stopped at exit.
    static WorkerPool& Shared();

    // The processors this process may really run on at once: those of its CPU set (fewer than the
    // machine has under taskset or a container's CPU set), and no more than its control group's CPU
    // quota allows. At least 1.
    static int UsableProcessors();
    // The whole processors a control group's "cpu.max" text ("200000 100000": quota and period in
    // microseconds) allows, rounded up; none for "max" or text that is not a quota.
    static std::optional<int> ProcessorsOfQuota(std::string_view cpuMax);

private:
    using Thunk = void (*)(void*, int);
    void Run(int count, Thunk thunk, void* task);
    void HelperLoop();
    // Runs pieces of round `round` until none of it is left to hand out.
    void TakePieces(std::uint32_t round);
    // Takes the next piece of round `round`: false when the round has none left (or is over).
    bool Claim(std::uint32_t round, int& piece, int& count);

    std::vector<std::thread> helpers_;
    std::mutex roundMutex_;  // held by the caller for a whole round
    std::mutex mutex_;       // guards round_ and stopping_, for the helpers' sleep
    std::condition_variable wake_;
    std::uint32_t round_ = 0;  // the latest round announced
    bool stopping_ = false;
    // The current round's work. Written before the round is announced and read only by a thread that
    // has claimed one of its pieces, so never while it changes.
    Thunk thunk_ = nullptr;
    void* task_ = nullptr;
    // Round (low 24 bits), piece count (20 bits) and next piece to hand out (20 bits) in one word, so a
    // helper claims a piece of the round it woke for, or learns that round is over.
    std::atomic<std::uint64_t> next_{0};
    std::atomic<int> done_{0};  // pieces of the current round finished
};

}  // namespace engine
