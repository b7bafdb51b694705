#pragma once
// A few threads kept for work that splits into independent pieces, such as the bands of a picture
// filled on the CPU. ForEach hands the pieces out one at a time to the helpers and to the calling
// thread and returns once every piece is done; a round allocates nothing, so it may run every frame.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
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
    // after the other.
    template <typename Task>
    void ForEach(int count, Task& task) {
        Run(count, [](void* t, int i) { (*static_cast<Task*>(t))(i); }, &task);
    }

    // The pool the drawing code shares: a helper for each further processor the process may use,
    // seven at most.
    // Started on first use, stopped at exit.
    static WorkerPool& Shared();

private:
    using Thunk = void (*)(void*, int);
    void Run(int count, Thunk thunk, void* task);
    void HelperLoop();
    void TakePieces();  // runs pieces of the current round until none is left

    std::vector<std::thread> helpers_;
    std::mutex roundMutex_;  // held by the caller for a whole round
    std::mutex mutex_;       // guards what follows, up to next_
    std::condition_variable wake_, finished_;
    std::uint64_t round_ = 0;
    bool stopping_ = false;
    int busy_ = 0;  // helpers not yet done with the current round
    Thunk thunk_ = nullptr;
    void* task_ = nullptr;
    int count_ = 0;
    std::atomic<int> next_{0};  // the next piece to hand out
};

}  // namespace engine
