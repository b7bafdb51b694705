#pragma once
// The back end of headless runs: no device and no sound, but a channel plays for exactly its clip's
// length of real time (the sum of the frames' unscaled seconds, as a device would, unaffected by the
// time scale), so whatever waits for a sound to end sees it end on time.

#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
public:
    int LoadSamples(const std::filesystem::path& file, std::string& error) override;
    void ReserveChannels(int count) override;
    void Play(int channel, int samples, float seconds, bool loop, float volume) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    float Volume(int channel) const override;
    bool IsPlaying(int channel) const override;
    void Close() override;

private:
    struct Channel {
        bool started = false;  // Play was called and Stop not since
        bool loop = false;
        double startTime = 0.0;  // Time::unscaledTime() at Play
        float seconds = 0.0f;
        float volume = 0.0f;
    };
    std::vector<Channel> channels_;
};

}  // namespace engine
