#pragma once
// A fresh data folder whose assets folder holds only a copy of the shipped settings, and no settings
// loaded yet: tests of how the settings files are read.

#include "data/DataFolderFixture.h"

namespace contrail::test {

class ShippedSettingsFixture : public DataFolderFixture {
protected:
    void SetUp() override {
        DataFolderFixture::SetUp();
        assets_ = dir_ / "assets";
        std::filesystem::create_directories(assets_);
        std::filesystem::copy_file(std::filesystem::path(CONTRAIL_ASSETS) / "Settings.json", assets_ / "Settings.json");
        engine::Settings::Clear();
    }

    std::filesystem::path assets_;  // the copy's assets folder
};

}  // namespace contrail::test
