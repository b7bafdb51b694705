#pragma once
// Marks the threads that only do file work for the game (the save writer): their heap use is not the
// frame's, and the allocation benchmarks leave it out. Also tells whether the build has such threads:
// the browser build runs on the page's one thread, and its writers write inline, in the frame that
// hands them their work.

namespace engine {

class BackgroundIo {
public:
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr bool kThreads = false;
#else
    static constexpr bool kThreads = true;
#endif
    static void MarkThisThread() { onThisThread_ = true; }
    static bool OnThisThread() { return onThisThread_; }

private:
    static inline thread_local bool onThisThread_ = false;
};

}  // namespace engine
