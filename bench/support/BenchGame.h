#pragma once
// What a bench program needs before it builds the game's scene: a fresh data folder of its own in the
// temporary folder (removed again at the end), the shipped settings, every component and manager
// registered, and the silent audio. Programs that link the game (boot) use it; CONTRAIL_ASSETS names
// the assets folder.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "boot/Game.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/storage/DataPath.h"
#include "engine/storage/Settings.h"

namespace contrail::bench {

class BenchGame {
public:
    BenchGame() {
        engine::Log::SetQuiet(true);
        folder_ = (std::filesystem::temp_directory_path() / "contrail-bench-XXXXXX").string();
        if (!::mkdtemp(folder_.data())) {
            folder_.clear();
            return;
        }
        std::string error;
        if (!engine::DataPath::Init(folder_, error)) return;
        std::vector<engine::SettingsProblem> problems;
        engine::Settings::LoadBase(std::filesystem::path(CONTRAIL_ASSETS) / "Settings.json", problems);
        RegisterAllComponents();
        InstallManagersAndServices();
        engine::AudioSystem::Init(true);
        ok_ = true;
    }
    ~BenchGame() {
        if (ok_) engine::AudioSystem::Shutdown();
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    // False when the data folder could not be made; the program should stop with status 2.
    bool ok() const { return ok_; }

private:
    std::string folder_;  // the data folder, empty when none was made
    bool ok_ = false;
};

}  // namespace contrail::bench
