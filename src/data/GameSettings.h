#pragma once
// The game's settings: the version, the terms pages, advertising and game-services ids, the reward
// service (addresses, serial numbers, key, initialisation vector, CA file, companion app) and the
// switches that make the local stand-ins fail for tests. Shipped as assets/Settings.json; a
// Settings.json in the data folder, then `--settings FILE`, may change values of the shipped keys.
// The game reads them through engine::Settings by dotted key ("gameServices.signIn").

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/Settings.h"

namespace contrail {

class GameSettings {
public:
    static constexpr const char* kFileName = "Settings.json";

    // Loads the shipped file from `assetsDir`, then the user's file in the data folder, then
    // `overrideFile` (empty: none). False with a message naming the file and the key when the shipped
    // or the override file is broken; a broken user file is reported as an error line and ignored.
    static bool Load(const std::filesystem::path& assetsDir, const std::string& overrideFile, std::string& error);

    // What the game needs of a whole set of settings: every required key with a value of its kind,
    // and the stand-in switches with one of their choices. `file` names the source in the problems.
    static std::vector<engine::SettingsProblem> Check(const nlohmann::json& settings, const std::string& file);

    // The problems of the shipped file, the user's file and an override file, without loading them
    // (for --check-data).
    static std::vector<engine::SettingsProblem> CheckFiles(const std::filesystem::path& assetsDir, const std::string& overrideFile);

    // The user's settings file: Settings.json in the data folder.
    static std::filesystem::path UserFile();
    // The application version ("version").
    static std::string Version();
};

}  // namespace contrail
