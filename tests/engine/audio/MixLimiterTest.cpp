// The mix limiter on made-up streams: what stays under its ceiling passes untouched; anything louder,
// from a lone spike to a long blare, leaves at the ceiling and no higher from its first frame; the
// gain holds briefly, then comes back to 1; both channels of a frame share it.
#include "engine/audio/MixLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::MixLimiter;

constexpr int kRate = 44100;

// Interleaved stereo of `seconds`: left(t) and right = `right` x left.
std::vector<float> Stereo(float seconds, const std::function<float(int)>& left, float right = 1.0f) {
    const int frames = static_cast<int>(seconds * kRate);
    std::vector<float> out;
    out.reserve(static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        out.push_back(left(i));
        out.push_back(right * left(i));
    }
    return out;
}
float Sine(int i, float amplitude, float hz = 220.0f) {
    return amplitude * std::sin(6.2831853f * hz * static_cast<float>(i) / kRate);
}
float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

std::vector<float> Limit(std::vector<float> samples, MixLimiter& limiter) {
    limiter.Process(samples.data(), samples.size() / 2);
    return samples;
}

TEST(MixLimiter, MixUnderTheCeilingPassesUntouched) {
    MixLimiter limiter;
    limiter.Configure(kRate, 2);
    const std::vector<float> quiet = Stereo(1.0f, [](int i) { return Sine(i, 0.88f); }, -0.5f);
    EXPECT_EQ(Limit(quiet, limiter), quiet);
    EXPECT_EQ(limiter.gain(), 1.0f);
}

TEST(MixLimiter, LouderMixLeavesAtTheCeilingFromItsFirstFrame) {
    struct Case {
        std::string name;
        std::vector<float> in;
    };
    const Case cases[] = {
        {"a lone spike in silence", Stereo(0.1f, [](int i) { return i == 2000 ? 3.0f : 0.0f; })},
        {"a square blare at twice full scale", Stereo(0.5f, [](int i) { return (i / 100) % 2 ? 2.0f : -2.0f; })},
        {"a sine at four times full scale", Stereo(0.5f, [](int i) { return Sine(i, 4.0f); })},
        {"a sine that swells from quiet past full scale",
         Stereo(1.0f, [](int i) { return Sine(i, 0.2f + 2.0f * static_cast<float>(i) / kRate); })},
        {"a loud left over a quiet right", Stereo(0.5f, [](int i) { return Sine(i, 1.6f, 60.0f); }, 0.25f)},
    };
    for (const Case& c : cases) {
        MixLimiter limiter;
        limiter.Configure(kRate, 2);
        const std::vector<float> out = Limit(c.in, limiter);
        EXPECT_LE(Peak(out), MixLimiter::kCeiling) << c.name;
        EXPECT_GE(Peak(out), MixLimiter::kCeiling * 0.999f) << c.name << ": turned down more than it needed";
        for (std::size_t f = 0; f < out.size(); f += 2) {
            // One gain for both channels: the right keeps its share of the left.
            if (c.in[f] == 0.0f) continue;
            ASSERT_NEAR(out[f + 1] / out[f], c.in[f + 1] / c.in[f], 1e-5f) << c.name << " at frame " << f / 2;
        }
    }
}

TEST(MixLimiter, GainHoldsAfterAPeakThenComesBackToOne) {
    MixLimiter limiter;
    limiter.Configure(kRate, 2);
    // Through a held loud note the gain stays put once its first peak has set it: no ripple.
    std::vector<float> note = Stereo(0.2f, [](int i) { return Sine(i, 2.0f); });
    std::vector<float> gains;
    for (std::size_t f = 0; f < note.size() / 2; ++f) {
        limiter.Process(note.data() + f * 2, 1);
        gains.push_back(limiter.gain());
    }
    const float down = limiter.gain();
    EXPECT_NEAR(down, MixLimiter::kCeiling / 2.0f, 0.001f);
    const auto [least, most] = std::minmax_element(gains.begin() + kRate / 200, gains.end());  // after 5 ms
    EXPECT_LT(*most / *least, 1.001f) << "the gain rippled along the note";

    // Quiet sound after the blare: the gain stays down through the hold, then rides back up.
    const auto quiet = [](float seconds) { return Stereo(seconds, [](int i) { return Sine(i, 0.3f); }); };
    Limit(quiet(MixLimiter::kHoldSeconds * 0.8f), limiter);
    EXPECT_GT(limiter.gain(), down * 0.999f);
    EXPECT_LT(limiter.gain(), down * 1.02f) << "the gain came back during the hold";
    Limit(quiet(MixLimiter::kHoldSeconds + 5.0f * MixLimiter::kReleaseSeconds), limiter);
    EXPECT_GT(limiter.gain(), 0.99f) << "the gain did not come back within five release times";
    Limit(quiet(2.0f), limiter);
    const std::vector<float> later = quiet(0.1f);
    EXPECT_EQ(Limit(later, limiter), later) << "a quiet mix long after a peak is not passed untouched";
}

TEST(MixLimiter, BufferSplitsDoNotChangeTheResult) {
    // The audio thread hands buffers of any size: the same stream limited in pieces is the same stream.
    const std::vector<float> in = Stereo(0.3f, [](int i) { return Sine(i, 1.5f) + Sine(i, 0.6f, 3000.0f); });
    MixLimiter whole;
    whole.Configure(kRate, 2);
    const std::vector<float> once = Limit(in, whole);
    MixLimiter pieces;
    pieces.Configure(kRate, 2);
    std::vector<float> split = in;
    for (std::size_t at = 0, step = 37; at < split.size() / 2; at += step, step = step * 3 % 1021 + 1)
        pieces.Process(split.data() + at * 2, std::min(step, split.size() / 2 - at));
    EXPECT_EQ(split, once);
}

}  // namespace
