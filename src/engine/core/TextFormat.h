#pragma once
// Text forms of values as the game's log lines show them: floats in their shortest round-trip form
// ("0.9", "1", "0.0001"), booleans as "True" and "False"; outside text made safe to print.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

std::string FloatText(float value);
// A whole number with its thousands grouped by commas, as the shop shows amounts: "1,600", "-25,000".
std::string GroupedDigits(long long value);
inline std::string BoolText(bool value) { return value ? "True" : "False"; }

// Outside text made safe to print in a message or log line: printable ASCII and valid UTF-8 stay as
// they are; control bytes, DEL, the C1 controls, broken UTF-8 bytes become \xNN and a backslash \\,
// so no escape sequence reaches a terminal. Longer than `maxBytes` it is cut and ends with "...".
std::string PrintableText(std::string_view text, std::size_t maxBytes = 200);

}  // namespace engine
