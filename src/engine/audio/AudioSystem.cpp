/*
 * Keeps the one table that ties sources to back-end channels, and the caches of clips and sample
 * ids. A source acquires a channel in Play, and the channel comes back either through
 * ReleaseChannel when the source stops or through Update when the back end reports that it has
 * finished. Sample ids mean something only to the back end that issued them, so Shutdown, which
 * Init also runs first, drops the caches and detaches playing sources along with it.
 */
#include "engine/audio/AudioSystem.h"

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipInfo.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/scene/AssetError.h"
#include "engine/scene/Resources.h"

namespace engine {

namespace {

struct State {
    std::unique_ptr<AudioBackend> backend;
    bool silent = true;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;  // by file
    std::map<std::string, int, std::less<>> samples;  // file → the back end's samples id
    std::vector<AudioSource*> owners;                 // channel → the source playing on it, or null
};
State& S() {
    static State state;
    return state;
}

}  // namespace

void AudioSystem::Init(bool headless) {
    // Sources may already be playing on a silent back end made by Backend(); they are detached
    // before it is replaced.
    Shutdown();
    State& s = S();
    if (!headless) {
        std::string error;
        if (auto mixer = MixerAudioBackend::Open(error)) {
            s.backend = std::move(mixer);
            s.silent = false;
            return;
        }
        Log::Error("Audio: no sound device (" + error + "), playing silently");
    }
    s.backend = std::make_unique<SilentAudioBackend>();
    s.silent = true;
}

void AudioSystem::Update() {
    State& s = S();
    if (!s.backend) return;
    for (std::size_t ch = 0; ch < s.owners.size(); ++ch) {
        AudioSource* owner = s.owners[ch];
        if (!owner) continue;
        if (s.backend->IsPlaying(static_cast<int>(ch))) {
            owner->Follow();
        } else {
            // The back end has already finished here, so the source only forgets its channel; no
            // Stop is sent.
            owner->Detach();
            s.owners[ch] = nullptr;
        }
    }
}

void AudioSystem::Shutdown() {
    State& s = S();
    // Sources can outlive the device: one that kept its old number could later release a channel
    // by then given to another source.
    for (AudioSource* owner : s.owners)
        if (owner) owner->Detach();
    s.owners.clear();
    if (s.backend) s.backend->Close();
    s.backend.reset();
    s.silent = true;
    s.clips.clear();
    s.samples.clear();
}

bool AudioSystem::silent() { return S().silent; }

AudioBackend& AudioSystem::Backend() {
    State& s = S();
    if (!s.backend) {
        s.backend = std::make_unique<SilentAudioBackend>();
        s.silent = true;
    }
    return *s.backend;
}

std::shared_ptr<const AudioClip> AudioSystem::LoadClip(std::string_view resourcePath) {
    std::filesystem::path file = Resources::Locate(resourcePath, {".wav", ".ogg"});
    if (file.empty())
        throw AssetError(std::string(resourcePath), "", "no such sound (looked for .wav and .ogg under " +
                                                            Resources::Root().string() + ")");
    State& s = S();
    std::string key = file.string();
    // Keyed by file, so two resource paths reaching one file share a clip, which keeps the name it
    // was first loaded by.
    if (auto it = s.clips.find(key); it != s.clips.end()) return it->second;
    ClipInfo info;
    std::string error;
    if (!ReadClipInfo(file, info, error)) throw AssetError(key, "", error);
    auto clip = std::make_shared<const AudioClip>(std::string(resourcePath), file, info.seconds, info.streamed(), info.mixes);
    // Loading the samples now makes an undecodable file fail here, not at its first Play.
    if (SamplesOf(*clip) == 0) throw AssetError(key, "", "cannot be decoded");
    s.clips.emplace(key, clip);
    return clip;
}

int AudioSystem::SamplesOf(const AudioClip& clip) {
    State& s = S();
    const std::string& key = clip.file().native();  // no copy: this runs on every Play
    if (auto it = s.samples.find(key); it != s.samples.end()) return it->second;
    std::string error;
    int id = clip.streamed() ? Backend().LoadStream(clip.file(), error) : Backend().LoadSamples(clip.file(), error);
    if (id == 0) Log::Error("Audio: " + key + ": " + error);
    // A failure is stored too, as 0: the file is not decoded or logged again until Shutdown
    // empties the cache.
    s.samples.emplace(key, id);
    return id;
}

int AudioSystem::channelCount() { return static_cast<int>(S().owners.size()); }

int AudioSystem::busyChannelCount() {
    int n = 0;
    for (AudioSource* owner : S().owners) n += owner != nullptr;
    return n;
}

int AudioSystem::AcquireChannel(AudioSource* owner) {
    State& s = S();
    for (std::size_t ch = 0; ch < s.owners.size(); ++ch) {
        if (s.owners[ch]) continue;
        s.owners[ch] = owner;
        return static_cast<int>(ch);
    }
    std::size_t ch = s.owners.size();
    // The table goes 0, 8, 16, 32: with 8 channels all taken it grows to 16 and the caller gets
    // channel 8, the first new one.
    s.owners.resize(ch == 0 ? 8 : ch * 2, nullptr);  // more channels when every one is taken
    Backend().ReserveChannels(static_cast<int>(s.owners.size()));
    s.owners[ch] = owner;
    return static_cast<int>(ch);
}

void AudioSystem::ReleaseChannel(int channel) {
    State& s = S();
    if (channel < 0 || channel >= static_cast<int>(s.owners.size())) return;
    Backend().Stop(channel);
    s.owners[static_cast<std::size_t>(channel)] = nullptr;
}

}  // namespace engine
