#pragma once
// The game's one music stream: plays a MusicTrack as it decodes it, on the audio thread, and makes
// every change without a click. A track stopped, or giving way to the next, fades out over
// kFadeSeconds and only then does the next begin (from its start, so two tracks never sound
// together); a change of volume, a mute among them, glides over kRampSeconds; a change of mix waits
// for the track's next bar line and cross-fades there over kSwitchSeconds, the new mix taking up the
// loop where the old one stands. A looping track runs from its last frame straight into its first.
//
// Play, Stop, SetVolume and SetMix are called on the game's thread and return at once; Render runs
// on the audio thread, which takes what was asked when it next fills a buffer (it never waits for the
// game's thread: if that holds the request at that moment, the buffer after picks it up).

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

namespace engine {

class MusicTrack;

class MusicPlayer {
public:
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kRampSeconds = 0.01f;
    static constexpr float kSwitchSeconds = 0.02f;

    // Game's thread. Starts a track (after the one playing has faded out) in one of its mixes.
    void Play(MusicTrack* track, bool loop, float volume, int mix);
    // Fades the music out.
    void Stop();
    void SetVolume(float volume);
    // The mix to switch to on the next bar line (clamped to the track's mixes).
    void SetMix(int mix);
    // From Play until Stop, or until a track that does not loop has played to its end.
    bool IsPlaying() const;
    // The volume asked for (the music may still be gliding to it).
    float Volume() const { return request_.volume; }

    // Audio thread: the next `frames` frames of the music, interleaved stereo at the tracks' rate
    // (silence when nothing plays), written over `stereo`.
    void Render(float* stereo, int frames);
    // The mix heard at the end of the last buffer rendered, and whether any track was heard in it.
    int heardMix() const { return heardMix_.load(std::memory_order_relaxed); }
    bool heard() const { return heard_.load(std::memory_order_relaxed); }

private:
    static constexpr int kChunk = 512;  // frames decoded at once

    struct Request {
        std::uint32_t play = 0;  // counts the calls of Play
        MusicTrack* track = nullptr;
        bool loop = true;
        bool stopped = true;
        float volume = 1.0f;
        int mix = 0;
    };
    // What the audio thread plays: one track at a time.
    struct Voice {
        MusicTrack* track = nullptr;
        std::uint32_t play = 0;
        bool loop = true;
        int mix = 0;                 // the mix heard
        float gain = 0.0f;           // the volume now, gliding toward the volume asked for
        std::int64_t fadeLeft = -1;  // frames left of the fade-out, or -1
        int switchTo = -1;           // the mix it is switching to, or -1
        std::int64_t switchIn = 0;   // frames until the cross-fade begins (at a bar line)
        std::int64_t crossed = -1;   // frames of the cross-fade done, or -1 before it begins
    };

    void Take(const Request& asked);
    void Start(MusicTrack* track, std::uint32_t play, bool loop, int mix);
    void ScheduleSwitch();
    void End();
    // Frames until the voice's next change: the loop's end, a bar line, a cross-fade's or fade's end.
    std::int64_t FramesToNextEvent() const;

    std::mutex mutex_;        // guards request_ and version_ while the game's thread writes them
    Request request_;         // written by the game's thread only
    std::uint32_t version_ = 0;
    std::atomic<std::uint32_t> ended_{0};  // the play that ran to its end without looping

    // Audio thread only.
    std::uint32_t taken_ = 0;  // version_ last taken
    Request asked_;            // the request last taken
    bool pending_ = false;     // asked_'s track starts once the voice has faded out
    Voice voice_;
    std::array<float, kChunk * 2> from_{};
    std::array<float, kChunk * 2> to_{};
    std::atomic<int> heardMix_{0};
    std::atomic<bool> heard_{false};
};

}  // namespace engine
