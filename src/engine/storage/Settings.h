#pragma once
// Settings: one JSON object of named values, grouped in nested objects and read by dotted key
// ("gameServices.signIn"). A base file (shipped with the game) defines every key and the kind of its
// value; later files may only change values of keys the base defines, with values of the same kind.
// Messages name files and keys but never values, so a key or password in the settings never reaches
// a log.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// One thing wrong with a settings file: where (file, dotted key; either may be empty) and what.
struct SettingsProblem {
    std::string file;
    std::string key;
    std::string what;
    // "file: key: what", leaving out the empty parts.
    std::string Text() const;
};

class Settings {
public:
    // Replaces all settings with the object in `file`. False, with the problem added, when the file
    // cannot be read or does not hold one JSON object; the settings are then unchanged.
    static bool LoadBase(const std::filesystem::path& file, std::vector<SettingsProblem>& problems);
    // Lays the object in `file` over the settings. A key the base does not define, or a value of
    // another kind, is added to `problems` and skipped; the other keys apply. False (nothing applied)
    // when the file cannot be read or does not hold one JSON object.
    static bool Overlay(const std::filesystem::path& file, std::vector<SettingsProblem>& problems);

    // True when the user's own settings file `file` holds one JSON object to lay over the settings.
    // A file that is there but holds none (unreadable, not a regular file, not JSON, not one object)
    // is moved aside as "<name>.broken-<time>" and reported in `problems`, so that the next start
    // does not meet it again; no file at all is false with no problem. Values that do not fit and
    // repeated keys are left to the overlay to report: the file stays where it is for the player to mend.
    static bool UsableUserFile(const std::filesystem::path& file, std::vector<SettingsProblem>& problems);
    // Reads `file` as one JSON object in which no key is repeated; false with the problems added
    // otherwise (each repeated key by its dotted key).
    static bool ReadObject(const std::filesystem::path& file, nlohmann::json& object, std::vector<SettingsProblem>& problems);
    // The problems of laying `overlay` over `base`, which is changed by the keys that fit.
    static void Merge(nlohmann::json& base, const nlohmann::json& overlay, const std::string& file,
                      std::vector<SettingsProblem>& problems);

    // Replaces all settings with `root` (an object that has passed the game's checks).
    static void Replace(nlohmann::json root);
    // All settings as one object.
    static const nlohmann::json& All();
    // Sets one value, creating the groups on its path (tests and the game's own defaults).
    static void Set(std::string_view key, nlohmann::json value);
    static void Clear();
    // The value under a dotted key, or null when there is none.
    static const nlohmann::json* Find(std::string_view key);
    static const nlohmann::json* Find(const nlohmann::json& root, std::string_view key);

    // Typed reads: the fallback when the key is missing or holds another kind of value.
    static std::string Text(std::string_view key, std::string_view fallback = {});
    static std::int64_t Integer(std::string_view key, std::int64_t fallback = 0);
    static double Number(std::string_view key, double fallback = 0.0);
    static bool Flag(std::string_view key, bool fallback = false);

    // The phrase a message uses for the kind of `value` ("a text", "an integer", ...).
    static std::string KindName(const nlohmann::json& value);
};

}  // namespace engine
