// A sprite's natural size read from the head of its file: the <svg> element's width and height, else
// its viewBox, else the size a PNG's header gives.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/SpriteSize.h"
#include "engine/scene/Resources.h"

namespace {

namespace fs = std::filesystem;

TEST(SpriteSize, ReadsTheSvgElementsSizeOrItsViewBox) {
    struct Case {
        const char* name;
        const char* svg;
        float w, h;
    };
    // Only a width and height that are plain or px numbers win over the viewBox; "100%" is no
    // fixed size, so Percent falls through to 7 by 9. A viewBox with three numbers counts as none
    // at all and gives 0 by 0.
    const Case cases[] = {
        {"Plain", R"(<svg xmlns="http://www.w3.org/2000/svg" width="44" height="30">)", 44, 30},
        {"Pixels", R"(<svg width = '12.5px' height="8px" viewBox="0 0 99 99">)", 12.5f, 8},
        {"ViewBox", R"(<?xml version="1.0"?><svg viewBox="0 0 64 48">)", 64, 48},
        {"ViewBoxCommas", R"(<svg viewBox="-4,-2, 20,10">)", 20, 10},
        {"Percent", R"(<svg width="100%" height="100%" viewBox="0 0 7 9">)", 7, 9},
        {"NotTheStrokeWidth", R"(<svg stroke-width="3" viewBox="0 0 5 6">)", 5, 6},
        {"NoSize", R"(<svg xmlns="http://www.w3.org/2000/svg">)", 0, 0},
        {"NoSvg", R"(<html width="10" height="10">)", 0, 0},
        {"BrokenViewBox", R"(<svg viewBox="0 0 12">)", 0, 0},
    };
    // mkdtemp overwrites the X's in place, so it needs the string's own writable buffer, and root
    // can be taken only afterwards.
    std::string pattern = (fs::temp_directory_path() / "contrail-sprites-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    fs::create_directories(root / "Sprites");
    // Each temporary stream closes at the end of its statement, so the files are complete before
    // any size is read.
    for (const Case& c : cases) std::ofstream(root / "Sprites" / (std::string(c.name) + ".svg")) << c.svg << "</svg>\n";
    // The resource root is shared by the whole process, so it is put back below; the EXPECT checks
    // in between do not return early and skip that.
    const fs::path before = engine::Resources::Root();
    engine::Resources::SetRoot(root);
    for (const Case& c : cases) {
        engine::Vector2 size = engine::SpriteNaturalSize(c.name);
        EXPECT_FLOAT_EQ(size.x, c.w) << c.name;
        EXPECT_FLOAT_EQ(size.y, c.h) << c.name;
    }
    EXPECT_FLOAT_EQ(engine::SpriteNaturalSize("Missing").x, 0.0f);
    engine::Resources::SetRoot(before);
    fs::remove_all(root);
}

}  // namespace
