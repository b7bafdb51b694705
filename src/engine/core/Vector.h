/*
 * Gives 2D and 3D vectors as plain values whose operators work component by component and return
 * new vectors, except the compound assignments, which change the left side in place. A Vector2
 * turns into a Vector3 by itself with z at 0, while the way back takes an explicit XY() because it
 * drops z. Lengths and blends follow the same rules in both types: a vector too short to have a
 * direction normalises to zero, and a blend never runs past its ends.
 */
#pragma once
// 2D and 3D vectors in single precision, the way the game's figures are written.

#include <cmath>

#include "engine/core/Angle.h"
#include "engine/core/FloatMath.h"

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison, with no tolerance: 0 equals -0, and a vector holding a NaN is not equal
    // even to itself.
    constexpr bool operator==(const Vector2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing: a point lies within 5 of the origin when this is
    // at most 25.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    // Unit vector in the same direction; the zero vector stays zero.
    Vector2 Normalized() const {
        // (3, 4) has length 5 and gives (0.6, 0.8). A length of 1e-5 or less gives zero instead of
        // dividing by almost nothing, so the result is not always of length 1.
        float m = Magnitude();
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    // The direction's angle from +x, counter-clockwise, in degrees (-180 .. 180).
    float HeadingDegrees() const { return Atan2(y, x) * kRad2Deg; }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    // Linear blend from a to b; t is clamped to [0, 1].
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        // From 10 to 20, t = 0.25 gives 12.5 and t = 3 is taken as 1. At t = 1 the result is a +
        // (b - a), which rounding can leave a hair off b.
        t = Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: mirrors the engine's implicit 2D→3D widening

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vector3&) const = default;

    constexpr Vector2 XY() const { return {x, y}; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    Vector3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    // Multiplies matching components, so One() as either argument leaves the other unchanged.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = Clamp01(t);
        return a + (b - a) * t;
    }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

}  // namespace engine
