// The game's two music tracks as the game plays them: streamed, looping without a seam, fading from
// one to the next, and switching to the play's livelier mix on a bar line. The player is driven
// buffer by buffer as the audio thread drives it; the back end is heard through SDL's disk driver.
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

#include "engine/audio/ClipInfo.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/audio/MusicTrack.h"
#include "engine/core/RegularFile.h"

namespace {

namespace fs = std::filesystem;
using engine::ClipInfo;
using engine::MixerAudioBackend;
using engine::MusicPlayer;
using engine::MusicTrack;

constexpr int kRate = MusicTrack::kRate;

struct Piece {
    const char* file;
    int mixes;
};
const Piece kPieces[] = {{"Sound/BGM.ogg", 1}, {"Sound/Ingame.ogg", 2}};

fs::path Asset(const char* file) { return fs::path(CONTRAIL_ASSETS) / file; }

std::unique_ptr<MusicTrack> OpenTrack(const char* file) {
    std::string bytes, error;
    EXPECT_TRUE(engine::ReadRegularFile(Asset(file), engine::kMaxClipFileBytes, bytes, error)) << error;
    std::unique_ptr<MusicTrack> track = MusicTrack::Open(std::move(bytes), error);
    EXPECT_TRUE(track) << file << ": " << error;
    return track;
}

// The largest step between neighbouring frames of interleaved stereo over [from, to), and the step
// that 99.9 % of a stretch's steps stay under: how far the music itself moves from frame to frame.
float LargestStep(const std::vector<float>& s, std::size_t from, std::size_t to) {
    float step = 0.0f;
    for (std::size_t f = std::max<std::size_t>(from, 1); f < to; ++f)
        for (int c = 0; c < 2; ++c) step = std::max(step, std::fabs(s[2 * f + c] - s[2 * (f - 1) + c]));
    return step;
}
float TypicalStep(const std::vector<float>& s, std::size_t from, std::size_t to) {
    std::vector<float> steps;
    for (std::size_t f = from + 1; f < to; ++f)
        for (int c = 0; c < 2; ++c) steps.push_back(std::fabs(s[2 * f + c] - s[2 * (f - 1) + c]));
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000), steps.end());
    return steps[steps.size() * 999 / 1000];
}

// Renders `frames` frames from the player in buffers of 1024, as the device asks for them, calling
// `each` before every buffer with the frames rendered so far.
template <typename Each>
std::vector<float> Render(MusicPlayer& player, std::size_t frames, Each each) {
    std::vector<float> out(frames * 2);
    for (std::size_t at = 0; at < frames; at += 1024) {
        each(at);
        player.Render(out.data() + 2 * at, static_cast<int>(std::min<std::size_t>(1024, frames - at)));
    }
    return out;
}

TEST(MusicTracks, AreStereoLoopsOfOneAndAHalfToThreeMinutes) {
    for (const Piece& piece : kPieces) {
        ClipInfo info;
        std::string error;
        ASSERT_TRUE(engine::ReadClipInfo(Asset(piece.file), info, error)) << piece.file << ": " << error;
        EXPECT_TRUE(info.vorbis && info.streamed()) << piece.file;
        EXPECT_EQ(info.sampleRate, kRate) << piece.file;
        EXPECT_EQ(info.channels, 2) << piece.file;
        EXPECT_EQ(info.mixes, piece.mixes) << piece.file;
        EXPECT_GE(info.seconds, 90.0f) << piece.file;
        EXPECT_LE(info.seconds, 180.0f) << piece.file;
        std::unique_ptr<MusicTrack> track = OpenTrack(piece.file);
        ASSERT_TRUE(track);
        EXPECT_EQ(track->mixes(), piece.mixes);
        EXPECT_NEAR(static_cast<double>(track->loopFrames()) / kRate, info.seconds, 1e-3);
        ASSERT_GT(track->barFrames(), 0) << piece.file << " says nothing of its bar";
        EXPECT_EQ(track->loopFrames() % track->barFrames(), 0) << piece.file << " is not whole bars";
        EXPECT_LT(track->bytes(), std::size_t{2} << 20) << "the compressed bytes are what the game holds";
    }
}

// Each mix played round twice: the second time is the first again to the frame (the loop is as long
// as the file says), and the frames where the end runs into the start move no more than the music does.
TEST(MusicTracks, EveryMixLoopsWithoutASeam) {
    for (const Piece& piece : kPieces) {
        std::unique_ptr<MusicTrack> track = OpenTrack(piece.file);
        ASSERT_TRUE(track);
        const auto loop = static_cast<std::size_t>(track->loopFrames());
        for (int mix = 0; mix < track->mixes(); ++mix) {
            MusicPlayer player;
            player.Play(track.get(), true, 1.0f, mix);
            const std::vector<float> s = Render(player, loop + kRate, [](std::size_t) {});
            EXPECT_EQ(player.heardMix(), mix);
            const float typical = TypicalStep(s, 0, loop);
            const float seam = LargestStep(s, loop - kRate / 100, loop + kRate / 100);
            EXPECT_LE(seam, typical) << piece.file << " mix " << mix + 1 << ": the seam jumps " << seam;
            float apart = 0.0f;  // left and right are not one channel twice
            for (std::size_t f = kRate; f < 2 * kRate; ++f) apart = std::max(apart, std::fabs(s[2 * f] - s[2 * f + 1]));
            EXPECT_GT(apart, 0.01f) << piece.file << " is not stereo";
            float differs = 0.0f;  // past the first frames' volume glide, the second time round is the first
            for (std::size_t f = kRate / 10; f < kRate; ++f)
                for (int c = 0; c < 2; ++c) differs = std::max(differs, std::fabs(s[2 * (loop + f) + c] - s[2 * f + c]));
            EXPECT_LT(differs, 1e-4f) << piece.file << " mix " << mix + 1 << " does not start over at frame " << loop;
        }
    }
}

// Rendered alone from its start, for comparing.
std::vector<float> Alone(MusicTrack* track, float volume, std::size_t frames) {
    MusicPlayer player;
    player.Play(track, true, volume, 0);
    return Render(player, frames, [](std::size_t) {});
}

// No frame of `s` in [from, to) steps further than the same music played as it is (`reference`,
// `shift` frames earlier) does there: a fade or a glide only ever narrows a step (to within the
// glide's own share of a frame).
void StepsNoFurther(const std::vector<float>& s, const std::vector<float>& reference, std::size_t from, std::size_t to,
                    std::size_t shift = 0) {
    const float own = LargestStep(reference, from - shift, to - shift);
    EXPECT_LE(LargestStep(s, from, to), own + 0.01f) << "frames " << from << " to " << to;
}

// The menu's music gives way to the play's: it fades out over its fade time, the play's begins only
// then, from its first frame, and nothing in between jumps; IsPlaying follows what was asked at once.
TEST(MusicPlayer, OneTrackFadesOutBeforeTheNextBegins) {
    std::unique_ptr<MusicTrack> menu = OpenTrack("Sound/BGM.ogg");
    std::unique_ptr<MusicTrack> play = OpenTrack("Sound/Ingame.ogg");
    ASSERT_TRUE(menu && play);
    const std::size_t change = 1024 * 860, fade = static_cast<std::size_t>(MusicPlayer::kFadeSeconds * kRate);  // 20 s in
    const std::vector<float> menuAlone = Alone(menu.get(), 0.7f, change + fade);
    const std::vector<float> playAlone = Alone(play.get(), 1.0f, kRate);
    MusicPlayer player;
    player.Play(menu.get(), true, 0.7f, 0);
    const std::vector<float> s = Render(player, change + fade + kRate, [&](std::size_t at) {
        if (at == change) {
            player.Play(play.get(), true, 1.0f, 0);
            EXPECT_TRUE(player.IsPlaying());
        }
    });
    StepsNoFurther(s, menuAlone, change - 1024, change + fade);
    float fading = 0.0f;  // the menu's last quarter second of fade is quieter than the music was
    for (std::size_t f = change + fade - kRate / 50; f < change + fade; ++f) fading = std::max(fading, std::fabs(s[2 * f]));
    EXPECT_LT(fading, 0.05f);
    StepsNoFurther(s, playAlone, change + fade, change + fade + kRate / 2, change + fade);
    EXPECT_LE(LargestStep(s, change + fade - 1, change + fade + 1), 0.01f) << "the play's music starts with a jump";
    float differs = 0.0f;
    for (std::size_t f = 0; f < kRate; ++f) differs = std::max(differs, std::fabs(s[2 * (change + fade + f)] - playAlone[2 * f]));
    EXPECT_LT(differs, 1e-4f) << "the play's music does not begin at its start as the fade ends";
}

TEST(MusicPlayer, StopAndVolumeChangesGlideAndStopEndsItAtOnceForTheGame) {
    std::unique_ptr<MusicTrack> menu = OpenTrack("Sound/BGM.ogg");
    ASSERT_TRUE(menu);
    const std::size_t mute = 20 * kRate, unmute = 21 * kRate, stop = 22 * kRate;
    const std::vector<float> reference = Alone(menu.get(), 1.0f, 24 * kRate);
    MusicPlayer player;
    player.Play(menu.get(), true, 1.0f, 0);
    const std::vector<float> s = Render(player, 24 * kRate, [&](std::size_t at) {
        if (at / 1024 == mute / 1024) player.SetVolume(0.0f);
        if (at / 1024 == unmute / 1024) player.SetVolume(1.0f);
        if (at / 1024 == stop / 1024) {
            player.Stop();
            EXPECT_FALSE(player.IsPlaying());
        }
    });
    StepsNoFurther(s, reference, mute - 2048, s.size() / 2);
    const auto glide = static_cast<std::size_t>(MusicPlayer::kRampSeconds * kRate) + 1024;
    EXPECT_EQ(LargestStep(s, mute + glide, unmute - 1024), 0.0f) << "the mute is not silent";
    float tail = 0.0f;
    for (std::size_t f = stop + static_cast<std::size_t>(MusicPlayer::kFadeSeconds * kRate) + 1024; f < s.size() / 2; ++f)
        tail = std::max(tail, std::fabs(s[2 * f]));
    EXPECT_EQ(tail, 0.0f) << "the music sounds on after its fade";
    EXPECT_FALSE(player.heard());
}

// The lift asked for mid-bar comes in on the next bar line of the loop, without a jump, and going back
// likewise; asked for and taken back before the bar, nothing changes.
TEST(MusicPlayer, TheLiftComesInOnTheNextBarLine) {
    std::unique_ptr<MusicTrack> play = OpenTrack("Sound/Ingame.ogg");
    ASSERT_TRUE(play);
    const auto bar = static_cast<std::size_t>(play->barFrames());
    MusicPlayer player;
    player.Play(play.get(), true, 1.0f, 0);
    std::vector<std::pair<std::size_t, int>> heard;  // the frame a buffer began at, and the mix heard before it
    const std::size_t lift = 10 * bar + bar / 3, back = 14 * bar + bar / 2, flicker = 17 * bar + bar / 4;
    const std::vector<float> s = Render(player, 20 * bar, [&](std::size_t at) {
        heard.emplace_back(at, player.heardMix());
        if (at / 1024 == lift / 1024) player.SetMix(1);
        if (at / 1024 == back / 1024) player.SetMix(0);
        if (at / 1024 == flicker / 1024) player.SetMix(1);
        if (at / 1024 == flicker / 1024 + 2) player.SetMix(0);
    });
    auto mixAt = [&](std::size_t frame) {
        for (auto it = heard.rbegin(); it != heard.rend(); ++it)
            if (it->first <= frame) return it->second;
        return -1;
    };
    EXPECT_EQ(mixAt(11 * bar - 2048), 0) << "the lift came in before its bar line";
    EXPECT_EQ(mixAt(11 * bar + 2048), 1) << "the lift did not come in on the bar line";
    EXPECT_EQ(mixAt(15 * bar - 2048), 1);
    EXPECT_EQ(mixAt(15 * bar + 2048), 0);
    EXPECT_EQ(mixAt(18 * bar + 2048), 0) << "a lift taken back before its bar still came in";
    const float typical = TypicalStep(s, 0, 10 * bar);
    for (std::size_t line : {11 * bar, 15 * bar})
        EXPECT_LE(LargestStep(s, line - 1024, line + 2048), typical) << "the switch at frame " << line << " jumps";
}

TEST(MusicPlayer, ATrackThatDoesNotLoopEndsAndIsDoneWith) {
    std::unique_ptr<MusicTrack> menu = OpenTrack("Sound/BGM.ogg");
    ASSERT_TRUE(menu);
    MusicPlayer player;
    player.Play(menu.get(), false, 1.0f, 0);
    ASSERT_TRUE(menu->Seek(0, 0));
    Render(player, static_cast<std::size_t>(menu->loopFrames()) + 4096, [](std::size_t) {});
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(player.heard());
}

// Through the game's back end on SDL's disk driver: the streamed track reaches the device as the
// player renders it, under the mixer's limiter, and a second music played on another channel takes
// the one stream over.
class MusicOnTheDevice : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(::testing::TempDir()) / ("contrail_music_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        setenv("SDL_DISKAUDIOFILE", (dir_ / "mix.raw").c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);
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
        fs::remove_all(dir_, ec);
    }
    std::vector<float> Recording() {
        backend_->Close();
        std::ifstream in(dir_ / "mix.raw", std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<float> s(bytes.size() / sizeof(float));
        std::copy_n(bytes.data(), s.size() * sizeof(float), reinterpret_cast<char*>(s.data()));
        return s;
    }
    fs::path dir_;
    std::unique_ptr<MixerAudioBackend> backend_;
};

TEST_F(MusicOnTheDevice, TheStreamPlaysOnTheOneMusicChannel) {
    std::string error;
    const int menu = backend_->LoadStream(Asset("Sound/BGM.ogg"), error);
    const int play = backend_->LoadStream(Asset("Sound/Ingame.ogg"), error);
    ASSERT_TRUE(menu && play) << error;
    backend_->Play(0, menu, 106.0f, true, 0.7f);
    EXPECT_TRUE(backend_->IsPlaying(0));
    EXPECT_FLOAT_EQ(backend_->Volume(0), 0.7f);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    auto waitFor = [&](auto done) {
        while (!done() && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    waitFor([&] { return backend_->music().heard(); });
    backend_->Play(3, play, 102.0f, true, 1.0f);  // another source's music: the stream is its now
    backend_->SetMix(3, 1);
    EXPECT_FALSE(backend_->IsPlaying(0));
    EXPECT_TRUE(backend_->IsPlaying(3));
    waitFor([&] { return backend_->music().heardMix() == 1; });
    EXPECT_EQ(backend_->music().heardMix(), 1) << "the lift was never heard";
    backend_->Stop(3);
    EXPECT_FALSE(backend_->IsPlaying(3));
    waitFor([&] { return !backend_->music().heard(); });
    const std::vector<float> s = Recording();
    ASSERT_GT(s.size(), std::size_t{2 * kRate}) << "less than a second was recorded";
    float peak = 0.0f;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.1f) << "the music never reached the device";
    EXPECT_LE(peak, engine::MixLimiter::kCeiling);
    EXPECT_LE(LargestStep(s, 0, s.size() / 2), 2.0f * TypicalStep(s, 0, s.size() / 2));
}

}  // namespace
