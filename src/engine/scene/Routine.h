#pragma once
// Frame-stepped routines as C++20 coroutines. A routine is a function returning Routine that waits with
//   co_await NextFrame{};              resume in the next frame
//   co_await WaitForSeconds{1.5f};     resume once 1.5 s of scaled time have passed
//   co_await WaitForSecondsRealtime{}; the same in unscaled time
//   co_await WaitUntil{[&] { ... }};   resume in the first frame the condition holds
// Components start them (Component::StartRoutine); the World resumes them once per frame.
// Coroutine frames come from a recycling pool, so starting a routine during play does not touch the heap
// once the pool has warmed up.

#include "engine/core/Coroutine.h"
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

// Identifies a started routine; 0 is never handed out.
using RoutineHandle = std::uint64_t;

enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds, Condition };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0.0;              // clock value at which a timed wait ends
        std::int64_t suspendedFrame = -1;  // a wait never ends in the frame it began
        std::function<bool()> condition;  // for WaitUntil
        std::exception_ptr error;

        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size);
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Gives up ownership of the coroutine (the World takes it).
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_ = nullptr;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// True when a suspended routine may continue in this frame.
bool RoutineReady(Routine::promise_type& p);

}  // namespace engine
