#pragma once
// Angle helpers. Angles are degrees about z, counter-clockwise from +x.

#include <cmath>

namespace engine {

inline constexpr float kDeg2Rad = 0.017453292f;
inline constexpr float kRad2Deg = 57.29578f;

// The angle brought into [0, 360).
inline float NormalizeDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;  // fmod of a tiny negative can round up to 360
    return d;
}

// Signed shortest difference b - a in (-180, 180].
inline float DeltaDegrees(float a, float b) {
    float d = NormalizeDegrees(b - a);
    return d > 180.0f ? d - 360.0f : d;
}

inline constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

}  // namespace engine
