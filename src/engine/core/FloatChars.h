#pragma once
// Floating-point std::to_chars and std::from_chars for every standard library the game builds with:
// the standard ones where the library has them, and otherwise (the browser build's libc++) the same
// results through the C library: the shortest text that reads back as the same value, and a strict
// read that takes no leading space, no "+" and no hexadecimal.

#include <charconv>

namespace engine {

// The shortest text of `value` in `format` (fixed or scientific) that reads back as `value`; `last`
// bounds the buffer (48 bytes hold any float in either format). Returns the end of the text.
char* FloatToChars(char* first, char* last, float value, std::chars_format format);
// As std::to_chars with no format: the shorter of the two (fixed when they tie).
char* FloatToChars(char* first, char* last, float value);

// Reads a decimal number at the start of [first, last) as std::from_chars does.
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);

// The C library's way to the same results, which the functions above take where the standard library
// has no floating-point conversions (built everywhere, so the desktop tests hold it to the standard).
char* PortableFloatToChars(char* first, char* last, float value, std::chars_format format);
char* PortableFloatToChars(char* first, char* last, float value);
std::from_chars_result PortableFloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result PortableFloatFromChars(const char* first, const char* last, double& value);

}  // namespace engine
