#include "engine/core/TextFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/FloatChars.h"

namespace engine {

std::string FloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[48];
    // Shortest form that reads back as the same float; fixed notation for everyday magnitudes.
    float magnitude = std::fabs(value);
    auto format = (magnitude != 0.0f && (magnitude < 1e-5f || magnitude >= 1e15f)) ? std::chars_format::scientific
                                                                                    : std::chars_format::fixed;
    return std::string(buffer, FloatToChars(buffer, buffer + sizeof buffer, value, format));
}

std::string GroupedDigits(long long value) {
    std::string digits = std::to_string(value);
    std::size_t first = digits[0] == '-' ? 1 : 0;
    for (std::size_t at = digits.size(); at > first + 3; at -= 3) digits.insert(at - 3, 1, ',');
    return digits;
}

}  // namespace engine

namespace engine {

namespace {

// The length of the well-formed UTF-8 sequence of two to four bytes at the start of `text`, or 0.
// Overlong forms, surrogates, code points past U+10FFFF and the C1 controls (U+0080 to U+009F, which
// some terminals obey as escapes) count as not well formed.
std::size_t Utf8SequenceLength(std::string_view text) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(0);
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead < 0xC2 || lead > 0xF4 || text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
    }
    unsigned char second = byte(1);
    if (lead == 0xC2 && second < 0xA0) return 0;  // C1 controls
    if (lead == 0xE0 && second < 0xA0) return 0;  // overlong
    if (lead == 0xED && second > 0x9F) return 0;  // surrogates
    if (lead == 0xF0 && second < 0x90) return 0;  // overlong
    if (lead == 0xF4 && second > 0x8F) return 0;  // past U+10FFFF
    return length;
}

}  // namespace

std::string PrintableText(std::string_view text, std::size_t maxBytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(std::min(text.size(), maxBytes) + 3);
    std::size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        std::size_t taken = 1;
        char escaped[4] = {'\\', 'x', kHex[c >> 4], kHex[c & 0xF]};
        std::string_view piece(escaped, 4);
        if (c == '\\') {
            piece = "\\\\";
        } else if (c >= 0x20 && c < 0x7F) {
            piece = text.substr(i, 1);
        } else if (std::size_t length = c >= 0x80 ? Utf8SequenceLength(text.substr(i)) : 0; length > 0) {
            piece = text.substr(i, length);
            taken = length;
        }
        if (out.size() + piece.size() > maxBytes) {
            out += "...";
            return out;
        }
        out += piece;
        i += taken;
    }
    return out;
}

}  // namespace engine
