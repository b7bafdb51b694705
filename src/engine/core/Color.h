#pragma once
// RGBA colour with components in [0, 1].

#include <cstdint>
#include <string_view>

#include "engine/core/Angle.h"

namespace engine {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // Linear blend from a to b; t is clamped to [0, 1].
    static constexpr Color Lerp(Color a, Color b, float t) {
        t = Clamp01(t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // Parses "#RRGGBB" or "#RRGGBBAA"; false when the text is not such a colour.
    static bool FromHex(std::string_view text, Color& out);
    // 8-bit channel value of a component, rounded and clamped.
    static std::uint8_t ToByte(float c) {
        c = Clamp01(c);
        return static_cast<std::uint8_t>(c * 255.0f + 0.5f);
    }
};

}  // namespace engine
