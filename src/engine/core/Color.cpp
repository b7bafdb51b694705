/*
 * Reads a colour from hexadecimal text, two digits to a channel, and writes the result only once
 * every digit has been checked.
 */
#include "engine/core/Color.h"

namespace engine {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool Color::FromHex(std::string_view text, Color& out) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
    // Alpha stays at 1 when the text has only six digits: "#FF8000" gives 1, 128/255, 0 and 1.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 1, c = 0; i + 1 < text.size(); i += 2, ++c) {
        int hi = HexDigit(text[i]);
        int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace engine
