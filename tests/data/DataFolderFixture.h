#pragma once
// A fresh data folder per test, the shipped settings loaded, the log captured, and every singleton
// released afterwards.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataPath.h"
#include "engine/storage/Settings.h"

namespace contrail::test {

class DataFolderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "contrail-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        std::string error;
        ASSERT_TRUE(engine::DataPath::Init(dir_.string(), error)) << error;
        engine::Log::SetQuiet(true);
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            log_.emplace_back(line);
            if (level == engine::LogLevel::Error) errors_.emplace_back(line);
        });
        std::vector<engine::SettingsProblem> problems;
        ASSERT_TRUE(engine::Settings::LoadBase(std::filesystem::path(CONTRAIL_ASSETS) / "Settings.json", problems));
    }

    void TearDown() override {
        Singletons::ReleaseAll();
        engine::AtomicFile::InjectFault(engine::AtomicFile::FAULT::NONE);
        engine::Settings::Clear();
        engine::Log::SetSink(nullptr);
        engine::Log::SetQuiet(false);
        std::error_code ec;
        // Links are skipped: a test's link may lead out of the folder (to /dev/zero).
        for (auto& entry : std::filesystem::recursive_directory_iterator(dir_, ec))
            if (!entry.is_symlink(ec))
                std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(dir_, ec);
    }

    static std::string ReadFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
    // Files in a folder whose names start with `prefix`.
    static std::vector<std::string> FilesStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        }
        return names;
    }
    // True when a file of mode 000 cannot be opened here: the mode bits count (run it inside an
    // UnprivilegedScope when the tests may run as root).
    bool ModeBitsCount() const {
        std::filesystem::path probe = dir_ / "mode-probe";
        WriteFile(probe, "x");
        std::filesystem::permissions(probe, std::filesystem::perms::none);
        std::ifstream in(probe);
        bool refused = !in.is_open();
        std::filesystem::remove(probe);
        return refused;
    }
    bool ErrorContains(const std::string& text) const {
        for (const auto& l : errors_)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path dir_;
    std::vector<std::string> log_;
    std::vector<std::string> errors_;
};

}  // namespace contrail::test
