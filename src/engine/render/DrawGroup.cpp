/*
 * Supplies a group's defaults: it does not clip unless a subclass overrides LocalClip.
 */
#include "engine/render/DrawGroup.h"

#include "engine/scene/FieldReader.h"

namespace engine {

bool DrawGroup::LocalClip(Vector2&, Vector2&) const { return false; }

void DrawGroup::Read(FieldReader& fields) {
    fields.Read("depth", depth_);
    fields.Read("alpha", alpha_);
}

}  // namespace engine
