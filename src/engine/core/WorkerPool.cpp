#include "engine/core/WorkerPool.h"

#include <algorithm>

#if defined(__linux__)
#include <sched.h>
#endif

namespace engine {

namespace {
// The processors this process may run on (fewer than the machine has under taskset or a container's
// CPU set).
unsigned UsableProcessors() {
#if defined(__linux__)
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return static_cast<unsigned>(CPU_COUNT(&set));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}
}  // namespace

WorkerPool::WorkerPool(int helpers) {
    helpers_.reserve(static_cast<std::size_t>(std::max(0, helpers)));
    for (int i = 0; i < helpers; ++i) helpers_.emplace_back([this] { HelperLoop(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : helpers_) t.join();
}

WorkerPool& WorkerPool::Shared() {
    static WorkerPool pool(static_cast<int>(std::min(UsableProcessors(), 8u)) - 1);
    return pool;
}

void WorkerPool::Run(int count, Thunk thunk, void* task) {
    if (count <= 0) return;
    std::lock_guard round(roundMutex_);
    if (helpers_.empty() || count == 1) {
        for (int i = 0; i < count; ++i) thunk(task, i);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        thunk_ = thunk;
        task_ = task;
        count_ = count;
        next_.store(0, std::memory_order_relaxed);
        busy_ = static_cast<int>(helpers_.size());
        ++round_;
    }
    wake_.notify_all();
    TakePieces();
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return busy_ == 0; });
}

void WorkerPool::HelperLoop() {
    std::uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || round_ != seen; });
            if (stopping_) return;
            seen = round_;
        }
        TakePieces();
        std::lock_guard lock(mutex_);
        if (--busy_ == 0) finished_.notify_one();
    }
}

void WorkerPool::TakePieces() {
    for (int i = next_.fetch_add(1, std::memory_order_relaxed); i < count_; i = next_.fetch_add(1, std::memory_order_relaxed))
        thunk_(task_, i);
}

}  // namespace engine
