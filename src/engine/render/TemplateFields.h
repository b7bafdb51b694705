#pragma once
// Template field forms shared by the drawing components: named choices and number ranges.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/FieldReader.h"

namespace engine {

// True if two choice names are the same, ignoring case and underscores ("TopLeft" is "TOP_LEFT").
bool SameChoiceName(std::string_view a, std::string_view b);

// A choice by name ("simulationSpace": "World"); an unknown name fails with the file and path.
template <typename E>
bool ReadChoice(FieldReader& fields, std::string_view key, E& out, std::initializer_list<std::pair<const char*, E>> names) {
    std::string text;
    if (!fields.Read(key, text)) return false;
    for (const auto& [name, value] : names)
        if (SameChoiceName(text, name)) {
            out = value;
            return true;
        }
    fields.Fail(key, "unknown value \"" + text + "\"");
}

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
