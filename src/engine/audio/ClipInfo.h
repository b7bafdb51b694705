#pragma once
// What the game needs to know about a sound file without playing it: its length. Reads the headers of
// RIFF WAVE files (any sample format) and Ogg Vorbis files.

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// The largest sound file read (minutes of music; far beyond any clip of ours): a larger one is refused.
inline constexpr std::size_t kMaxClipFileBytes = std::size_t{64} << 20;

struct ClipInfo {
    float seconds = 0.0f;
    int sampleRate = 0;  // frames per second
    int channels = 0;
};

// Reads the length of a .wav or .ogg file; false with `error` naming the problem when it is not one.
bool ReadClipInfo(const std::filesystem::path& file, ClipInfo& out, std::string& error);

}  // namespace engine
