#pragma once
// The sound device through SDL2_mixer: one mixer channel per playing source, samples decoded at load.
// Long music is not decoded whole but streamed: MusicPlayer fills SDL_mixer's music stream from a
// MusicTrack as it plays (one piece of music at a time, on whichever channel played it last). The
// channels and the music are summed in 32-bit floats and the sum goes through a MixLimiter, so no
// number of sounds playing at once takes the output past -1 dBFS.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixLimiter.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/audio/MusicTrack.h"

struct Mix_Chunk;
struct _SDL_AudioStream;
typedef struct _SDL_AudioStream SDL_AudioStream;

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
    int LoadStream(const std::filesystem::path& file, std::string& error) override;
    void SetMix(int channel, int mix) override;
    void ReserveChannels(int count) override;
    void Play(int channel, int samples, float seconds, bool loop, float volume) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    float Volume(int channel) const override;
    bool IsPlaying(int channel) const override;
    void Close() override;
    // The decoded samples of an id LoadSamples gave, or null.
    const Mix_Chunk* Chunk(int samples) const;

    // The music stream (the tests' view of what it plays).
    const MusicPlayer& music() const { return music_->player; }

private:
    // The music stream's end of the mix, on the audio thread: the player, and the conversion to the
    // device's rate and channels when they are not the tracks' own.
    struct MusicOutput {
        MusicPlayer player;
        SDL_AudioStream* convert = nullptr;
        std::vector<float> scratch;
        ~MusicOutput();
    };
    static void MixMusic(void* output, unsigned char* stream, int bytes);
    MusicTrack* TrackOf(int samples) const;
    MixerAudioBackend() = default;

    std::vector<Mix_Chunk*> chunks_;  // samples id - 1 → decoded chunk (null for a streamed track)
    std::vector<std::pair<int, std::unique_ptr<MusicTrack>>> tracks_;  // samples id → streamed track
    std::unique_ptr<MusicOutput> music_;
    int musicChannel_ = -1;           // the channel the music was last played on, while it plays
    int channels_ = 0;                // mixer channels allocated
    MixLimiter limiter_;              // used on the audio thread only, from Open to Close
    bool open_ = false;
};

}  // namespace engine
