#pragma once
// What the game needs to know about a sound file without playing it: its length. Reads the headers of
// RIFF WAVE files (any sample format) and Ogg Vorbis files.

#include <filesystem>
#include <string>

namespace engine {

struct ClipInfo {
    float seconds = 0.0f;
    int sampleRate = 0;  // frames per second
    int channels = 0;
};

// Reads the length of a .wav or .ogg file; false with `error` naming the problem when it is not one.
bool ReadClipInfo(const std::filesystem::path& file, ClipInfo& out, std::string& error);

}  // namespace engine
