/*
 * Turns a component's settings into calls on the audio system's back end. A source holds a channel
 * only from Play until Stop or until the audio system takes it back; channel_ is -1 otherwise, and
 * the setters then merely store their value for the next Play. Stopping twice does no harm, so
 * disabling, destroying and the destructor can each do it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Angle.h"
#include "engine/core/Log.h"
#include "engine/scene/AssetError.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"

namespace engine {

// The audio system keeps a bare pointer to a playing source; giving the channel back here keeps it
// from following a dead object.
AudioSource::~AudioSource() { Stop(); }

void AudioSource::Read(FieldReader& fields) {
    std::string clipPath;
    if (fields.Read("clip", ASSET_KIND::SOUND, clipPath) && !clipPath.empty()) {
        try {
            clip_ = AudioClip::Load(clipPath);
        } catch (const AssetError& e) {
            fields.Fail("clip", e.what());
        }
    }
    float volume = volume_;
    if (fields.Read("volume", volume)) SetVolume(volume);
    fields.Read("loop", loop_);
    fields.Read("mute", mute_);
    fields.Read("playOnAwake", playOnAwake);
}

void AudioSource::Awake() {
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip != clip_) Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = Clamp01(volume);
    // With volume 0.5 and gain 0.5 the channel gets 0.25, or 0 while muted.
    if (channel_ >= 0) AudioSystem::Backend().SetVolume(channel_, OutputVolume());
}

void AudioSource::SetGain(float gain) {
    gain_ = Clamp01(gain);
    if (channel_ >= 0) AudioSystem::Backend().SetVolume(channel_, OutputVolume());
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (channel_ >= 0) AudioSystem::Backend().SetVolume(channel_, OutputVolume());
}

void AudioSource::SetMix(int mix) {
    mix_ = mix < 0 ? 0 : mix;
    if (channel_ >= 0) AudioSystem::Backend().SetMix(channel_, mix_);
}

void AudioSource::Play() {
    if (!clip_) {
        Log::Error("AudioSource: no clip to play on " + gameObject().name());
        return;
    }
    // A source already playing keeps its channel, so playing again restarts the clip rather than
    // layering a second copy.
    if (channel_ < 0) channel_ = AudioSystem::AcquireChannel(this);
    position_ = transform().position();
    AudioSystem::Backend().Play(channel_, AudioSystem::SamplesOf(*clip_), clip_->length(), loop_, OutputVolume());
    // A mix chosen before Play has only been stored, so it is passed on once the channel is
    // started.
    if (mix_ != 0) AudioSystem::Backend().SetMix(channel_, mix_);
}

void AudioSource::Stop() {
    if (channel_ < 0) return;
    AudioSystem::ReleaseChannel(channel_);
    channel_ = -1;
}

bool AudioSource::isPlaying() const { return channel_ >= 0 && AudioSystem::Backend().IsPlaying(channel_); }

void AudioSource::Follow() { position_ = transform().position(); }

}  // namespace engine
