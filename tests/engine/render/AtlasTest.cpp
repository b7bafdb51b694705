// Packing sprites and glyphs onto atlas pages.

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/TextureAtlas.h"

namespace contrail::test {
namespace {

// Packs solid-colour images into a TextureAtlas, then reads its pages back to see where they
// landed. Add returns a region naming a page and a rectangle, and the tests use it to look up
// pixels and page sizes. A page's version lets a back end ask which rectangle changed since it
// last looked, while the atlas's generation changes when everything is thrown away by Reset.
std::vector<std::uint32_t> Filled(int w, int h, std::uint32_t colour) {
    return std::vector<std::uint32_t>(static_cast<std::size_t>(w * h), colour);
}

// Grows both rectangles by a pixel on every side and tests them on both axes. With a at x 1 and 10
// wide, b at x 12 still overlaps (11 < 12), while b at x 13 is clear.
bool Overlap(const engine::AtlasRegion& a, const engine::AtlasRegion& b) {
    // Regions keep a pixel of padding each, so even touching borders would be a fault.
    return a.page == b.page && a.x - 1 < b.x + b.w + 1 && b.x - 1 < a.x + a.w + 1 && a.y - 1 < b.y + b.h + 1 &&
           b.y - 1 < a.y + a.h + 1;
}

TEST(AtlasTest, ImagesLandApartWithTheirPixelsAndEdges) {
    engine::TextureAtlas atlas(128);
    std::vector<engine::AtlasRegion> regions;
    for (int i = 0; i < 60; ++i) {
        // Widths run from 5 to 44 and heights from 3 to 32 in a mixed order, so the packer meets
        // uneven neighbours.
        int w = 5 + (i * 7) % 40, h = 3 + (i * 11) % 30;
        // Each image has its own colour, so a pixel overwritten by another image is noticed.
        auto pixels = Filled(w, h, 0xFF000000u | static_cast<std::uint32_t>(i + 1));
        engine::AtlasRegion r = atlas.Add(w, h, pixels.data(), w);
        ASSERT_TRUE(r.valid()) << i;
        regions.push_back(r);
    }
    EXPECT_GT(atlas.pageCount(), 1);  // 60 images do not fit one 128 page
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const auto& r = regions[i];
        const std::uint32_t* page = atlas.pagePixels(r.page);
        std::uint32_t want = 0xFF000000u | static_cast<std::uint32_t>(i + 1);
        // The row step of 128 is the shared page's width, and holds because every image here fits
        // such a page.
        EXPECT_EQ(page[r.y * 128 + r.x], want);
        EXPECT_EQ(page[(r.y + r.h - 1) * 128 + r.x + r.w - 1], want);
        EXPECT_EQ(page[(r.y - 1) * 128 + r.x - 1], want) << "the edge is repeated into the padding";
        EXPECT_FLOAT_EQ(r.u0, static_cast<float>(r.x) / 128.0f);
        for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(r, regions[j])) << i << " and " << j;
    }
}

TEST(AtlasTest, BackEndsLearnWhatChanged) {
    engine::TextureAtlas atlas(256);
    // A new page's version is already above zero, since zero is kept for a back end that has
    // uploaded nothing.
    std::uint64_t seen = atlas.pageVersion(0);
    EXPECT_EQ(atlas.ChangedSince(0, seen).w, 0);
    EXPECT_EQ(atlas.ChangedSince(0, 0).w, 256) << "a back end that never uploaded takes the whole page";
    auto a = Filled(10, 10, 0xFFFF0000u), b = Filled(20, 5, 0xFF00FF00u);
    engine::AtlasRegion ra = atlas.Add(10, 10, a.data(), 10);
    engine::AtlasRegion rb = atlas.Add(20, 5, b.data(), 20);
    // One rectangle has to cover both additions, so it may be larger than either and is tested for
    // containing them.
    engine::ScreenRect changed = atlas.ChangedSince(0, seen);
    for (const auto& r : {ra, rb}) {
        EXPECT_LE(changed.x, r.x);
        EXPECT_LE(changed.y, r.y);
        EXPECT_GE(changed.x + changed.w, r.x + r.w);
        EXPECT_GE(changed.y + changed.h, r.y + r.h);
    }
}

TEST(AtlasTest, LargeImagesGetAPageOfTheirOwnAndResetStartsOver) {
    engine::TextureAtlas atlas(256);
    // The width would fit a 256 page but the height does not, and that alone calls for a separate
    // page.
    auto big = Filled(200, 300, 0xFFFFFFFFu);
    engine::AtlasRegion r = atlas.Add(200, 300, big.data(), 200);
    ASSERT_TRUE(r.valid());
    EXPECT_NE(r.page, 0);
    // The page is the image plus one pixel of padding on each side: 200 + 2 by 300 + 2.
    EXPECT_EQ(atlas.pageWidth(r.page), 202);
    EXPECT_EQ(atlas.pageHeight(r.page), 302);
    EXPECT_EQ(atlas.White(r.page).page, 0) << "untextured geometry takes its white from a shared page";

    std::uint32_t generation = atlas.generation();
    atlas.Reset();
    // Regions handed out before the reset no longer hold, and the changed generation is how their
    // holders can tell.
    EXPECT_NE(atlas.generation(), generation);
    EXPECT_EQ(atlas.pageCount(), 1);
    EXPECT_EQ(atlas.pagePixels(0)[atlas.White(0).y * 256 + atlas.White(0).x], 0xFFFFFFFFu);
}

}  // namespace
}  // namespace contrail::test
