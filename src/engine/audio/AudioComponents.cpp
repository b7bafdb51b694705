/*
 * Ties the template name "AudioSource" to the class that plays clips.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterAudioComponents() { ComponentRegistry::Register<AudioSource>("AudioSource"); }

}  // namespace engine
