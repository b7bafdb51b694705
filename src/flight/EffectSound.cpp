#include "flight/EffectSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "services/SoundManager.h"

namespace contrail {

// Made once: a longer key would allocate per call.
const std::string kExplosionSound = "Explosion_Missile";

void PlayEffectAt(const std::string& key, float volume, engine::Vector3 position) {
    if (!SoundManager::HasInstance()) return;
    if (engine::AudioSource* source = SoundManager::Instance().PlayEffectSound(key, volume, false))
        source->transform().SetPosition(position);
}

}  // namespace contrail
