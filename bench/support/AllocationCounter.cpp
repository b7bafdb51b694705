/*
 * Sends the replaced forms of operator new through two helpers that add to one shared counter and
 * take memory from the C heap. The operator delete forms give it back with free and leave the
 * counter alone, so it is a running total of requests, not of live blocks.
 */
#include "support/AllocationCounter.h"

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

// Threads that only write files for the game (the save writer) are not the frame's: left out.
bool Counts() { return counting.load(std::memory_order_relaxed) && !engine::BackgroundIo::OnThisThread(); }

void* Allocate(std::size_t size) {
    if (Counts()) allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would read as out of memory here, so zero asks for one
    // byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    if (Counts()) allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    // Rounds the size up to a multiple of the alignment for aligned_alloc: 100 bytes at 64 become
    // 163 / 64 * 64 = 128.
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
