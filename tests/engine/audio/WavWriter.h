#pragma once
// Writes small sound files for tests: a 16-bit PCM tone as WAV, and the two Ogg pages that carry
// an Ogg Vorbis stream's rate and length (enough for reading its length, not for decoding).

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace contrail::test {

inline void PutU16(std::vector<unsigned char>& b, std::uint32_t v) {
    b.push_back(static_cast<unsigned char>(v & 0xff));
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
}
inline void PutU32(std::vector<unsigned char>& b, std::uint32_t v) {
    PutU16(b, v & 0xffff);
    PutU16(b, v >> 16);
}
inline void PutText(std::vector<unsigned char>& b, const std::string& s) { b.insert(b.end(), s.begin(), s.end()); }

inline void WriteBytes(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A 16-bit PCM WAV of `seconds` of one tone, the same in every channel: a sine, or a square wave
// (which sits at its full amplitude all the time), at `amplitude` of full scale.
enum class Wave { SINE, SQUARE };
inline void WriteTone(const std::filesystem::path& file, float seconds, int rate, int channels, Wave wave, double hz,
                      double amplitude) {
    const auto frames = static_cast<std::uint32_t>(seconds * static_cast<float>(rate) + 0.5f);
    const std::uint32_t dataBytes = frames * static_cast<std::uint32_t>(channels) * 2;
    std::vector<unsigned char> b;
    PutText(b, "RIFF");
    PutU32(b, 36 + dataBytes);
    PutText(b, "WAVE");
    PutText(b, "fmt ");
    PutU32(b, 16);
    PutU16(b, 1);  // PCM
    PutU16(b, static_cast<std::uint32_t>(channels));
    PutU32(b, static_cast<std::uint32_t>(rate));
    PutU32(b, static_cast<std::uint32_t>(rate * channels * 2));
    PutU16(b, static_cast<std::uint32_t>(channels * 2));
    PutU16(b, 16);
    PutText(b, "data");
    PutU32(b, dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double s = std::sin(2.0 * 3.14159265 * hz * i / rate);
        const double shape = wave == Wave::SINE ? s : (s >= 0.0 ? 1.0 : -1.0);
        auto sample = static_cast<std::int16_t>(32767.0 * amplitude * shape);
        for (int c = 0; c < channels; ++c) PutU16(b, static_cast<std::uint16_t>(sample));
    }
    WriteBytes(file, b);
}

// A tone of `seconds` at 440 Hz, half volume.
inline void WriteWav(const std::filesystem::path& file, float seconds, int rate = 22050, int channels = 1) {
    WriteTone(file, seconds, rate, channels, Wave::SINE, 440.0, 16000.0 / 32767.0);
}

// One Ogg page header with a single segment of `packet`.
inline void PutOggPage(std::vector<unsigned char>& b, std::uint64_t granule, const std::vector<unsigned char>& packet,
                       bool last = false) {
    PutText(b, "OggS");
    b.push_back(0);  // version
    b.push_back(last ? 4 : 0);  // flags: the end of the stream
    PutU32(b, static_cast<std::uint32_t>(granule & 0xffffffffu));
    PutU32(b, static_cast<std::uint32_t>(granule >> 32));
    PutU32(b, 1);  // serial
    PutU32(b, 0);  // sequence
    PutU32(b, 0);  // checksum (not checked by the length reader)
    b.push_back(1);
    b.push_back(static_cast<unsigned char>(packet.size()));
    b.insert(b.end(), packet.begin(), packet.end());
}

inline void WriteOggHeaders(const std::filesystem::path& file, float seconds, int rate = 44100) {
    std::vector<unsigned char> id;
    id.reserve(30);  // the identification header's size
    id.push_back(1);
    PutText(id, "vorbis");
    PutU32(id, 0);  // version
    id.push_back(2);  // channels
    PutU32(id, static_cast<std::uint32_t>(rate));
    for (int i = 0; i < 14; ++i) id.push_back(0);  // bit rates, block sizes, framing
    std::vector<unsigned char> b;
    PutOggPage(b, 0, id);
    PutOggPage(b, static_cast<std::uint64_t>(seconds * static_cast<float>(rate)), {0, 0, 0, 0}, true);
    WriteBytes(file, b);
}

}  // namespace contrail::test
