#pragma once
// The persistent-data folder: the save file, preferences, local game-services records, the analytics
// log and the debug log live here. SDL's per-user preference path unless the command line names one.

#include <filesystem>
#include <string>

namespace engine {

class DataPath {
public:
    // Chooses the folder (the given one, or the per-user default when empty) and creates it.
    // False with a message when it cannot be created.
    static bool Init(const std::string& overrideDir, std::string& error);
    static const std::filesystem::path& Get();
};

}  // namespace engine
