#pragma once
// The signals that ask a desktop run to stop: SIGTERM (a session ending, a supervisor) and SIGINT
// (Ctrl+C in a terminal). While a QuitSignals is alive, either one is only noted; the frame loops
// read the note between frames and end the run as a quit asked by the game, so the run saves and
// exits as it always does. A signal that was ignored when the guard was made (SIGINT of a background
// job) stays ignored. The handlers that were there before come back when the guard goes.

#include <signal.h>

namespace engine {

class QuitSignals {
public:
    // Installs the handlers.
    QuitSignals();
    // Puts the earlier handlers back and forgets the signal caught.
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // The first stop signal caught under the guard alive now (SIGTERM or SIGINT), 0 for none.
    static int Caught();
    // "SIGTERM", "SIGINT", or "a stop signal" for any other number.
    static const char* Name(int signal);

private:
    static constexpr int kCount = 2;           // SIGTERM, SIGINT
    struct sigaction before_[kCount] = {};     // each signal's handling before the guard
    bool installed_[kCount] = {};              // the guard's handler is in place for that signal
};

}  // namespace engine
