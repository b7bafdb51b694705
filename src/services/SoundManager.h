#pragma once
// The per-scene sound manager: named clips, one music channel ("BGMSound") and effects played on
// audio sources drawn from the pool "SFXAudioSourcePool" and given back when they finish. Two mute
// flags: the mute in force now (pauses and advertisements silence everything) and the player's choice.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/BaseManager.h"
#include "app/Singleton.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace contrail {

class ObjectPool;

class SoundManager : public BaseManager, public Singleton<SoundManager> {
public:
    static constexpr const char* kPoolName = "SFXAudioSourcePool";
    static constexpr const char* kSourceTemplate = "Prefab/GameObject/Sound/AudioSource";
    static constexpr int kPoolSize = 20;

    void Start() override;
    // Gives finished, non-looping effect sources back to the pool.
    void Update() override;
    void FixedUpdate() override {}
    void LateUpdate() override {}
    void Destroy() override;
    std::string ToString() const override { return "SoundManager"; }

    // Loads a clip by resource path and registers it under key (once per scene).
    void AddSound(const std::string& filePath, const std::string& key);
    // Plays a registered clip on a pooled source at the world origin; returns the source (null, with an
    // error line, for a key that was never registered).
    engine::AudioSource* PlayEffectSound(const std::string& key, float volume, bool isLoop);
    // Stops every active source playing the key's clip; they go back to the pool on the next Update.
    void StopEffectSound(const std::string& key);
    // Plays the key's clip on the music channel, in its first mix.
    void PlayBGMSound(const std::string& key, float volume, bool isLoop);
    void StopBGMSound();
    // The music's livelier mix while a play is frantic (the play's track carries one), its first mix
    // otherwise; the change is heard on the music's next bar line.
    void SetMusicLift(bool lift);
    static constexpr int kLiftMix = 1;
    void MuteAllSound();
    void ActiveAllSound();
    // Plays the music and every effect, those playing too, at the player's music and sound volumes
    // (DesktopSettings), on top of each sound's own volume.
    void ApplyVolumes();
    // The end of something that muted everything (a pause, an advertisement): sound comes back unless
    // the player has chosen silence. Every such caller ends its interruption through this.
    void EndInterruption();
    // Forgets the active sources without returning them (the play's objects are being reset).
    void ClearActiveSound() { activeSoundSources.clear(); }

    bool IsSoundMute() const { return isSoundMute; }
    bool IsSaveSoundMute() const { return isSaveSoundMute; }
    void SetIsSaveSoundMute(bool mute) { isSaveSoundMute = mute; }
    const std::vector<engine::AudioSource*>& ActiveSoundSources() const { return activeSoundSources; }
    engine::AudioSource* BgmAudio() const { return bgmAudio; }

private:
    const engine::AudioClip* Clip(const std::string& key) const;
    // The effect pool: the one this manager added in Start, else (a manager that was never started)
    // whatever the object manager holds under kPoolName, or null.
    ObjectPool* EffectPool() const;
    // Mutes or unmutes every active source and the music, and new sounds from now on.
    void SetAllMute(bool mute);

    std::map<std::string, std::shared_ptr<const engine::AudioClip>> soundPairs;
    engine::AudioSource* bgmAudio = nullptr;
    std::vector<engine::AudioSource*> activeSoundSources;
    // Set in Start right after the pool is added, cleared in Destroy. The scene manager destroys this
    // manager before the object manager, so the pool outlives every use of the pointer.
    ObjectPool* effectPool = nullptr;
    bool isSoundMute = false;      // everything is muted now; new sounds start muted
    bool isSaveSoundMute = false;  // the player chose sound off
};

}  // namespace contrail
