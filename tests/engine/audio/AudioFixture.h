#pragma once
// The headless engine with the audio system in its after-frame stage, over a folder of generated
// clips: Sound/Blip (0.5 s WAV), Sound/Drone (0.2 s WAV), Sound/Music (an Ogg header of 12.5 s) and
// Sound/Broken (not a sound).

#include <unistd.h>

#include <filesystem>
#include <string>

#include "WavWriter.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/World.h"
#include "support/EngineFixture.h"

namespace contrail::test {

class AudioFixture : public EngineFixture {
protected:
    // One folder per test process: CTest runs the tests of this program side by side.
    static std::filesystem::path Folder() {
        return std::filesystem::path(::testing::TempDir()) / ("contrail_audio_assets_" + std::to_string(::getpid()));
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        std::filesystem::remove_all(Folder(), ec);
    }
    static void SetUpTestSuite() {
        WriteWav(Folder() / "Sound/Blip.wav", 0.5f);
        WriteWav(Folder() / "Sound/Drone.wav", 0.2f, 44100, 2);
        WriteOggHeaders(Folder() / "Sound/Music.ogg", 12.5f);
        WriteBytes(Folder() / "Sound/Broken.wav", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'});
    }
    std::string AssetsDir() const override { return Folder().string(); }

    void SetUp() override {
        EngineFixture::SetUp();
        engine::AudioSystem::Init(Headless());
        engine().AddAfterFrameStage([] { engine::AudioSystem::Update(); });
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::AudioSystem::Shutdown();
    }
    virtual bool Headless() const { return true; }

    engine::AudioSource* MakeSource(const char* clip, bool loop = false) {
        auto* source = world().CreateObject("source")->AddComponent<engine::AudioSource>();
        source->SetClip(engine::AudioClip::Load(clip));
        source->SetLoop(loop);
        return source;
    }
};

}  // namespace contrail::test
