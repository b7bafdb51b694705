// What the real mixer sends to the device, recorded through SDL's disk audio driver: loud sounds
// playing together stay under full scale, and a sound playing alone keeps its level exactly.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "WavWriter.h"
#include "engine/audio/MixLimiter.h"
#include "engine/audio/MixerAudioBackend.h"

namespace {

using engine::MixerAudioBackend;
using contrail::test::Wave;
using contrail::test::WriteTone;

class MixerOutput : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::path(::testing::TempDir()) / ("contrail_mixer_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        recording_ = dir_ / "mix.raw";
        // The disk driver writes the mixed stream to a file, one buffer a millisecond: far faster than
        // it would play, so a second of sound takes a few tens of milliseconds to record.
        setenv("SDL_DISKAUDIOFILE", recording_.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);
        Open();
    }
    // Opens the mixer on the disk driver, which starts the recording afresh.
    void Open() {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "disk", SDL_HINT_OVERRIDE);
        std::string error;
        backend_ = MixerAudioBackend::Open(error);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        ASSERT_TRUE(backend_) << "the disk audio driver did not open: " << error;
    }
    void TearDown() override {
        backend_.reset();
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    int Load(const std::string& name) {
        std::string error;
        int samples = backend_->LoadSamples(dir_ / (name + ".wav"), error);
        EXPECT_NE(samples, 0) << name << ": " << error;
        return samples;
    }
    // Plays the sounds at once, each on its own channel, until all have ended; then closes the device
    // and returns what it was sent: 32-bit float stereo.
    std::vector<float> Record(const std::vector<std::pair<int, float>>& sounds) {
        int channel = 0;
        for (auto [samples, volume] : sounds) backend_->Play(channel++, samples, 1.0f, false, volume);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (int c = 0; c < channel; ++c)
            while (backend_->IsPlaying(c) && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        backend_->Close();
        std::ifstream in(recording_, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<float> samples(bytes.size() / sizeof(float));
        std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(samples.size() * sizeof(float)),
                  reinterpret_cast<char*>(samples.data()));
        return samples;
    }
    static float Peak(const std::vector<float>& samples) {
        float peak = 0.0f;
        for (float s : samples) peak = std::max(peak, std::fabs(s));
        return peak;
    }
    static long Clipped(const std::vector<float>& samples) {
        return std::count_if(samples.begin(), samples.end(), [](float s) { return std::fabs(s) >= 1.0f; });
    }

    std::filesystem::path dir_;
    std::filesystem::path recording_;
    std::unique_ptr<MixerAudioBackend> backend_;
};

TEST_F(MixerOutput, LoudSoundsTogetherStayUnderFullScale) {
    // Four square waves at 90 % of full scale, each loud on its own: together they add up to 3.6 times
    // full scale, whatever buffer each one starts in.
    for (int i = 0; i < 4; ++i)
        WriteTone(dir_ / ("Square" + std::to_string(i) + ".wav"), 1.0f, 44100, 1, Wave::SQUARE, 50.0 + 10 * i, 0.9);
    std::vector<std::pair<int, float>> sounds;
    for (int i = 0; i < 4; ++i) sounds.push_back({Load("Square" + std::to_string(i)), 1.0f});
    const std::vector<float> mix = Record(sounds);
    ASSERT_GE(mix.size(), 44100u * 2) << "less than a second was recorded";
    EXPECT_EQ(Clipped(mix), 0);
    EXPECT_LE(Peak(mix), engine::MixLimiter::kCeiling);
    EXPECT_GE(Peak(mix), engine::MixLimiter::kCeiling * 0.999f) << "the mix was turned down further than it needed";
}

TEST_F(MixerOutput, SoundAloneKeepsItsLevel) {
    // A sine at 70 % of full scale, a little above the clips' own peaks: the mix passes it as it is.
    WriteTone(dir_ / "Tone.wav", 0.5f, 44100, 1, Wave::SINE, 441.0, 0.7);
    for (float volume : {1.0f, 0.5f}) {
        const std::vector<float> mix = Record({{Load("Tone"), volume}});
        ASSERT_GE(mix.size(), 22050u * 2) << "less than the tone was recorded";
        EXPECT_NEAR(Peak(mix), 0.7f * volume, 0.002f) << "volume " << volume;
        Open();  // the recording closed the device: a fresh one, and a fresh recording, for the next
    }
}

}  // namespace
