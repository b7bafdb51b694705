#pragma once
// Marks the threads that only do file work for the game (the save writer): their heap use is not the
// frame's, and the allocation benchmarks leave it out.

namespace engine {

class BackgroundIo {
public:
    static void MarkThisThread() { onThisThread_ = true; }
    static bool OnThisThread() { return onThisThread_; }

private:
    static inline thread_local bool onThisThread_ = false;
};

}  // namespace engine
