/*
 * Hands clip loading to the audio system, whose cache lets callers share a clip.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view resourcePath) { return AudioSystem::LoadClip(resourcePath); }

}  // namespace engine
