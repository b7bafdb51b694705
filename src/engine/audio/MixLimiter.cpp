#include "engine/audio/MixLimiter.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kHoldZone = 0.891f;  // frames within 1 dB of the ceiling hold the gain
constexpr float kUnity = 0.999f;     // a gain this close to 1 is 1 (the release would not reach it in floats)
}  // namespace

void MixLimiter::Configure(int sampleRate, int channels) {
    const float rate = static_cast<float>(sampleRate > 0 ? sampleRate : 44100);
    channels_ = channels > 0 ? channels : 1;
    release_ = std::exp(-1.0f / (kReleaseSeconds * rate));
    holdFrames_ = static_cast<int>(kHoldSeconds * rate);
    held_ = holdFrames_;
    gain_ = 1.0f;
}

void MixLimiter::Process(float* samples, std::size_t frames) {
    const auto channels = static_cast<std::size_t>(channels_);
    for (std::size_t f = 0; f < frames; ++f) {
        float* frame = samples + f * channels;
        float peak = 0.0f;
        for (std::size_t c = 0; c < channels; ++c) peak = std::fmax(peak, std::fabs(frame[c]));
        // Once the hold has passed, the gain recovers toward 1 (and lands on it, so that a quiet mix
        // is passed untouched again); it drops at once when this frame needs less.
        if (held_ < holdFrames_) {
            ++held_;
        } else if (gain_ < 1.0f) {
            gain_ = 1.0f - (1.0f - gain_) * release_;
            if (gain_ > kUnity) gain_ = 1.0f;
        }
        if (peak * gain_ > kCeiling) {
            gain_ = kCeiling / peak;
            while (peak * gain_ > kCeiling) gain_ = std::nextafter(gain_, 0.0f);  // rounding kept under too
        }
        // A frame near the ceiling keeps the gain where it is: a held note's every cycle does, so the
        // gain does not ride up between its peaks.
        if (peak * gain_ > kCeiling * kHoldZone) held_ = 0;
        if (gain_ < 1.0f)
            for (std::size_t c = 0; c < channels; ++c) frame[c] *= gain_;
    }
}

}  // namespace engine
