#include "engine/audio/ClipInfo.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/RegularFile.h"

namespace engine {

namespace {

using Bytes = std::vector<unsigned char>;

// Little-endian read without a bounds check: the caller makes sure four bytes exist at the offset.
// The top byte is widened first because shifting it as a signed int could overflow.
std::uint32_t U32(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t U16(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }
std::uint64_t U64(const Bytes& b, std::size_t at) { return U32(b, at) | (static_cast<std::uint64_t>(U32(b, at + 4)) << 32); }
// Checks its own bounds, so it can be asked about an empty or very short file.
bool Tag(const Bytes& b, std::size_t at, const char* tag) {
    std::size_t n = std::strlen(tag);
    return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

bool ReadWave(const Bytes& b, ClipInfo& out, std::string& error) {
    std::uint32_t byteRate = 0;
    bool haveFormat = false;
    // Chunks start after the 12-byte RIFF header, each with a 4-byte tag and a 4-byte size.
    // Unknown ones are stepped over.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        std::uint32_t size = U32(b, at + 4);
        if (Tag(b, at, "fmt ") && size >= 16 && at + 8 + 16 <= b.size()) {
            out.channels = U16(b, at + 10);
            out.sampleRate = static_cast<int>(U32(b, at + 12));
            byteRate = U32(b, at + 16);
            haveFormat = true;
        } else if (Tag(b, at, "data")) {
            // The length needs the byte rate, so the format chunk has to come before the data.
            if (!haveFormat || byteRate == 0) break;
            // A cut-off file counts only the bytes it really has. At 176400 bytes per second,
            // 88200 bytes give 0.5 s.
            std::size_t available = b.size() - (at + 8);
            out.seconds = static_cast<float>(static_cast<double>(std::min<std::size_t>(size, available)) / byteRate);
            return true;
        }
        at += 8 + size + (size & 1u);  // chunks are padded to an even size
    }
    error = haveFormat ? "no sound data" : "no format chunk";
    return false;
}

// The comment header opens the page after the identification header's: vendor, then "NAME=value"
// comments. MIXES=N says the stream holds N mixes of one loop back to back; anything unreadable is 1.
int MixesOf(const Bytes& b, std::size_t page) {
    if (!Tag(b, page, "OggS") || page + 27 > b.size()) return 1;
    std::size_t at = page + 27 + b[page + 26];
    if (!(at + 11 <= b.size() && b[at] == 3 && Tag(b, at + 1, "vorbis"))) return 1;
    at += 7;
    at += 4 + std::size_t{U32(b, at)};  // the vendor
    if (at + 4 > b.size()) return 1;
    const std::uint32_t count = U32(b, at);
    at += 4;
    for (std::uint32_t i = 0; i < count && at + 4 <= b.size(); ++i) {
        const std::size_t length = U32(b, at);
        at += 4;
        if (length > b.size() - at) break;
        std::string comment(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
        std::string name = comment.substr(0, comment.find('='));
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (name != "MIXES" || name.size() == comment.size()) continue;
        const int mixes = std::atoi(comment.c_str() + name.size() + 1);
        return mixes >= 1 && mixes <= kMaxMixes ? mixes : 1;
    }
    return 1;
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
    out.vorbis = true;
    std::size_t body = 0;  // the first page's packet bytes, from its segment table
    for (std::size_t i = 0; i < segments; ++i) body += b[27 + i];
    out.mixes = MixesOf(b, packet + body);
    // The last page's granule position is the stream's length in frames. That page is whole and marks
    // the end of the stream: a file cut short would still decode, to a shorter sound than was made.
    for (std::size_t at = b.size() - 27 + 1; at-- > 0;) {
        if (!Tag(b, at, "OggS")) continue;
        if (out.sampleRate <= 0) break;
        std::size_t end = at + 27 + b[at + 26];
        for (std::size_t i = 0; i < b[at + 26] && at + 27 + i < b.size(); ++i) end += b[at + 27 + i];
        if (end > b.size() || (end == b.size() && (b[at + 5] & 0x04) == 0)) {
            error = "the stream is cut short (its last page is not its end)";
            return false;
        }
        out.seconds = static_cast<float>(static_cast<double>(U64(b, at + 6)) / out.sampleRate / out.mixes);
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
