#pragma once
// Where the sound goes: the SDL_mixer device, or the silent back end of headless runs. Channels are
// numbered from 0; the audio system hands one to each playing source.

#include <filesystem>
#include <string>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Prepares a file's samples for playing: an id above 0, or 0 with `error` set.
    virtual int LoadSamples(const std::filesystem::path& file, std::string& error) = 0;
    // Prepares a long piece of music to be played as it is decoded, on the one music stream, rather
    // than decoded whole: an id as LoadSamples gives, played by Play like any other. A back end
    // without such a stream loads it as samples.
    virtual int LoadStream(const std::filesystem::path& file, std::string& error) { return LoadSamples(file, error); }
    // Makes room for at least `count` channels.
    virtual void ReserveChannels(int count) = 0;
    // Starts the samples on a channel from the beginning; `seconds` is the clip's length.
    virtual void Play(int channel, int samples, float seconds, bool loop, float volume) = 0;
    virtual void Stop(int channel) = 0;
    // Volume 0..1 of a playing channel (0 while muted).
    virtual void SetVolume(int channel, float volume) = 0;
    // The volume 0..1 a channel plays at now.
    virtual float Volume(int channel) const = 0;
    // Switches the music playing on a channel to another of its mixes, on its next bar line (see
    // ClipInfo::mixes); nothing for samples or a back end that keeps no time.
    virtual void SetMix(int /*channel*/, int /*mix*/) {}
    // True while the channel still plays: a looping clip until it is stopped.
    virtual bool IsPlaying(int channel) const = 0;
    // Stops everything and releases the samples and the device.
    virtual void Close() = 0;
};

}  // namespace engine
