#pragma once
// The component of a pool-driven object. Its pool calls AwakeMe once when the copy is made, Initialize
// on every hand-out, StartMe in the first pass that meets it, UpdateMe every frame and FixedUpdateMe
// every physics step while its scene object is active, and Release when the copy goes back. An object
// ends its own use by setting PoolActive to false; the next pass returns it.

#include <cstdint>

#include "engine/scene/Component.h"

namespace contrail {

class BaseObject : public engine::Component {
public:
    // Handed out and in use; false once the object has ended itself (or before its first hand-out).
    bool PoolActive() const { return poolActive; }
    // Also activates (true) or deactivates (false) the object's scene object.
    void SetPoolActive(bool value);

    // Once, when the pool makes the copy.
    virtual void AwakeMe() = 0;
    // Once per hand-out, in the first pass (frame or physics step) that meets the object.
    virtual void StartMe() {}
    // On every hand-out, before the copy is activated.
    virtual void Initialize() = 0;
    // Every frame while handed out and active.
    virtual void UpdateMe() = 0;
    // Every physics step while handed out and active.
    virtual void FixedUpdateMe() = 0;
    // When the copy goes back to its pool, before it is deactivated.
    virtual void Release() = 0;

    bool isStart = false;  // StartMe has run since the object was last handed out (set by its pool)
    // Times the pool has handed this copy out (counted by its pool): tells one use of a recycled copy
    // from the next, for whoever keeps a pointer to it across frames.
    std::uint32_t handOuts = 0;

protected:
    bool poolActive = false;  // the value behind PoolActive
};

}  // namespace contrail
