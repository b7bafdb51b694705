#pragma once
// The pointer as the steering input reads it: the engine's pointer position converted to world space
// by the UI camera.

#include "engine/core/Vector.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace contrail {

// The UI camera: the form registry's, else the first camera under the object's root; null if none.
engine::Camera* SteeringCamera(const engine::GameObject& object);
// The pointer's world position (x, y) through that camera.
engine::Vector2 PointerWorldPosition(const engine::GameObject& object);

}  // namespace contrail
