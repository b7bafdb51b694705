#pragma once
// Keeps the summed sound under full scale: a peak limiter over the final mix, without look-ahead.
// While the mix stays under the ceiling it passes untouched. A frame louder than the ceiling turns the
// gain down at once, on that very frame, to exactly what keeps it at the ceiling; the gain holds while
// the mix stays within 1 dB of the ceiling and for a moment after (so it does not ripple along a
// note's cycles), and then rides back up to 1 over the release. All channels of a frame share the
// gain, so the stereo picture does not shift.
//
// The mixer calls Process on its audio thread, once per buffer; it allocates nothing and takes no lock.

#include <cstddef>

namespace engine {

class MixLimiter {
public:
    static constexpr float kCeiling = 0.891f;        // -1 dBFS: no sum of sounds goes above it
    static constexpr float kHoldSeconds = 0.015f;    // the gain stays down this long after the mix was near the ceiling
    static constexpr float kReleaseSeconds = 0.1f;   // then comes back up with this time constant

    // Sets the stream's rate and interleaved channels and starts at a gain of 1.
    void Configure(int sampleRate, int channels);
    // Limits `frames` interleaved frames in place.
    void Process(float* samples, std::size_t frames);
    int channels() const { return channels_; }
    // The gain the last frame was played at, 0..1.
    float gain() const { return gain_; }

private:
    int channels_ = 2;
    float release_ = 0.0f;  // share of the distance to a gain of 1 kept from one frame to the next
    int holdFrames_ = 0;
    int held_ = 0;          // frames since the mix was last near the ceiling
    float gain_ = 1.0f;
};

}  // namespace engine
