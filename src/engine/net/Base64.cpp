/*
 * Converts bytes to Base64 text and back, three bytes to four characters at a time, by packing
 * each group into the low 24 bits of an integer. Both directions share one alphabet: encoding
 * indexes it by value, decoding uses a reverse table built from it at compile time. Nothing is
 * kept between calls, and empty input gives empty output.
 */
#include "engine/net/Base64.h"

#include <array>
#include <cstdint>

namespace engine {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The value of each byte in the alphabet, or -1.
constexpr std::array<int, 256> DecodeTable() {
    std::array<int, 256> table{};
    for (int& v : table) v = -1;
    // Stops at 64 so that the string's terminating zero does not become a valid character.
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
    return table;
}
constexpr std::array<int, 256> kValues = DecodeTable();
}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        std::uint32_t v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                          static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    // One or two bytes may remain; the missing ones count as zero bits. The single byte 0x4D gives
    // the values 19 and 16, then two pads: "TQ==".
    const std::size_t left = bytes.size() - i;
    if (left > 0) {
        std::uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
        if (left == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += left == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

bool Base64::Decode(std::string_view text, std::string& bytes) {
    bytes.clear();
    if (text.size() % 4 != 0) return false;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int pad = 0;
        // Only the last group may be padded. Anywhere else "=" is looked up like other characters,
        // finds -1 and fails the decode.
        if (last && text[i + 3] == '=') pad = text[i + 2] == '=' ? 2 : 1;
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            int value = 0;
            if (k < 4 - pad) {
                // The cast keeps bytes from 0x80 up from becoming negative indexes where char is
                // signed.
                value = kValues[static_cast<unsigned char>(text[i + k])];
                if (value < 0) return false;
            }
            // Padded places shift in zeros, so v always ends up 24 bits wide: "TQ==" gives
            // 0x4D0000, while "TR==" gives 0x4D1000 and fails the check below.
            v = (v << 6) | static_cast<std::uint32_t>(value);
        }
        // The bits the padding stands for must be zero.
        if ((pad == 1 && (v & 0xFF) != 0) || (pad == 2 && (v & 0xFFFF) != 0)) return false;
        bytes += static_cast<char>((v >> 16) & 0xFF);
        if (pad < 2) bytes += static_cast<char>((v >> 8) & 0xFF);
        if (pad < 1) bytes += static_cast<char>(v & 0xFF);
    }
    return true;
}

}  // namespace engine
