#pragma once
// Effect sounds played where something happens in the play field.

#include <string>

#include "engine/core/Vector.h"

namespace contrail {

// The sound of a missile or the jet exploding.
extern const std::string kExplosionSound;

// Plays an effect at a world position (the source follows its object); nothing without a sound manager.
void PlayEffectAt(const std::string& key, float volume, engine::Vector3 position);

}  // namespace contrail
