/*
 * Copies the play camera's x and y in the late update and keeps its own z; without a field or
 * camera the object stays where it is.
 */
#include "flight/ViewFollower.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "flight/PlayField.h"

namespace contrail {

void ViewFollower::LateUpdate() {
    PlayField* field = PlayField::Current();
    engine::Camera* camera = field ? field->MainCamera() : nullptr;
    if (!camera) return;
    engine::Vector3 c = camera->transform().position();
    engine::Vector3 own = transform().position();
    transform().SetPosition({c.x, c.y, own.z});
}

}  // namespace contrail
