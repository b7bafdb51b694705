/*
 * Schedules its object's destruction once, in Start, so a template's delay must be read before
 * then.
 */
#include "flight/SelfDestruct.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/World.h"

namespace contrail {

void SelfDestruct::Read(engine::FieldReader& fields) { fields.Read("delay", delay); }

void SelfDestruct::Start() { engine::Destroy(&gameObject(), delay); }

}  // namespace contrail
