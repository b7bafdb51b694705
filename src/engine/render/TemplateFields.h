#pragma once
// Template field forms shared by the drawing components: number ranges.

#include <string_view>

#include "engine/scene/FieldReader.h"

namespace engine {

// A value drawn at random between min and max for each particle.
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
    constexpr FloatRange() = default;
    constexpr FloatRange(float value) : min(value), max(value) {}  // NOLINT: a constant is a range of one value
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
    constexpr float At(float t) const { return min + (max - min) * t; }
};

// A number or [min, max].
bool ReadRange(FieldReader& fields, std::string_view key, FloatRange& out);

}  // namespace engine
