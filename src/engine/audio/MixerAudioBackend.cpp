#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstddef>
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
}  // namespace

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
    return backend;
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::OpenSilent(std::string& error) {
    if (SDL_WasInit(SDL_INIT_AUDIO)) return Open(error);  // already on a driver: decode on that one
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

void MixerAudioBackend::ReserveChannels(int count) {
    if (count > channels_) channels_ = Mix_AllocateChannels(count);
}

void MixerAudioBackend::Play(int channel, int samples, float, bool loop, float volume) {
    if (samples <= 0 || samples > static_cast<int>(chunks_.size())) return;
    ReserveChannels(channel + 1);
    Mix_Volume(channel, MixerVolume(volume));
    Mix_PlayChannel(channel, chunks_[static_cast<std::size_t>(samples - 1)], loop ? -1 : 0);
}

void MixerAudioBackend::Stop(int channel) {
    if (channel < channels_) Mix_HaltChannel(channel);
}

void MixerAudioBackend::SetVolume(int channel, float volume) {
    if (channel < channels_) Mix_Volume(channel, MixerVolume(volume));
}

float MixerAudioBackend::Volume(int channel) const {
    if (channel < 0 || channel >= channels_) return 0.0f;
    return static_cast<float>(Mix_Volume(channel, -1)) / static_cast<float>(MIX_MAX_VOLUME);
}

bool MixerAudioBackend::IsPlaying(int channel) const { return channel >= 0 && channel < channels_ && Mix_Playing(channel) != 0; }

void MixerAudioBackend::Close() {
    if (!open_) return;
    open_ = false;
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    for (Mix_Chunk* chunk : chunks_) Mix_FreeChunk(chunk);
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace engine
