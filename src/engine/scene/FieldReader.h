#pragma once
// Reads the fields of one component entry of a template. Every key a component does not read is an
// error reported with the file and the JSON path; a field of the wrong type, or a number that does not
// fit the field (beyond a float, or an integer beyond an int), is reported the same way.

#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/scene/AssetUse.h"

namespace engine {

// True if two choice names are the same, ignoring case and underscores ("TopLeft" is "TOP_LEFT").
bool SameChoiceName(std::string_view a, std::string_view b);

class FieldReader {
public:
    FieldReader(const nlohmann::json& fields, std::string file, std::string path);

    // Each Read leaves `out` unchanged when the key is absent; true if it was present.
    bool Read(std::string_view key, float& out);
    bool Read(std::string_view key, int& out);
    bool Read(std::string_view key, bool& out);
    bool Read(std::string_view key, std::string& out);
    bool Read(std::string_view key, Vector2& out);
    bool Read(std::string_view key, Vector3& out);
    // "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
    bool Read(std::string_view key, Color& out);
    bool Read(std::string_view key, std::vector<std::string>& out);
    bool Read(std::string_view key, std::vector<float>& out);
    // A string that names an asset of that kind (a sprite, a sound, a localisation key); the data
    // check looks every such name up.
    bool Read(std::string_view key, ASSET_KIND kind, std::string& out);

    // A choice by name ("simulationSpace": "World"); names match ignoring case and underscores, and an
    // unknown one fails with the file and path.
    template <typename E>
    bool ReadEnum(std::string_view key, E& out, std::initializer_list<std::pair<const char*, E>> names) {
        std::string text;
        if (!Read(key, text)) return false;
        for (const auto& [name, value] : names)
            if (SameChoiceName(text, name)) {
                out = value;
                return true;
            }
        Fail(key, "unknown value \"" + text + "\"");
    }

    // The raw value of a key (marking it read), or null when absent.
    const nlohmann::json* Raw(std::string_view key);
    [[noreturn]] void Fail(std::string_view key, const std::string& message) const;
    // Throws if a key was never read; `ignored` keys (such as "type") are allowed.
    void CheckAllRead(std::initializer_list<std::string_view> ignored = {}) const;

    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }

private:
    const nlohmann::json& fields_;
    std::string file_;
    std::string path_;
    std::set<std::string, std::less<>> read_;
};

}  // namespace engine
