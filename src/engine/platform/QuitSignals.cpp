#include "engine/platform/QuitSignals.h"

#include <atomic>
#include <iterator>

namespace engine {

namespace {
constexpr int kSignals[] = {SIGTERM, SIGINT};

// Written by the handler, so it must be a lock-free atomic (async-signal-safe).
std::atomic<int> caught{0};
static_assert(std::atomic<int>::is_always_lock_free);

void NoteQuitSignal(int signal) {
    int none = 0;
    caught.compare_exchange_strong(none, signal, std::memory_order_relaxed);
}
}  // namespace

QuitSignals::QuitSignals() {
    static_assert(std::size(kSignals) == kCount);
    caught.store(0, std::memory_order_relaxed);
    for (int i = 0; i < kCount; ++i) {
        if (::sigaction(kSignals[i], nullptr, &before_[i]) != 0) continue;
        bool ignored = !(before_[i].sa_flags & SA_SIGINFO) && before_[i].sa_handler == SIG_IGN;
        if (ignored) continue;
        struct sigaction noting = {};
        noting.sa_handler = NoteQuitSignal;
        sigemptyset(&noting.sa_mask);
        noting.sa_flags = SA_RESTART;  // the other threads' disk and network calls carry on
        installed_[i] = ::sigaction(kSignals[i], &noting, nullptr) == 0;
    }
}

QuitSignals::~QuitSignals() {
    for (int i = 0; i < kCount; ++i)
        if (installed_[i]) ::sigaction(kSignals[i], &before_[i], nullptr);
    caught.store(0, std::memory_order_relaxed);  // a later run without a guard is not stopped by it
}

int QuitSignals::Caught() { return caught.load(std::memory_order_relaxed); }

const char* QuitSignals::Name(int signal) {
    if (signal == SIGTERM) return "SIGTERM";
    if (signal == SIGINT) return "SIGINT";
    return "a stop signal";
}

}  // namespace engine
