/*
 * Gathers what the game's thread asks for into one request under a mutex and turns it into stereo
 * frames on the audio thread. A changed version_ makes Render copy the request; Take then starts a
 * track or sets a fade going, and a track asked for meanwhile stays pending until End has cleared
 * the old voice. Render works in runs that stop where the voice next changes, so a loop's end, a
 * bar line or the end of a fade falls between two runs and never inside one.
 */
#include "engine/audio/MusicPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/MusicTrack.h"

namespace engine {

namespace {
constexpr auto kRate = static_cast<float>(MusicTrack::kRate);
const auto kFadeFrames = static_cast<std::int64_t>(MusicPlayer::kFadeSeconds * kRate);
const auto kSwitchFrames = static_cast<std::int64_t>(MusicPlayer::kSwitchSeconds * kRate);
// A glide across the whole range takes 441 frames at 44.1 kHz; a smaller change takes its share,
// so 0.5 to 1 takes about 220.
const float kRampStep = 1.0f / (MusicPlayer::kRampSeconds * kRate);  // gain per frame

float Clamp01(float v) { return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; }
}  // namespace

void MusicPlayer::Play(MusicTrack* track, bool loop, float volume, int mix) {
    std::lock_guard lock(mutex_);
    // The count makes the same track asked for again a new play, which fades out and starts over.
    ++request_.play;
    request_.track = track;
    request_.loop = loop;
    request_.stopped = track == nullptr;
    request_.volume = Clamp01(volume);
    request_.mix = mix;
    ++version_;
}

// The audio thread goes on reading the track through the fade-out, so the track has to outlive
// this call.
void MusicPlayer::Stop() {
    std::lock_guard lock(mutex_);
    request_.stopped = true;
    ++version_;
}

void MusicPlayer::SetVolume(float volume) {
    std::lock_guard lock(mutex_);
    request_.volume = Clamp01(volume);
    ++version_;
}

void MusicPlayer::SetMix(int mix) {
    std::lock_guard lock(mutex_);
    request_.mix = mix;
    ++version_;
}

// ended_ holds the number of a play, not a flag, so a track running out just as another is asked
// for does not mark the new play as ended.
bool MusicPlayer::IsPlaying() const { return !request_.stopped && ended_.load(std::memory_order_acquire) != request_.play; }

void MusicPlayer::Take(const Request& asked) {
    const bool newPlay = asked.play != asked_.play;
    asked_ = asked;
    if (asked.stopped) {
        pending_ = false;
    } else if (newPlay) {
        pending_ = true;  // begins below once nothing is heard
    }
    // A fade already running keeps its count, so a second Stop or Play does not lengthen it.
    if (voice_.track && (asked.stopped || newPlay) && voice_.fadeLeft < 0) voice_.fadeLeft = kFadeFrames;
    if (!voice_.track && pending_) Start(asked.track, asked.play, asked.loop, asked.mix);
}

void MusicPlayer::Start(MusicTrack* track, std::uint32_t play, bool loop, int mix) {
    pending_ = false;
    voice_ = Voice{};
    if (!track) return;
    mix = std::clamp(mix, 0, track->mixes() - 1);
    if (!track->Seek(mix, 0)) return;
    voice_.track = track;
    voice_.play = play;
    voice_.loop = loop;
    voice_.mix = mix;
    voice_.gain = 0.0f;  // and glides up: the first frame never jumps from silence
}

void MusicPlayer::End() {
    // A voice that was fading had been stopped or replaced by request, which IsPlaying knows from
    // request_ already.
    if (voice_.fadeLeft < 0) ended_.store(voice_.play, std::memory_order_release);  // it ran out, unasked
    voice_ = Voice{};
    if (pending_) Start(asked_.track, asked_.play, asked_.loop, asked_.mix);
}

void MusicPlayer::ScheduleSwitch() {
    Voice& v = voice_;
    // A new wish during a cross-fade waits until that one is done, and a voice fading out
    // schedules no switch.
    if (!v.track || v.fadeLeft >= 0 || v.crossed >= 0) return;
    const int wanted = std::clamp(asked_.mix, 0, v.track->mixes() - 1);
    if (wanted == v.mix) {
        v.switchTo = -1;  // asked back before the bar came: nothing changes
        return;
    }
    if (v.switchTo == wanted) return;
    const std::int64_t bar = v.track->barFrames();
    const std::int64_t at = v.track->Position(v.mix);
    v.switchTo = wanted;
    // With bars of 1000 frames, frame 2300 leaves 700 to wait; on frame 2000 the outer remainder
    // turns 1000 into 0 and the switch begins at once.
    v.switchIn = bar > 0 ? (bar - at % bar) % bar : 0;
}

std::int64_t MusicPlayer::FramesToNextEvent() const {
    const Voice& v = voice_;
    std::int64_t n = v.track->loopFrames() - v.track->Position(v.mix);
    if (v.fadeLeft >= 0) n = std::min(n, v.fadeLeft);
    if (v.crossed >= 0) n = std::min(n, kSwitchFrames - v.crossed);
    else if (v.switchTo >= 0) n = std::min(n, v.switchIn);
    return n;
}

void MusicPlayer::Render(float* stereo, int frames) {
    {
        std::unique_lock lock(mutex_, std::try_to_lock);
        if (lock.owns_lock() && version_ != taken_) {
            taken_ = version_;
            Request asked = request_;
            // Take may seek in the track, so the lock is released first and the game's thread does
            // not wait on the decoder.
            lock.unlock();
            Take(asked);
        }
    }
    bool heard = false;
    int done = 0;
    while (done < frames) {
        Voice& v = voice_;
        if (!v.track) {
            std::fill(stereo + 2 * done, stereo + 2 * frames, 0.0f);
            break;
        }
        ScheduleSwitch();
        // Must come before FramesToNextEvent: a bar line still due would make that 0, no branch
        // below would clear it, and the loop would spin.
        if (v.switchTo >= 0 && v.crossed < 0 && v.switchIn == 0) {
            // The bar line: the new mix's decoder takes up the loop where the old one stands.
            if (v.track->Seek(v.switchTo, v.track->Position(v.mix))) v.crossed = 0;
            else v.switchTo = -1;
        }
        const std::int64_t next = FramesToNextEvent();
        if (next == 0) {  // the loop's end, or a fade that has just ended
            if (v.fadeLeft == 0) {
                End();
            } else if (v.track->Position(v.mix) >= v.track->loopFrames()) {
                // During a cross-fade both decoders go back to the start, so the two mixes stay in
                // step.
                if (!v.loop || !v.track->Seek(v.mix, 0) || (v.crossed >= 0 && !v.track->Seek(v.switchTo, 0))) End();
            } else if (v.crossed >= kSwitchFrames) {
                v.mix = v.switchTo;
                v.switchTo = -1;
                v.crossed = -1;
            }
            // One change is handled per pass; others due on the same frame are found on the next.
            continue;
        }
        const int n = static_cast<int>(std::min<std::int64_t>({next, kChunk, frames - done}));
        const int got = v.track->Read(v.mix, from_.data(), n);
        if (got == 0) {  // a broken stream ends the music rather than spin
            End();
            continue;
        }
        int other = got;
        if (v.crossed >= 0) {
            // Asks for got frames, not n, so both mixes advance alike; what the new mix lacks is
            // filled with silence.
            other = v.track->Read(v.switchTo, to_.data(), got);
            std::fill(to_.begin() + 2 * other, to_.begin() + 2 * got, 0.0f);
        }
        const float target = asked_.volume;
        float* out = stereo + 2 * done;
        for (int i = 0; i < got; ++i) {
            if (v.gain < target) v.gain = std::min(target, v.gain + kRampStep);
            else if (v.gain > target) v.gain = std::max(target, v.gain - kRampStep);
            float gain = v.gain;
            // Falls from 1 by 1/22050 a frame at 44.1 kHz. A run is no longer than fadeLeft, so
            // the factor stays above 0.
            if (v.fadeLeft >= 0) gain *= static_cast<float>(v.fadeLeft - i) / static_cast<float>(kFadeFrames);
            float left = from_[2 * static_cast<std::size_t>(i)];
            float right = from_[2 * static_cast<std::size_t>(i) + 1];
            if (v.crossed >= 0) {
                // The shares of the two mixes add up to 1: frame 0 is all old mix, and frame 441
                // of 882 is half of each.
                const float x = static_cast<float>(v.crossed + i) / static_cast<float>(kSwitchFrames);
                left += (to_[2 * static_cast<std::size_t>(i)] - left) * x;
                right += (to_[2 * static_cast<std::size_t>(i) + 1] - right) * x;
            }
            out[2 * i] = left * gain;
            out[2 * i + 1] = right * gain;
        }
        heard = true;
        done += got;
        if (v.fadeLeft >= 0) v.fadeLeft -= got;
        if (v.crossed >= 0) v.crossed += got;
        else if (v.switchTo >= 0) v.switchIn -= got;
    }
    heardMix_.store(voice_.track ? (voice_.crossed >= 0 ? voice_.switchTo : voice_.mix) : 0, std::memory_order_relaxed);
    // Tells that frames were decoded, so a track at volume 0 counts too.
    heard_.store(heard, std::memory_order_relaxed);
}

}  // namespace engine
