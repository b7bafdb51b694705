/*
 * Finds the camera for steering and converts the pointer through it, preferring the form
 * registry's camera to one found from the object.
 */
#include "flight/SteeringPointer.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "ui/FormManager.h"

namespace contrail {

engine::Camera* SteeringCamera(const engine::GameObject& object) {
    if (FormManager::HasInstance())
        if (engine::Camera* camera = FormManager::Instance().CurrentCamera()) return camera;
    return engine::Camera::Of(object);
}

engine::Vector2 PointerWorldPosition(const engine::GameObject& object) {
    engine::Camera* camera = SteeringCamera(object);
    engine::Vector3 screen = engine::Input::mousePosition();
    // With no camera at all, the result is in unconverted screen coordinates.
    return camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f}).XY() : screen.XY();
}

}  // namespace contrail
