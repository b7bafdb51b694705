#include "engine/scene/Routine.h"

#include <array>
#include <new>

#include "engine/core/Time.h"

namespace engine {

namespace {
// Free lists of coroutine frames by size class (64-byte steps up to 2 KiB). Main thread only.
constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 32;

struct FreeBlock {
    FreeBlock* next;
};
std::array<FreeBlock*, kClasses>& FreeLists() {
    static std::array<FreeBlock*, kClasses> lists{};
    return lists;
}
struct PoolReleaser {
    ~PoolReleaser() {
        for (FreeBlock*& head : FreeLists()) {
            while (head) {
                FreeBlock* next = head->next;
                ::operator delete(static_cast<void*>(head));
                head = next;
            }
        }
    }
};
PoolReleaser& Releaser() {
    static PoolReleaser releaser;
    return releaser;
}
std::size_t ClassOf(std::size_t size) { return (size + kStep - 1) / kStep - 1; }
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    (void)Releaser();
    FreeBlock*& head = FreeLists()[c];
    if (head) {
        FreeBlock* block = head;
        head = block->next;
        return block;
    }
    return ::operator new((c + 1) * kStep);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) {
    std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(p);
        return;
    }
    auto* block = static_cast<FreeBlock*>(p);
    block->next = FreeLists()[c];
    FreeLists()[c] = block;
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
