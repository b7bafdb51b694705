#pragma once
// A weak reference to a scene object: it reads as empty once the object is destroyed, even if its
// memory slot has been reused by a newer object.

#include <cstdint>

namespace engine {

class GameObject;

struct ObjectHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live object

    constexpr bool operator==(const ObjectHandle&) const = default;
    // The object, or null once it has been destroyed.
    GameObject* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
};

// A weak reference to a component: empty once the component's object is destroyed.
template <typename T>
class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(T* component);  // NOLINT: a reference is made from a component pointer
    T* Get() const;
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = ComponentRef(); }

private:
    ObjectHandle object_;
    T* component_ = nullptr;
};

}  // namespace engine
