#pragma once
// What the game needs to know about a sound file without playing it: its length. Reads the headers of
// RIFF WAVE files (any sample format) and Ogg Vorbis files (and of those, the MIXES comment).

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// The largest sound file read (minutes of music; far beyond any clip of ours): a larger one is refused.
inline constexpr std::size_t kMaxClipFileBytes = std::size_t{64} << 20;

// The most mixes of one loop a file may hold.
inline constexpr int kMaxMixes = 8;

struct ClipInfo {
    float seconds = 0.0f;  // of one mix
    int sampleRate = 0;    // frames per second
    int channels = 0;
    bool vorbis = false;   // an Ogg Vorbis stream (else a WAVE file)
    // Mixes of one loop that the file holds back to back (the Vorbis comment MIXES=N), each `seconds` long:
    // a track and its livelier mix, say, which the music can switch between as it plays.
    int mixes = 1;

    // Ogg Vorbis sound at least this long (music) is streamed as it plays, never decoded whole.
    static constexpr float kStreamSeconds = 10.0f;
    bool streamed() const { return vorbis && seconds * static_cast<float>(mixes) >= kStreamSeconds; }
};

// Reads the length of a .wav or .ogg file; false with `error` naming the problem when it is not one.
bool ReadClipInfo(const std::filesystem::path& file, ClipInfo& out, std::string& error);

}  // namespace engine
