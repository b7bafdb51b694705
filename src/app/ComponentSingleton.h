#pragma once
// Base for component singletons: a component on its own scene object that survives scene loads.
// Instance finds an existing component of type T, or makes one on a new object named after the type.
// Once that component has been destroyed (at shutdown), Instance yields null for the rest of the run.

#include <mutex>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace contrail {

template <typename T>
class ComponentSingleton : public engine::Component {
public:
    // T provides `static constexpr const char* kTypeName`, the name of the object made for it.
    static T* Instance() {
        if (applicationIsQuitting_) return nullptr;
        std::lock_guard<std::mutex> guard(lock_);
        if (!instance_) {
            engine::World* world = engine::World::Current();
            if (!world) return nullptr;
            instance_ = world->FindObjectOfType<T>();
            if (!instance_) {
                engine::GameObject* holder = world->CreateObject(T::kTypeName);
                instance_ = holder->AddComponent<T>();
                world->DontDestroyOnLoad(holder);
            }
        }
        return instance_;
    }
    // True once the component has been destroyed (the run is ending).
    static bool applicationIsQuitting() { return applicationIsQuitting_; }
    // For tests that build several engines in one process.
    static void ResetForTests() {
        instance_ = nullptr;
        applicationIsQuitting_ = false;
    }

    void OnDestroy() override {
        if (instance_ == this) instance_ = nullptr;
        applicationIsQuitting_ = true;
    }

private:
    static inline T* instance_ = nullptr;
    static inline std::mutex lock_;
    static inline bool applicationIsQuitting_ = false;
};

}  // namespace contrail
