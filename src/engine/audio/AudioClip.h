#pragma once
// A sound by resource path: "Sound/pick-up" is assets/Sound/pick-up.wav or assets/Sound/pick-up.ogg.
// Clips are loaded once and shared; their samples belong to the audio system's back end. A long Ogg
// Vorbis clip (music) is streamed: decoded as it plays, never held decoded whole.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, std::filesystem::path file, float length, bool streamed = false, int mixes = 1)
        : name_(std::move(name)), file_(std::move(file)), length_(length), streamed_(streamed), mixes_(mixes) {}

    // The resource path it was loaded by.
    const std::string& name() const { return name_; }
    const std::filesystem::path& file() const { return file_; }
    // Seconds of sound (of one mix).
    float length() const { return length_; }
    // Decoded as it plays rather than whole (see ClipInfo::streamed).
    bool streamed() const { return streamed_; }
    // The mixes of one loop the file holds, which the music switches between (AudioSource::SetMix).
    int mixes() const { return mixes_; }

    // The clip at a resource path; throws AssetError naming the path when it is missing or broken.
    static std::shared_ptr<const AudioClip> Load(std::string_view resourcePath);

private:
    std::string name_;
    std::filesystem::path file_;
    float length_;
    bool streamed_;
    int mixes_;
};

}  // namespace engine
