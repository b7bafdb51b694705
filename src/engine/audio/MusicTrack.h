#pragma once
// A piece of music played from its Ogg Vorbis file as it goes, never decoded whole: the file's bytes
// stay in memory (a few hundred kilobytes a minute) and a decoder per mix turns them into samples a
// buffer at a time. A file may hold several mixes of one loop back to back (the comment MIXES=N: a
// track and its livelier mix, say), each loopFrames() long, and the length of its bar (BARFRAMES=n),
// on which the music switches between them.
//
// Open runs on the game's thread; Seek and Read on the audio thread, one caller at a time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class MusicTrack {
public:
    static constexpr int kRate = 44100;  // frames per second of every track

    // The track in `bytes`, or null with `error` saying why it cannot be played.
    static std::unique_ptr<MusicTrack> Open(std::string bytes, std::string& error);
    ~MusicTrack();
    MusicTrack(const MusicTrack&) = delete;
    MusicTrack& operator=(const MusicTrack&) = delete;

    int channels() const { return channels_; }
    int mixes() const { return static_cast<int>(decoders_.size()); }
    // Frames of one mix's loop, and of its bar (0 when the file does not say).
    std::int64_t loopFrames() const { return loopFrames_; }
    std::int64_t barFrames() const { return barFrames_; }
    // Compressed bytes held.
    std::size_t bytes() const { return bytes_.size(); }

    // Puts a mix's decoder at a frame of its loop; false when the stream cannot be sought there.
    bool Seek(int mix, std::int64_t frame);
    // Where a mix's decoder stands in its loop.
    std::int64_t Position(int mix) const;
    // Decodes up to `frames` interleaved stereo frames of a mix from where its decoder stands, never
    // past the end of the loop (a mono track plays on both sides): the frames written, fewer only at
    // the loop's end or where the stream is broken.
    int Read(int mix, float* stereo, int frames);
    // Decodes every mix through once: false with `error` at the first frame that does not decode.
    bool DecodeAll(std::string& error);

private:
    struct Decoder;
    MusicTrack() = default;

    std::string bytes_;
    std::vector<std::unique_ptr<Decoder>> decoders_;  // one per mix
    int channels_ = 0;
    std::int64_t loopFrames_ = 0;
    std::int64_t barFrames_ = 0;
};

}  // namespace engine
