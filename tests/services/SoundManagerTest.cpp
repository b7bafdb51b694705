// The sound manager through the real loop: the in-game scene's managers, the pool of effect sources
// and the silent audio back end, which reports playing and stopping in time.
#include <string>

#include "boot/Game.h"
#include "app/MainManager.h"
#include "app/ObjectManager.h"
#include "app/ObjectPool.h"
#include "app/SceneManager.h"
#include "app/Singleton.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "services/SoundManager.h"
#include "support/EngineFixture.h"

namespace {

using namespace contrail;

class Sounds : public contrail::test::EngineFixture {
protected:
    std::string AssetsDir() const override { return CONTRAIL_ASSETS; }
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterAllComponents();  // the real scenes name every component type of the game
        engine::AudioSystem::Init(true);
        engine().AddAfterFrameStage([] { engine::AudioSystem::Update(); });
        SceneManager::SetManagerFactories(
            {[] { return SoundManager::Shared(); }, [] { return ObjectManager::Shared(); }, nullptr, nullptr});
        engine().scenes().ReadBuildList();
        engine().scenes().LoadScene(0);
        Step(4);  // into the in-game scene, with its own sound manager
        sound = &SoundManager::Instance();
        sound->AddSound("Sound/Button1", "Button1");
        sound->AddSound("Sound/Fighter", "Fighter");
    }
    void TearDown() override {
        Singletons::ReleaseAll();
        engine::AudioSystem::Shutdown();
        EngineFixture::TearDown();
    }
    ObjectPool& Pool() { return ObjectManager::Instance().GetPoolValue(SoundManager::kPoolName); }
    SoundManager* sound = nullptr;
};

TEST_F(Sounds, TwentyOneEffectsGrowThePoolAndFinishedOnesAreRecycledTheNextFrame) {
    ASSERT_EQ(Pool().capacity(), 20);
    ASSERT_NE(sound->BgmAudio(), nullptr);
    EXPECT_EQ(sound->BgmAudio()->gameObject().name(), "BGMSound");
    for (int i = 0; i < 21; ++i) ASSERT_NE(sound->PlayEffectSound("Button1", 1.0f, false), nullptr);
    EXPECT_EQ(Pool().capacity(), 60);
    EXPECT_EQ(sound->ActiveSoundSources().size(), 21u);
    sound->PlayEffectSound("Fighter", 0.5f, true);  // a looping drone stays until stopped
    Step(2);
    EXPECT_EQ(sound->ActiveSoundSources().size(), 22u);
    StepSeconds(1.0f);  // the click is much shorter than a second
    EXPECT_EQ(sound->ActiveSoundSources().size(), 1u);
    EXPECT_EQ(Pool().freeCount(), 59u);

    sound->StopEffectSound("Fighter");
    Step(1);
    EXPECT_TRUE(sound->ActiveSoundSources().empty());
    EXPECT_EQ(Pool().freeCount(), 60u);
}

TEST_F(Sounds, StoppingAKeyThatIsNotPlayingSaysSo) {
    sound->StopEffectSound("Fighter");
    EXPECT_EQ(errors_.back(), "Not found Fighter Sound");
}

TEST_F(Sounds, MutePolicyKeepsThePlayersChoice) {
    // Whether the end of a pause brings sound back depends only on the player's saved choice.
    for (bool playerChoseSilence : {false, true}) {
        SCOPED_TRACE(playerChoseSilence ? "sound switched off in the pause" : "sound left on");
        sound->SetIsSaveSoundMute(false);
        sound->ActiveAllSound();
        engine::AudioSource* drone = sound->PlayEffectSound("Fighter", 0.5f, true);
        sound->MuteAllSound();  // a pause opens
        engine::AudioSource* duringPause = sound->PlayEffectSound("Button1", 1.0f, false);
        EXPECT_TRUE(drone->mute());
        EXPECT_TRUE(duringPause->mute());  // started while muted: stays silent
        sound->SetIsSaveSoundMute(playerChoseSilence);  // the pause form's button only flips the choice
        EXPECT_TRUE(drone->mute());
        sound->EndInterruption();  // the pause closes
        EXPECT_EQ(drone->mute(), playerChoseSilence);
        EXPECT_EQ(sound->BgmAudio()->mute(), playerChoseSilence);
        EXPECT_EQ(sound->IsSoundMute(), playerChoseSilence);
        sound->StopEffectSound("Fighter");
    }
    sound->ActiveAllSound();  // the main menu's sound button applies the choice at once
    EXPECT_FALSE(sound->BgmAudio()->mute());
}

}  // namespace
