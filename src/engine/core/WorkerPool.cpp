/*
 * Shares the numbered pieces of a round between sleeping helper threads and the calling thread,
 * and works out how many processors the process can use. Run stores the task, publishes round,
 * piece count and next piece in one atomic word, wakes the helpers and then takes pieces itself.
 * Each thread claims pieces through Claim until none is left, and Run returns once done_ reaches
 * the count. Since roundMutex_ is held for the whole round, a task must not start another round on
 * the same pool.
 */
#include "engine/core/WorkerPool.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

#if defined(__linux__)
#include <sched.h>
#endif

namespace engine {

namespace {
// The word's fields: 24 bits of round, then 20 bits each for count and next piece. The round
// number wraps, so it is compared under this mask.
constexpr std::uint64_t kRoundMask = (1u << 24) - 1;
constexpr std::uint64_t kPieceMask = (1u << 20) - 1;

// Round 3 with 5 pieces and piece 2 next is 3 | 5 << 24 | 2 << 44. The next piece sits in the top
// bits, so adding 1 << 44 advances it without touching the other fields.
std::uint64_t Pack(std::uint32_t round, int count, int next) {
    return (static_cast<std::uint64_t>(round) & kRoundMask) | (static_cast<std::uint64_t>(count) << 24) |
           (static_cast<std::uint64_t>(next) << 44);
}
std::uint32_t RoundOf(std::uint64_t word) { return static_cast<std::uint32_t>(word & kRoundMask); }
int CountOf(std::uint64_t word) { return static_cast<int>((word >> 24) & kPieceMask); }
int NextOf(std::uint64_t word) { return static_cast<int>((word >> 44) & kPieceMask); }

// A file that can't be opened gives an empty text, which the callers take as no quota.
std::string ReadSmallFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The fewest processors any control group above this process allows (cgroup v2 "cpu.max", or v1's
// quota and period files); none when no group sets a quota.
std::optional<int> QuotaProcessors() {
    std::optional<int> fewest;
    auto consider = [&fewest](std::optional<int> n) {
        if (n && (!fewest || *n < *fewest)) fewest = n;
    };
    std::istringstream groups(ReadSmallFile("/proc/self/cgroup"));
    for (std::string line; std::getline(groups, line);) {
        // For "0::/a/b" the loop reads the quotas of "/a/b", "/a" and the root, whose path is
        // empty. The break has to come before the resize, because an empty path has no slash to
        // cut at.
        if (line.rfind("0::", 0) != 0) continue;
        // The unified hierarchy: this process's group ("/a/b"), then every group above it.
        for (std::string path = line.substr(3);; path.resize(path.find_last_of('/'))) {
            if (path == "/") path.clear();
            consider(WorkerPool::ProcessorsOfQuota(ReadSmallFile("/sys/fs/cgroup" + path + "/cpu.max")));
            if (path.find('/') == std::string::npos) break;
        }
    }
    std::string quota = ReadSmallFile("/sys/fs/cgroup/cpu/cpu.cfs_quota_us");
    std::string period = ReadSmallFile("/sys/fs/cgroup/cpu/cpu.cfs_period_us");
    // Version 1 writes -1 for no quota, which ProcessorsOfQuota turns into none.
    if (!quota.empty() && !period.empty()) consider(WorkerPool::ProcessorsOfQuota(quota + " " + period));
    return fewest;
}
}  // namespace

std::optional<int> WorkerPool::ProcessorsOfQuota(std::string_view cpuMax) {
    // Skips blanks and line ends, then takes one number off the front of the text. "max" is not a
    // number, so it fails here.
    auto number = [&cpuMax](long long& out) {
        while (!cpuMax.empty() && (cpuMax.front() == ' ' || cpuMax.front() == '\n')) cpuMax.remove_prefix(1);
        auto [end, error] = std::from_chars(cpuMax.data(), cpuMax.data() + cpuMax.size(), out);
        if (error != std::errc{}) return false;
        cpuMax.remove_prefix(static_cast<std::size_t>(end - cpuMax.data()));
        return true;
    };
    long long quota = 0, period = 0;
    if (!number(quota) || !number(period) || quota <= 0 || period <= 0) return std::nullopt;
    // Rounds up: 150000 per 100000 gives 249999 / 100000 = 2, and half a processor still counts as
    // 1.
    return static_cast<int>(std::max(1LL, (quota + period - 1) / period));
}

int WorkerPool::UsableProcessors() {
    // hardware_concurrency may return 0 when the number is unknown.
    int n = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
#if defined(__linux__)
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) n = CPU_COUNT(&set);
#endif
    if (std::optional<int> quota = QuotaProcessors()) n = std::min(n, *quota);
    return std::max(1, n);
}

WorkerPool::WorkerPool(int helpers) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    helpers = 0;  // the browser build has the page's one thread: every piece runs on the caller
#endif
    helpers_.reserve(static_cast<std::size_t>(std::max(0, helpers)));
    // Threads start here in the body, when all members exist: helpers_ is declared before the
    // mutex and condition variable that HelperLoop uses at once.
    for (int i = 0; i < helpers; ++i) helpers_.emplace_back([this] { HelperLoop(); });
}

WorkerPool::~WorkerPool() {
    {
        // Set under the mutex, so a helper between checking its condition and falling asleep can't
        // miss the wake-up.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : helpers_) t.join();
}

WorkerPool& WorkerPool::Shared() {
    // One less than the processors, since the caller works too: 4 processors give 3 helpers, and 1
    // gives none.
    static WorkerPool pool(std::min(UsableProcessors(), 8) - 1);
    return pool;
}

void WorkerPool::Run(int count, Thunk thunk, void* task) {
    if (count <= 0) return;
    std::lock_guard round(roundMutex_);
    if (helpers_.empty() || count == 1) {
        for (int i = 0; i < count; ++i) thunk(task, i);
        return;
    }
    // The count has to fit its 20-bit field.
    count = std::min(count, kMaxPieces);
    // No helper reads these until it has claimed a piece of the round announced below.
    thunk_ = thunk;
    task_ = task;
    done_.store(0, std::memory_order_relaxed);
    std::uint32_t current = 0;
    {
        std::lock_guard lock(mutex_);
        current = ++round_;
        // The release store pairs with the acquire load in Claim: a thread that claims a piece
        // also sees this round's thunk_, task_ and reset done_.
        next_.store(Pack(current, count, 0), std::memory_order_release);
    }
    wake_.notify_all();
    TakePieces(current);
    // Only pieces a helper has already started can be left now.
    for (int done = done_.load(std::memory_order_acquire); done != count; done = done_.load(std::memory_order_acquire))
        done_.wait(done, std::memory_order_acquire);
}

void WorkerPool::HelperLoop() {
    std::uint32_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // Comparing round numbers ignores stray wake-ups and lets a late helper skip straight
            // to the latest round.
            wake_.wait(lock, [&] { return stopping_ || round_ != seen; });
            if (stopping_) return;
            seen = round_;
        }
        TakePieces(seen);
    }
}

bool WorkerPool::Claim(std::uint32_t round, int& piece, int& count) {
    std::uint64_t word = next_.load(std::memory_order_acquire);
    for (;;) {
        // A helper that wakes late finds another round number here and leaves without touching the
        // task.
        if (RoundOf(word) != (round & kRoundMask) || NextOf(word) >= CountOf(word)) return false;
        // On failure the exchange reloads word, so the round and the remaining pieces are checked
        // again before the next try.
        if (next_.compare_exchange_weak(word, word + (std::uint64_t{1} << 44), std::memory_order_acq_rel, std::memory_order_acquire)) {
            piece = NextOf(word);
            count = CountOf(word);
            return true;
        }
    }
}

void WorkerPool::TakePieces(std::uint32_t round) {
    int piece = 0, count = 0;
    while (Claim(round, piece, count)) {
        thunk_(task_, piece);
        // Only the thread finishing the last piece wakes the caller. The release half of the add
        // makes the tasks' writes visible to the caller once it reads the full count.
        if (done_.fetch_add(1, std::memory_order_acq_rel) + 1 == count) done_.notify_all();
    }
}

}  // namespace engine
