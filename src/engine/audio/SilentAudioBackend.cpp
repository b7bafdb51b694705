/*
 * Imitates a sound device with a clock alone. Play notes the start time and the clip's length, and
 * IsPlaying compares them with the unscaled time now, so nothing has to be updated per frame.
 * Calls for a channel that was never reserved are ignored or answered with silence.
 */
#include "engine/audio/SilentAudioBackend.h"

#include "engine/core/Time.h"

namespace engine {

namespace {
// Summed frame times fall a hair short of round figures: thirty frames of 1/60 s end a half-second clip.
constexpr float kEndTolerance = 1e-5f;
}  // namespace

// Files are not opened here, so every clip shares the id 1 and decoding errors do not show.
int SilentAudioBackend::LoadSamples(const std::filesystem::path&, std::string&) { return 1; }

void SilentAudioBackend::ReserveChannels(int count) {
    if (count > static_cast<int>(channels_.size())) channels_.resize(static_cast<std::size_t>(count));
}

void SilentAudioBackend::Play(int channel, int, float seconds, bool loop, float volume) {
    ReserveChannels(channel + 1);
    // Overwriting the whole record restarts a channel that was already playing.
    channels_[static_cast<std::size_t>(channel)] = {true, loop, Time::unscaledTime(), seconds, volume};
}

void SilentAudioBackend::Stop(int channel) {
    if (channel >= 0 && channel < static_cast<int>(channels_.size())) channels_[static_cast<std::size_t>(channel)].started = false;
}

void SilentAudioBackend::SetVolume(int channel, float volume) {
    if (channel >= 0 && channel < static_cast<int>(channels_.size())) channels_[static_cast<std::size_t>(channel)].volume = volume;
}

float SilentAudioBackend::Volume(int channel) const {
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) return 0.0f;
    return channels_[static_cast<std::size_t>(channel)].volume;
}

bool SilentAudioBackend::IsPlaying(int channel) const {
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) return false;
    const Channel& c = channels_[static_cast<std::size_t>(channel)];
    // A 0.5 s clip ends once 0.49999 s have passed; a looping one ends only through Stop or Close.
    return c.started && (c.loop || Time::unscaledTime() - c.startTime < c.seconds - kEndTolerance);
}

void SilentAudioBackend::Close() { channels_.clear(); }

}  // namespace engine
