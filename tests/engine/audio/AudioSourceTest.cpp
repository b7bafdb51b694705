// Audio sources on the silent back end through the real loop: playing for the clip's length, loops,
// volume, mute, channels and their recycling.
#include <vector>

#include "AudioFixture.h"
#include "engine/core/Time.h"

namespace {

using namespace engine;
using Audio = contrail::test::AudioFixture;

TEST_F(Audio, ClipPlaysForItsLengthOfRealTimeThenStops) {
    // Blip lasts 0.5 s and ends on the 30th step, not the 29th, so a step stands for 1/60 s of
    // real time. The second pass repeats this with the time scale at 0.
    for (float timeScale : {1.0f, 0.0f}) {  // sounds run on real time: a frozen game does not hold them
        Time::SetTimeScale(timeScale);
        AudioSource* source = MakeSource("Sound/Blip");
        EXPECT_FLOAT_EQ(source->clip()->length(), 0.5f);
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        Step(29);
        EXPECT_TRUE(source->isPlaying()) << "time scale " << timeScale;
        Step(1);
        EXPECT_FALSE(source->isPlaying()) << "time scale " << timeScale;
        EXPECT_EQ(source->channel(), -1);  // the channel went back that frame
    }
}

TEST_F(Audio, LoopingClipPlaysUntilStopped) {
    AudioSource* drone = MakeSource("Sound/Drone", true);
    drone->Play();
    // Five seconds are 25 lengths of the 0.2 s clip, so only looping can keep it playing.
    StepSeconds(5.0f);
    EXPECT_TRUE(drone->isPlaying());
    drone->Stop();
    EXPECT_FALSE(drone->isPlaying());
    EXPECT_EQ(AudioSystem::busyChannelCount(), 0);
}

// The two runs of 20 steps add up to 40, more than the clip's 30, so the source is still playing
// only if the second Play started over. Ten more steps complete 30 since that restart.
TEST_F(Audio, PlayAgainRestartsFromTheBeginning) {
    AudioSource* source = MakeSource("Sound/Blip");
    source->Play();
    Step(20);
    source->Play();
    Step(20);
    EXPECT_TRUE(source->isPlaying());
    Step(10);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(Audio, VolumeIsClampedAndMuteKeepsPlaying) {
    AudioSource* source = MakeSource("Sound/Blip");
    // Pairs of the volume asked for and the volume kept: values outside 0 to 1 go to the nearer
    // end, and 0.7 passes unchanged.
    const std::pair<float, float> cases[] = {{2.0f, 1.0f}, {1.5f, 1.0f}, {0.7f, 0.7f}, {-1.0f, 0.0f}};
    for (auto [asked, kept] : cases) {
        source->SetVolume(asked);
        EXPECT_FLOAT_EQ(source->volume(), kept) << asked;
    }
    // Muting comes before Play, so a muted source must still start and hold its place; 10 of the
    // clip's 30 steps leave it running.
    source->SetMute(true);
    source->Play();
    Step(10);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->mute());
}

TEST_F(Audio, EveryPlayingSourceHasItsOwnChannelAndFinishedOnesAreRecycled) {
    // Twenty-one effects at once, as a burst of pick-ups makes; a pool returns the finished ones.
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 21; ++i) sources.push_back(MakeSource("Sound/Blip"));
    for (AudioSource* s : sources) s->Play();
    std::vector<int> channels;
    for (AudioSource* s : sources) channels.push_back(s->channel());
    // std::unique drops only neighbouring equals, so the numbers are sorted first; it returns the
    // end only when no two sources share a channel.
    std::sort(channels.begin(), channels.end());
    EXPECT_EQ(std::unique(channels.begin(), channels.end()), channels.end());
    // The system may hold more channels than are in use, so the total is only bounded from below,
    // while the busy count must be exact.
    EXPECT_GE(AudioSystem::channelCount(), 21);
    EXPECT_EQ(AudioSystem::busyChannelCount(), 21);
    int allocated = AudioSystem::channelCount();
    // Thirty steps are the full length of Blip, so all 21 sources end and give their channels
    // back.
    Step(30);
    int finished = 0;
    for (AudioSource* s : sources) finished += !s->isPlaying() && !s->loop();
    EXPECT_EQ(finished, 21);
    EXPECT_EQ(AudioSystem::busyChannelCount(), 0);
    for (AudioSource* s : sources) s->Play();  // reused channels: no more are allocated
    EXPECT_EQ(AudioSystem::channelCount(), allocated);
}

TEST_F(Audio, DeactivatingOrDestroyingTheObjectStopsTheSound) {
    AudioSource* a = MakeSource("Sound/Drone", true);
    AudioSource* b = MakeSource("Sound/Drone", true);
    a->Play();
    b->Play();
    // There is no step between this and the check: deactivating must stop the sound at once.
    a->gameObject().SetActive(false);
    EXPECT_FALSE(a->isPlaying());
    // After the destroy only the channel count is looked at, since b's component may be gone once
    // the step has run.
    world().Destroy(&b->gameObject());
    Step();
    EXPECT_EQ(AudioSystem::busyChannelCount(), 0);
}

TEST_F(Audio, SourceKeepsItsObjectsWorldPosition) {
    GameObject* parent = world().CreateObject("parent");
    parent->transform().SetLocalPosition({1.0f, 2.0f, 0.0f});
    GameObject* o = world().CreateObject("child", parent);
    auto* source = o->AddComponent<AudioSource>();
    source->SetClip(AudioClip::Load("Sound/Drone"));
    source->SetLoop(true);
    source->Play();
    EXPECT_EQ(source->position(), (Vector3{1.0f, 2.0f, 0.0f}));
    // The child's offset adds to its parent's position, 1.0 + 0.5 = 1.5 in x. The step comes
    // before the read so that the audio update can pick up the move.
    o->transform().SetLocalPosition({0.5f, 0.0f, 0.0f});
    Step();
    EXPECT_EQ(source->position(), (Vector3{1.5f, 2.0f, 0.0f}));
}

// Playing without a clip is not fatal: the source stays stopped, and the log names the object so
// that the faulty one can be found.
TEST_F(Audio, PlayWithoutAClipReportsIt) {
    auto* source = world().CreateObject("Speaker")->AddComponent<AudioSource>();
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(LogContains("AudioSource: no clip to play on Speaker"));
}

}  // namespace
