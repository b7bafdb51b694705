#pragma once
// The audio module's component types, by the names templates use.

namespace engine {

// Registers "AudioSource" (fields clip, volume, loop, mute, playOnAwake) with the component registry.
void RegisterAudioComponents();

}  // namespace engine
