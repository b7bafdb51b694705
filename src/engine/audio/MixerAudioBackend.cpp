#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "engine/audio/ClipInfo.h"
#include "engine/core/Angle.h"
#include "engine/core/RegularFile.h"

namespace engine {

namespace {
constexpr int kMixChannels = 2;  // stereo

int MixerVolume(float volume) {
    return static_cast<int>(Clamp01(volume) * MIX_MAX_VOLUME + 0.5f);
}

// The last stage of the mix, on SDL's audio thread: the stream holds the sum of every channel in
// floats (SDL adds float samples without clamping them), which the limiter brings under full scale
// before SDL converts them for the device.
void LimitMix(void* limiter, Uint8* stream, int bytes) {
    auto& mix = *static_cast<MixLimiter*>(limiter);
    const std::size_t samples = static_cast<std::size_t>(bytes) / sizeof(float);
    mix.Process(reinterpret_cast<float*>(stream), samples / static_cast<std::size_t>(mix.channels()));
}

constexpr int kMusicScratchFrames = 1024;  // frames of music rendered at a time for a conversion
}  // namespace

MixerAudioBackend::MusicOutput::~MusicOutput() {
    if (convert) SDL_FreeAudioStream(convert);
}

// SDL_mixer's music stream, filled first in every buffer (the channels are added on top of it).
void MixerAudioBackend::MixMusic(void* output, Uint8* stream, int bytes) {
    auto& out = *static_cast<MusicOutput*>(output);
    if (!out.convert) {
        out.player.Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
        return;
    }
    while (SDL_AudioStreamAvailable(out.convert) < bytes) {
        out.player.Render(out.scratch.data(), kMusicScratchFrames);
        if (SDL_AudioStreamPut(out.convert, out.scratch.data(), static_cast<int>(out.scratch.size() * sizeof(float))) != 0) break;
    }
    const int got = std::max(0, SDL_AudioStreamGet(out.convert, stream, bytes));
    if (got < bytes) std::memset(stream + got, 0, static_cast<std::size_t>(bytes - got));
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);  // WAV needs no decoder library; a missing OGG decoder shows when a clip loads
    // The mix is summed in floats, so sounds playing together can add up past full scale and still be
    // brought down whole by the limiter, instead of being clipped channel by channel on the way.
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, AUDIO_F32SYS, kMixChannels, 1024) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    backend->open_ = true;
    backend->channels_ = Mix_AllocateChannels(-1);
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may have another rate or channel count; the mix keeps the float format asked for.
    if (Mix_QuerySpec(&rate, &format, &channels) != 0 && format == AUDIO_F32SYS) {
        backend->limiter_.Configure(rate, channels);
        Mix_SetPostMix(LimitMix, &backend->limiter_);
    }
    // The music is rendered as the tracks are, in floats at 44.1 kHz in stereo, and converted when the
    // device runs otherwise (without a conversion it stays silent).
    backend->music_ = std::make_unique<MusicOutput>();
    const bool tracksFormat = rate == MusicTrack::kRate && channels == 2 && format == AUDIO_F32SYS;
    if (!tracksFormat) {
        backend->music_->convert = SDL_NewAudioStream(AUDIO_F32SYS, 2, MusicTrack::kRate, format, static_cast<Uint8>(channels), rate);
        backend->music_->scratch.resize(2 * kMusicScratchFrames);
    }
    if (tracksFormat || backend->music_->convert) Mix_HookMusic(MixMusic, backend->music_.get());
    return backend;
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::OpenSilent(std::string& error) {
    if (SDL_WasInit(SDL_INIT_AUDIO)) return Open(error);  // already on a driver: decode on that one
    // SDL reads the driver hint when audio starts, so it is set just for this Open and reset
    // afterwards; a later Open then picks its driver as usual.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    std::unique_ptr<MixerAudioBackend> backend = Open(error);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() { Close(); }

int MixerAudioBackend::LoadSamples(const std::filesystem::path& file, std::string& error) {
    // Only a regular file is decoded: a named pipe or a device in its place is never waited on.
    std::string bytes;
    if (!ReadRegularFile(file, kMaxClipFileBytes, bytes, error)) return 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        error = Mix_GetError();
        return 0;
    }
    // SDL_mixer converts a clip to the mixer's format in a buffer as large as the widest step of the
    // conversion needs (a 22 kHz clip passes through 32-bit samples at 44 kHz: four times the result)
    // and keeps that buffer whole. Only the samples are kept.
    if (chunk->allocated && chunk->alen > 0)
        if (void* fitted = SDL_realloc(chunk->abuf, chunk->alen)) chunk->abuf = static_cast<Uint8*>(fitted);
    chunks_.push_back(chunk);
    return static_cast<int>(chunks_.size());
}

const Mix_Chunk* MixerAudioBackend::Chunk(int samples) const {
    return samples > 0 && samples <= static_cast<int>(chunks_.size()) ? chunks_[static_cast<std::size_t>(samples - 1)] : nullptr;
}

int MixerAudioBackend::LoadStream(const std::filesystem::path& file, std::string& error) {
    std::string bytes;
    if (!ReadRegularFile(file, kMaxClipFileBytes, bytes, error)) return 0;
    std::unique_ptr<MusicTrack> track = MusicTrack::Open(std::move(bytes), error);
    if (!track) return 0;
    chunks_.push_back(nullptr);
    const int id = static_cast<int>(chunks_.size());
    tracks_.emplace_back(id, std::move(track));
    return id;
}

MusicTrack* MixerAudioBackend::TrackOf(int samples) const {
    for (const auto& [id, track] : tracks_)
        if (id == samples) return track.get();
    return nullptr;
}

void MixerAudioBackend::SetMix(int channel, int mix) {
    if (channel >= 0 && channel == musicChannel_) music_->player.SetMix(mix);
}

void MixerAudioBackend::ReserveChannels(int count) {
    if (count > channels_) channels_ = Mix_AllocateChannels(count);
}

void MixerAudioBackend::Play(int channel, int samples, float, bool loop, float volume) {
    if (MusicTrack* track = TrackOf(samples); track && music_) {
        musicChannel_ = channel;  // the music playing on another channel gives way
        music_->player.Play(track, loop, volume, 0);
        return;
    }
    if (channel >= 0 && channel == musicChannel_) Stop(channel);
    if (samples <= 0 || samples > static_cast<int>(chunks_.size())) return;
    ReserveChannels(channel + 1);
    Mix_Volume(channel, MixerVolume(volume));
    Mix_PlayChannel(channel, chunks_[static_cast<std::size_t>(samples - 1)], loop ? -1 : 0);
}

void MixerAudioBackend::Stop(int channel) {
    if (channel >= 0 && channel == musicChannel_) {
        music_->player.Stop();  // fades out
        musicChannel_ = -1;
        return;
    }
    if (channel < channels_) Mix_HaltChannel(channel);
}

void MixerAudioBackend::SetVolume(int channel, float volume) {
    if (channel >= 0 && channel == musicChannel_) music_->player.SetVolume(volume);
    else if (channel < channels_) Mix_Volume(channel, MixerVolume(volume));
}

float MixerAudioBackend::Volume(int channel) const {
    if (channel >= 0 && channel == musicChannel_) return music_->player.Volume();
    if (channel < 0 || channel >= channels_) return 0.0f;
    return static_cast<float>(Mix_Volume(channel, -1)) / static_cast<float>(MIX_MAX_VOLUME);
}

bool MixerAudioBackend::IsPlaying(int channel) const {
    if (channel >= 0 && channel == musicChannel_) return music_->player.IsPlaying();
    return channel >= 0 && channel < channels_ && Mix_Playing(channel) != 0;
}

void MixerAudioBackend::Close() {
    if (!open_) return;
    open_ = false;
    Mix_HaltChannel(-1);
    Mix_HookMusic(nullptr, nullptr);  // the audio thread no longer reads the tracks
    Mix_SetPostMix(nullptr, nullptr);
    for (Mix_Chunk* chunk : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    chunks_.clear();
    musicChannel_ = -1;
    music_.reset();
    tracks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace engine
