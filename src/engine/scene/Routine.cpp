#include "engine/scene/Routine.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <new>

#include "engine/core/Time.h"

namespace engine {

namespace {
// Free lists of coroutine frames by size class (64-byte steps up to 2 KiB). Main thread only.
// An empty class takes a whole slab from the heap, as many frames as it owns already (eight
// at first), so a play that keeps starting routines reaches its peak in a few steps and stays there.
constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 32;
constexpr std::size_t kFirstSlab = 8;

struct FreeBlock {
    FreeBlock* next;
};
struct Slab {
    Slab* next;
};
// Frames start this far into a slab, so they keep the alignment operator new gives.
constexpr std::size_t kSlabHeader = (sizeof(Slab) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);

struct FramePool {
    std::array<FreeBlock*, kClasses> free{};
    std::array<std::size_t, kClasses> owned{};  // frames each class has taken from its slabs
    Slab* slabs = nullptr;

    ~FramePool() {
        while (slabs) {
            Slab* next = slabs->next;
            ::operator delete(static_cast<void*>(slabs));
            slabs = next;
        }
    }

    void Grow(std::size_t c) {
        const std::size_t frameBytes = (c + 1) * kStep, count = std::max(kFirstSlab, owned[c]);
        auto* slab = static_cast<Slab*>(::operator new(kSlabHeader + count * frameBytes));
        slab->next = slabs;
        slabs = slab;
        char* first = reinterpret_cast<char*>(slab) + kSlabHeader;
        for (std::size_t i = count; i-- > 0;) {
            auto* block = reinterpret_cast<FreeBlock*>(first + i * frameBytes);
            block->next = free[c];
            free[c] = block;
        }
        owned[c] += count;
    }
};
FramePool& Pool() {
    static FramePool pool;
    return pool;
}
std::size_t ClassOf(std::size_t size) { return (size + kStep - 1) / kStep - 1; }
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    FramePool& pool = Pool();
    if (!pool.free[c]) pool.Grow(c);
    FreeBlock* block = pool.free[c];
    pool.free[c] = block->next;
    return block;
}

void Routine::promise_type::operator delete(void* p, std::size_t size) {
    std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(p);
        return;
    }
    FramePool& pool = Pool();
    auto* block = static_cast<FreeBlock*>(p);
    block->next = pool.free[c];
    pool.free[c] = block;
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::NextFrame;
    h.promise().suspendedFrame = Time::frameCount();
}

void WaitUntil::await_suspend(Routine::Handle h) {
    h.promise().wait = WaitKind::Condition;
    h.promise().condition = std::move(condition);
    h.promise().suspendedFrame = Time::frameCount();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::ScaledSeconds;
    h.promise().suspendedFrame = Time::frameCount();
    h.promise().until = Time::time() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::RealSeconds;
    h.promise().suspendedFrame = Time::frameCount();
    h.promise().until = Time::unscaledTime() + seconds;
}

bool RoutineReady(Routine::promise_type& p) {
    if (p.suspendedFrame == Time::frameCount()) return false;
    switch (p.wait) {
        case WaitKind::None:
        case WaitKind::NextFrame: return true;
        case WaitKind::ScaledSeconds: return Time::time() >= p.until;
        case WaitKind::RealSeconds: return Time::unscaledTime() >= p.until;
        case WaitKind::Condition: return !p.condition || p.condition();
    }
    return true;
}

}  // namespace engine
