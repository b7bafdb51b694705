#include "engine/core/TextFormat.h"

#include <charconv>
#include <cmath>

namespace engine {

std::string FloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[48];
    // Shortest form that reads back as the same float; fixed notation for everyday magnitudes.
    float magnitude = std::fabs(value);
    auto format = (magnitude != 0.0f && (magnitude < 1e-5f || magnitude >= 1e15f)) ? std::chars_format::scientific
                                                                                    : std::chars_format::fixed;
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    return std::string(buffer, result.ptr);
}

}  // namespace engine
