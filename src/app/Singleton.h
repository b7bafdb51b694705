#pragma once
// Base for plain (non-component) singletons: Instance constructs the object on first use. Main thread
// only, no lock. DestroyInstance forgets the instance; whoever still holds a shared reference (the
// scene manager's list while it tears a scene down) keeps it usable until they let go.

#include <functional>
#include <memory>
#include <vector>

namespace contrail {

// Releases every singleton that is still alive, newest first (at the end of a run, and between tests).
class Singletons {
public:
    static void ReleaseAll();
    static void Track(std::function<void()> release);
};

template <typename T>
class Singleton {
public:
    static T& Instance() {
        if (!instance_) {
            instance_ = std::make_shared<T>();
            if (!tracked_) {
                tracked_ = true;
                Singletons::Track([] { DestroyInstance(); });
            }
        }
        return *instance_;
    }
    // The instance as a shared reference (constructed on first use).
    static std::shared_ptr<T> Shared() {
        Instance();
        return instance_;
    }
    static bool HasInstance() { return instance_ != nullptr; }
    static void DestroyInstance() { instance_.reset(); }

protected:
    Singleton() = default;

private:
    static inline std::shared_ptr<T> instance_;
    static inline bool tracked_ = false;
};

}  // namespace contrail
