/*
 * Passes a component's enable switch and routine calls on to the World of its owner, which
 * GameObject::AttachComponent sets; transform and the routine calls need that owner.
 */
#include "engine/scene/Component.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already changed when the world hears of it; without an owner only the flag
    // changes.
    if (owner_ && !destroyed_) owner_->world().OnComponentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

void Component::Read(FieldReader& /*fields*/) {}

RoutineHandle Component::StartRoutine(Routine routine) {
    return owner_->world().StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { owner_->world().StopRoutine(this, handle); }

void Component::StopAllRoutines() { owner_->world().StopRoutines(this); }

}  // namespace engine
