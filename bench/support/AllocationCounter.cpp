#include "support/AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>

#include "engine/storage/BackgroundIo.h"

namespace contrail::bench {
// Constant-initialised, so both are ready for allocations made by other files' static
// constructors.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace contrail::bench

namespace {
using contrail::bench::allocations;
using contrail::bench::counting;

// CONTRAIL_BENCH_ALLOCATION_STACKS=N prints the call stack of the first N counted allocations to
// standard error, as module(+offset) lines that `addr2line -Cfipe BENCH_PROGRAM` turns into functions
// and lines. Read once, before main; backtrace() is called once then too, since its first call loads
// the unwinder (which allocates).
struct StackPrinter {
    long left = 0;
    StackPrinter() {
        if (const char* n = std::getenv("CONTRAIL_BENCH_ALLOCATION_STACKS")) left = std::atol(n);
        if (left > 0) {
            void* frames[1];
            backtrace(frames, 1);
        }
    }
    void Print(std::size_t size) {
        thread_local bool inside = false;
        if (left <= 0 || inside) return;
        inside = true;
        --left;
        char head[64];
        const int n = std::snprintf(head, sizeof head, "== counted allocation of %zu bytes\n", size);
        if (n > 0) (void)!write(STDERR_FILENO, head, static_cast<std::size_t>(n));
        void* frames[48];
        backtrace_symbols_fd(frames, backtrace(frames, 48), STDERR_FILENO);
        inside = false;
    }
};
StackPrinter stacks;

// Threads that only write files for the game (the save writer) are not the frame's: left out.
bool Counts(std::size_t size) {
    if (!counting.load(std::memory_order_relaxed) || engine::BackgroundIo::OnThisThread()) return false;
    allocations.fetch_add(1, std::memory_order_relaxed);
    stacks.Print(size);
    return true;
}

void* Allocate(std::size_t size) {
    Counts(size);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    Counts(size);
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        // An exception leaving this noexcept function would end the program, so failure becomes
        // null.
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// free also takes aligned_alloc memory.
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
