#pragma once
// A fresh data folder with a whole copy of the shipped assets as the resource root, every component
// type registered, and the data check run on it: tests that change or break the copy and read what
// the check says.

#include <sstream>

#include "boot/Game.h"
#include "data/CheckData.h"
#include "data/DataFolderFixture.h"
#include "engine/scene/Resources.h"

namespace contrail::test {

class AssetsCopyFixture : public DataFolderFixture {
protected:
    void SetUp() override {
        DataFolderFixture::SetUp();
        RegisterAllComponents();  // the shipped scenes and templates name every component type of the game
        assets_ = dir_ / "assets";
        // Sprites and sounds are checked too, so the copy is whole.
        std::filesystem::copy(CONTRAIL_ASSETS, assets_, std::filesystem::copy_options::recursive);
        engine::Resources::SetRoot(assets_);
    }
    void TearDown() override {
        ClearDataChecks();
        engine::Resources::SetRoot("assets");
        DataFolderFixture::TearDown();
    }
    // Runs the data check on the copy; its report lands in output_.
    int Check() {
        std::ostringstream out;
        int problems = CheckData(out);
        output_ = out.str();
        return problems;
    }
    bool Reported(const std::string& text) const { return output_.find(text) != std::string::npos; }

    std::filesystem::path assets_;  // the copy's root
    std::string output_;            // the last check's report
};

}  // namespace contrail::test
