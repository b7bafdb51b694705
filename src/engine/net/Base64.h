#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding). Decoding is strict: a length that is not a
// multiple of four, a byte outside the alphabet, padding anywhere but at the end, or stray bits in the
// last group make the text invalid.

#include <string>
#include <string_view>

namespace engine {

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // False (and `bytes` unspecified) when `text` is not valid Base64.
    static bool Decode(std::string_view text, std::string& bytes);
};

}  // namespace engine
