#pragma once
// The sound device and its channels. Init opens SDL_mixer (or, headless or without a device, the
// silent back end); Update runs once per frame and gives back the channels of sources that finished;
// Shutdown closes the device. Sources used before Init play on the silent back end.
//
// Timing: a clip plays for its length of real time (frames' unscaled seconds); the time scale does
// not slow or stop sounds, on the device or on the silent back end.

#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioBackend;
class AudioSource;

class AudioSystem {
public:
    // Opens the device, or the silent back end when `headless` or when no device can be opened.
    static void Init(bool headless);
    static void Update();
    static void Shutdown();
    // True while sounds go to the silent back end.
    static bool silent();

    // A cached clip (see AudioClip::Load).
    static std::shared_ptr<const AudioClip> LoadClip(std::string_view resourcePath);
    // Channels allocated so far, and those a source is playing on.
    static int channelCount();
    static int busyChannelCount();

    // For AudioSource: a free channel (more are allocated when all are taken), and its return.
    static int AcquireChannel(AudioSource* owner);
    static void ReleaseChannel(int channel);
    // The back end's samples of a clip, loaded on first use; 0 when they cannot be decoded.
    static int SamplesOf(const AudioClip& clip);
    static AudioBackend& Backend();
};

}  // namespace engine
