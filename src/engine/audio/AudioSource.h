#pragma once
// Plays a clip at its object's world position (kept for positional sound; nothing fades with
// distance). Template type "AudioSource", fields: clip (resource path), volume, loop, mute, playOnAwake.
// A source stops when its object is deactivated or destroyed.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    void Read(FieldReader& fields) override;
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // A new clip stops the one playing.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float volume() const { return volume_; }
    // Clamped to 0..1: louder values play at full volume.
    void SetVolume(float volume);
    // The share of its volume a source plays at (the player's volume for its kind of sound), 0..1.
    float gain() const { return gain_; }
    void SetGain(float gain);
    bool loop() const { return loop_; }
    // Takes effect at the next Play; a looping clip plays until Stop.
    void SetLoop(bool loop) { loop_ = loop; }
    bool mute() const { return mute_; }
    // A muted source keeps playing, silently.
    void SetMute(bool mute);
    bool playOnAwake = false;  // starts playing when first awoken

    // Which of its clip's mixes a streamed clip plays (0 first; see AudioClip::mixes): a change while
    // it plays is heard from the music's next bar line.
    int mix() const { return mix_; }
    void SetMix(int mix);
    // Starts the clip from its beginning (again, if it was playing).
    void Play();
    void Stop();
    // True from Play until the clip's length of real time has passed (never, while looping) or Stop.
    bool isPlaying() const;
    // The world position where it plays: taken at Play and followed every frame while it plays.
    Vector3 position() const { return position_; }
    // The channel it plays on, or -1.
    int channel() const { return channel_; }

private:
    friend class AudioSystem;
    // The audio system took the channel back (the clip ended, or the device closed).
    void Detach() { channel_ = -1; }
    void Follow();
    float OutputVolume() const { return mute_ ? 0.0f : volume_ * gain_; }

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    float gain_ = 1.0f;  // see gain()
    bool loop_ = false;
    bool mute_ = false;
    int mix_ = 0;
    int channel_ = -1;
    Vector3 position_{};
};

}  // namespace engine
