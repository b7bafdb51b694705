/*
 * Plays named clips on audio sources: effects on sources borrowed from a pool, music on one source
 * of its own. Start has to run before music can play, and AddSound has to register a clip before
 * its key can be used. PlayEffectSound puts the borrowed source on the active list, and Update
 * hands it back once it has finished. Volume settings and mute are applied when a sound starts,
 * and later changes are pushed to the active sources and the music.
 */
#include "services/SoundManager.h"

#include "app/ObjectManager.h"
#include "app/ObjectPool.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "services/DesktopSettings.h"

namespace contrail {

void SoundManager::Start() {
    engine::World& world = *engine::World::Current();
    engine::GameObject* sounds = world.CreateObject("Sounds");
    auto sourceTemplate = engine::Resources::LoadTemplate(kSourceTemplate);
    auto pool = std::make_unique<ObjectPool>();
    // Taken before the move below, which leaves the unique_ptr empty.
    ObjectPool* added = pool.get();
    ObjectManager::Instance().AddPool(kPoolName, std::move(pool), sourceTemplate, kPoolSize, "SFXSound", sounds);
    effectPool = added;  // the object manager keeps it until its own Destroy, which follows this one's
    // The music source is a separate instance of the effects' template and does not come from the
    // pool, so effects cannot use it up.
    engine::GameObject* bgm = sourceTemplate->Instantiate(sounds);
    bgm->SetName("BGMSound");
    bgmAudio = bgm->GetComponent<engine::AudioSource>();
    // Room for 60 entries, three times the pool size, so the list seldom has to reallocate during
    // play.
    activeSoundSources.reserve(kPoolSize * 3);
}

ObjectPool* SoundManager::EffectPool() const {
    if (effectPool) return effectPool;
    ObjectManager& objects = ObjectManager::Instance();
    return objects.HasPool(kPoolName) ? &objects.GetPoolValue(kPoolName) : nullptr;
}

void SoundManager::Update() {
    ObjectPool* found = EffectPool();
    if (!found) return;
    ObjectPool& pool = *found;
    // The index stays put after an erase because the next source slides into its place. With A, B
    // and C active and B finished, C moves to index 1 and is looked at next; advancing would skip
    // it.
    for (std::size_t i = 0; i < activeSoundSources.size();) {
        engine::AudioSource* source = activeSoundSources[i];
        if (!source->isPlaying() && !source->loop()) {
            pool.PushObject(&source->gameObject());
            activeSoundSources.erase(activeSoundSources.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// Drops the pointers without giving the sources back to the pool. DestroyInstance stays last, so
// no member is touched after the instance has been given up.
void SoundManager::Destroy() {
    activeSoundSources.clear();
    effectPool = nullptr;
    DestroyInstance();
}

void SoundManager::AddSound(const std::string& filePath, const std::string& key) {
    soundPairs[key] = engine::AudioSystem::LoadClip(filePath);
}

const engine::AudioClip* SoundManager::Clip(const std::string& key) const {
    auto it = soundPairs.find(key);
    return it == soundPairs.end() ? nullptr : it->second.get();
}

engine::AudioSource* SoundManager::PlayEffectSound(const std::string& key, float volume, bool isLoop) {
    auto it = soundPairs.find(key);
    if (it == soundPairs.end()) {
        engine::Log::Error("Not registered " + key + " Sound");
        return nullptr;
    }
    ObjectPool& pool = effectPool ? *effectPool : ObjectManager::Instance().GetPoolValue(kPoolName);
    engine::GameObject* object = pool.PopObject();
    auto* source = object->GetComponent<engine::AudioSource>();
    activeSoundSources.push_back(source);
    object->transform().SetPosition({0.0f, 0.0f, 0.0f});
    // Everything is set afresh for each sound, so it does not depend on what the pooled source
    // played before.
    source->SetLoop(isLoop);
    source->SetClip(it->second);
    source->SetVolume(volume);
    // The player's setting goes into the gain, apart from the sound's own volume, so ApplyVolumes
    // can change it without knowing that volume.
    source->SetGain(DesktopSettings::Instance().SoundVolume());
    source->Play();
    source->SetMute(isSoundMute);
    return source;
}

void SoundManager::StopEffectSound(const std::string& key) {
    const engine::AudioClip* clip = Clip(key);
    bool found = false;
    for (engine::AudioSource* source : activeSoundSources) {
        // Matching is by clip object, not by key. An unregistered key has no clip, so it matches
        // nothing and ends in the error below.
        if (!clip || source->clip().get() != clip) continue;
        // Needed for the return to the pool: Update skips looping sources even when they are
        // stopped.
        source->SetLoop(false);
        source->Stop();
        found = true;
    }
    if (!found) engine::Log::Error("Not found " + key + " Sound");
}

void SoundManager::PlayBGMSound(const std::string& key, float volume, bool isLoop) {
    auto it = soundPairs.find(key);
    // An unknown key leaves the current music playing, with no log line, unlike PlayEffectSound.
    if (!bgmAudio || it == soundPairs.end()) return;
    bgmAudio->SetLoop(isLoop);
    bgmAudio->SetVolume(volume);
    bgmAudio->SetGain(DesktopSettings::Instance().MusicVolume());
    bgmAudio->SetClip(it->second);
    // Undoes a lift left by SetMusicLift, so new music does not start in the livelier mix.
    bgmAudio->SetMix(0);
    bgmAudio->Play();
    bgmAudio->SetMute(isSoundMute);
}

void SoundManager::SetMusicLift(bool lift) {
    const int mix = lift ? kLiftMix : 0;
    // Asks for a mix only when it differs, so callers may repeat the same request freely.
    if (bgmAudio && bgmAudio->mix() != mix) bgmAudio->SetMix(mix);
}

void SoundManager::StopBGMSound() {
    if (bgmAudio) bgmAudio->Stop();
}

void SoundManager::MuteAllSound() { SetAllMute(true); }

void SoundManager::ActiveAllSound() { SetAllMute(false); }

void SoundManager::ApplyVolumes() {
    const DesktopSettings& settings = DesktopSettings::Instance();
    for (engine::AudioSource* source : activeSoundSources) source->SetGain(settings.SoundVolume());
    if (bgmAudio) bgmAudio->SetGain(settings.MusicVolume());
}

void SoundManager::EndInterruption() {
    // The interruption's mute changed isSoundMute alone, so the player's choice is still intact
    // here to decide whether sound returns.
    if (!isSaveSoundMute) ActiveAllSound();
}

void SoundManager::SetAllMute(bool mute) {
    for (engine::AudioSource* source : activeSoundSources) source->SetMute(mute);
    if (bgmAudio) bgmAudio->SetMute(mute);
    // Remembered for sounds that start later: both play methods copy it to their source.
    isSoundMute = mute;
}

}  // namespace contrail
