#pragma once
// The sound device through SDL2_mixer: one mixer channel per playing source, samples decoded at load.
// The channels are summed in 32-bit floats and the sum goes through a MixLimiter, so no number of
// sounds playing at once takes the output past -1 dBFS.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixLimiter.h"

struct Mix_Chunk;

namespace engine {

class MixerAudioBackend : public AudioBackend {
public:
    // Opens the default device; null with `error` set when there is none.
    static std::unique_ptr<MixerAudioBackend> Open(std::string& error);
    // Opens the mixer on SDL's dummy driver: samples decode exactly as on a device, and nothing is
    // heard (the data check decodes every sound this way).
    static std::unique_ptr<MixerAudioBackend> OpenSilent(std::string& error);
    ~MixerAudioBackend() override;

    int LoadSamples(const std::filesystem::path& file, std::string& error) override;
    void ReserveChannels(int count) override;
    void Play(int channel, int samples, float seconds, bool loop, float volume) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    float Volume(int channel) const override;
    bool IsPlaying(int channel) const override;
    void Close() override;
    // The decoded samples of an id LoadSamples gave, or null.
    const Mix_Chunk* Chunk(int samples) const;

private:
    MixerAudioBackend() = default;

    std::vector<Mix_Chunk*> chunks_;  // samples id - 1 → decoded chunk
    int channels_ = 0;                // mixer channels allocated
    MixLimiter limiter_;              // used on the audio thread only, from Open to Close
    bool open_ = false;
};

}  // namespace engine
