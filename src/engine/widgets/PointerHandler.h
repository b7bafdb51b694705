#pragma once
// A component that reacts to the pointer on its object. The object needs an enabled BoxCollider on
// the UI layer: the pointer router finds the topmost such object under the pointer and tells its
// handlers.

#include "engine/core/Vector.h"

namespace engine {

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // The pointer went down on the object (true), or came up or left it for a drag (false).
    virtual void OnPointerPress(bool /*pressed*/) {}
    // The pointer went down and up again on the object without dragging away.
    virtual void OnPointerClick() {}
    // The pointer moved while pressed on the object, by a delta in screen pixels (y up).
    virtual void OnPointerDrag(Vector2 /*screenDelta*/) {}
};

}  // namespace engine
