// Loading clips by resource path, their lengths, broken files, and audio sources from templates.
#include <malloc.h>

#include <SDL_mixer.h>

#include <fstream>

#include "AudioFixture.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/scene/AssetError.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"

namespace {

using namespace engine;
using AudioClips = contrail::test::AudioFixture;

// Checks clips and audio sources against two back ends, using the generated sounds of
// AudioFixture. The AudioClips tests run headless and cover lengths, error texts and sources built
// from JSON templates. MixerAudio overrides Headless, which the fixture's SetUp passes to
// AudioSystem::Init, and so runs the same system on the real mixer. That changes what can load:
// the Ogg file that holds only headers has a length when headless, but the mixer refuses it.
TEST_F(AudioClips, LengthsComeFromWaveAndOggHeaders) {
    EXPECT_FLOAT_EQ(AudioClip::Load("Sound/Blip")->length(), 0.5f);
    EXPECT_NEAR(AudioClip::Load("Sound/Drone")->length(), 0.2f, 1e-4f);  // stereo, another rate
    EXPECT_FLOAT_EQ(AudioClip::Load("Sound/Music")->length(), 12.5f);
    EXPECT_EQ(AudioClip::Load("Sound/Blip"), AudioClip::Load("Sound/Blip"));  // loaded once
    EXPECT_EQ(AudioClip::Load("Sound/Blip")->name(), "Sound/Blip");
}

TEST_F(AudioClips, MissingOrBrokenClipsNameThePath) {
    // Each message is only a part of the expected text, as it is searched for below. The broken
    // file ends right after its WAVE mark, so no format chunk follows. A path that climbs out of
    // the assets folder gets the same answer as a missing clip.
    const std::pair<const char*, const char*> cases[] = {{"Sound/Nothing", "Sound/Nothing: no such sound"},
                                                         {"Sound/Broken", "Broken.wav: no format chunk"},
                                                         {"../Sound/Blip", "../Sound/Blip: no such sound"}};
    for (auto [path, message] : cases) {
        try {
            AudioClip::Load(path);
            ADD_FAILURE() << path << " loaded";
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST_F(AudioClips, TemplatesMakeAudioSources) {
    // Comes before the templates are read, since they name the "AudioSource" type.
    RegisterAudioComponents();
    std::filesystem::create_directories(Folder() / "Prefab");
    // The stream is a temporary, closed at the end of the statement, so the whole file is on disk
    // before Instantiate reads it.
    std::ofstream(Folder() / "Prefab/Speaker.json")
        << R"({"name": "Speaker", "components": [
              {"type": "AudioSource", "clip": "Sound/Drone", "volume": 2, "loop": true, "playOnAwake": true}]})";
    std::ofstream(Folder() / "Prefab/BadSpeaker.json")
        << R"({"name": "Bad", "components": [{"type": "AudioSource", "clip": "Sound/Missing"}]})";
    GameObject* speaker = Instantiate("Prefab/Speaker");
    auto* source = speaker->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    // The template asks for 2; the source holds volume to 1 at most.
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    EXPECT_TRUE(source->loop());
    // Nothing here calls Play: playOnAwake alone must have started it.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip()->name(), "Sound/Drone");
    try {
        // Loading is enough to fail, with no object made: the clip is looked up while the template
        // is read.
        Resources::LoadTemplate("Prefab/BadSpeaker");
        ADD_FAILURE() << "a template with a missing clip loaded";
    } catch (const AssetError& e) {
        std::string text = e.what();
        EXPECT_NE(text.find("BadSpeaker.json"), std::string::npos) << text;
        EXPECT_NE(text.find("Sound/Missing"), std::string::npos) << text;
    }
}

// The device back end over SDL's dummy audio driver: real mixer channels, no speakers.
class MixerAudio : public contrail::test::AudioFixture {
protected:
    // Read during SetUp, before the test body, so the back end is already chosen when a test
    // starts.
    bool Headless() const override { return false; }
};

TEST_F(MixerAudio, PlaysStopsAndAddsChannelsOnTheDevice) {
    if (AudioSystem::silent()) GTEST_SKIP() << "no audio driver here";
    std::vector<AudioSource*> sources;
    // Looping keeps the 0.2 s clips from running out before the checks below.
    for (int i = 0; i < 12; ++i) sources.push_back(MakeSource("Sound/Drone", true));  // more than the mixer's first 8
    for (AudioSource* s : sources) s->Play();
    for (AudioSource* s : sources) EXPECT_TRUE(s->isPlaying());
    // Twelve busy channels mean that each source got its own and none was cut off for another.
    EXPECT_EQ(AudioSystem::busyChannelCount(), 12);
    sources[0]->SetVolume(0.3f);
    sources[0]->SetMute(true);
    // Runs frames, and with them AudioSystem::Update, to show that a muted source keeps playing.
    Step(3);
    EXPECT_TRUE(sources[0]->isPlaying());
    for (AudioSource* s : sources) s->Stop();
    for (AudioSource* s : sources) EXPECT_FALSE(s->isPlaying());
    EXPECT_THROW(AudioClip::Load("Sound/Music"), AssetError);  // only headers: the decoder refuses it
}

// A clip is kept as the mixer plays it, at the mix's rate, format and channels, in a buffer of its own
// size: not in the larger one its conversion went through.
TEST_F(MixerAudio, ClipsAreKeptAtTheMixersFormatInBuffersOfTheirSize) {
    // Fails rather than skips, because everything below reads the open mixer.
    ASSERT_FALSE(AudioSystem::silent()) << "SDL's dummy audio driver opens the mixer";
    auto* mixer = dynamic_cast<MixerAudioBackend*>(&AudioSystem::Backend());
    ASSERT_NE(mixer, nullptr);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // Asks for the format the device really opened with, so the sizes below hold whatever it is.
    ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
    struct Case {
        const char* clip;
        float seconds;  // Blip: 22 kHz mono; Drone: 44 kHz stereo
    };
    for (Case c : {Case{"Sound/Blip", 0.5f}, Case{"Sound/Drone", 0.2f}}) {
        const Mix_Chunk* chunk = mixer->Chunk(AudioSystem::SamplesOf(*AudioClip::Load(c.clip)));
        ASSERT_NE(chunk, nullptr) << c.clip;
        // Bytes, as alen counts them. At 44100 Hz, stereo and 32 bits, Blip would take 0.5 * 44100
        // * 2 * 32 / 8 = 176400; the 2 % leaves room for rounding in the resampling.
        const double expected = c.seconds * rate * channels * SDL_AUDIO_BITSIZE(format) / 8;
        EXPECT_NEAR(static_cast<double>(chunk->alen), expected, 0.02 * expected) << c.clip;
        // The allocator may round a block up, hence the 4096 spare bytes.
        EXPECT_LE(malloc_usable_size(chunk->abuf), chunk->alen + 4096u) << c.clip << ": the buffer holds no more than its samples";
    }
}

}  // namespace
