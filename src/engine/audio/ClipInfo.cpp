#include "engine/audio/ClipInfo.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/RegularFile.h"

namespace engine {

namespace {

using Bytes = std::vector<unsigned char>;

std::uint32_t U32(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t U16(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }
std::uint64_t U64(const Bytes& b, std::size_t at) { return U32(b, at) | (static_cast<std::uint64_t>(U32(b, at + 4)) << 32); }
bool Tag(const Bytes& b, std::size_t at, const char* tag) {
    std::size_t n = std::strlen(tag);
    return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

bool ReadWave(const Bytes& b, ClipInfo& out, std::string& error) {
    std::uint32_t byteRate = 0;
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        std::uint32_t size = U32(b, at + 4);
        if (Tag(b, at, "fmt ") && size >= 16 && at + 8 + 16 <= b.size()) {
            out.channels = U16(b, at + 10);
            out.sampleRate = static_cast<int>(U32(b, at + 12));
            byteRate = U32(b, at + 16);
            haveFormat = true;
        } else if (Tag(b, at, "data")) {
            if (!haveFormat || byteRate == 0) break;
            std::size_t available = b.size() - (at + 8);
            out.seconds = static_cast<float>(static_cast<double>(std::min<std::size_t>(size, available)) / byteRate);
            return true;
        }
        at += 8 + size + (size & 1u);  // chunks are padded to an even size
    }
    error = haveFormat ? "no sound data" : "no format chunk";
    return false;
}

bool ReadVorbis(const Bytes& b, ClipInfo& out, std::string& error) {
    // The first page carries the identification header: 0x01 "vorbis", version, channels, rate.
    if (b.size() < 28) {
        error = "truncated Ogg page";
        return false;
    }
    std::size_t segments = b[26];
    std::size_t packet = 27 + segments;
    if (packet + 16 > b.size() || b[packet] != 1 || !Tag(b, packet + 1, "vorbis")) {
        error = "not an Ogg Vorbis stream";
        return false;
    }
    out.channels = b[packet + 11];
    out.sampleRate = static_cast<int>(U32(b, packet + 12));
    // The last page's granule position is the stream's length in frames.
    for (std::size_t at = b.size() - 27 + 1; at-- > 0;) {
        if (!Tag(b, at, "OggS")) continue;
        if (out.sampleRate <= 0) break;
        out.seconds = static_cast<float>(static_cast<double>(U64(b, at + 6)) / out.sampleRate);
        return true;
    }
    error = "no sample rate or length";
    return false;
}

}  // namespace

bool ReadClipInfo(const std::filesystem::path& file, ClipInfo& out, std::string& error) {
    std::string text;
    if (!ReadRegularFile(file, kMaxClipFileBytes, text, error)) {  // never waits on a pipe or reads a device
        error = "cannot be read (" + error + ")";
        return false;
    }
    Bytes bytes(text.begin(), text.end());
    out = ClipInfo{};
    if (Tag(bytes, 0, "RIFF") && Tag(bytes, 8, "WAVE")) return ReadWave(bytes, out, error);
    if (Tag(bytes, 0, "OggS")) return ReadVorbis(bytes, out, error);
    error = "neither a WAVE nor an Ogg file";
    return false;
}

}  // namespace engine
