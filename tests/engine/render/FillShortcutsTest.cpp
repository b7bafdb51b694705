// The software fill's shortcuts give the pixels the long way gives: a large quad reading one texel is
// filled in one colour, four pixels of an enlarged sprite between equal texels blend that texel
// without gathering, and a band drawn from what it was drawn from last frame is left as it is. Each
// is checked against the same geometry drawn where the shortcut cannot apply.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/WorkerPool.h"
#include "engine/render/DrawList.h"
#include "engine/render/SoftwareRenderBackend.h"
#include "engine/render/TextureAtlas.h"

namespace contrail::test {
namespace {

using engine::BlendMode;
using engine::Color32;
using engine::DrawList;

constexpr int kSide = 128;  // the pictures are kSide x kSide

// An upright quad from (x0, y0) to (x1, y1) showing texels tu0 .. tu1, tv0 .. tv1 of a region.
void AddPart(DrawList& list, const engine::TextureAtlas& atlas, const engine::AtlasRegion& r, float x0, float y0, float x1, float y1,
             float tu0, float tv0, float tu1, float tv1, Color32 colour, BlendMode blend) {
    const float w = static_cast<float>(atlas.pageWidth(r.page)), h = static_cast<float>(atlas.pageHeight(r.page));
    const float u0 = (static_cast<float>(r.x) + tu0) / w, u1 = (static_cast<float>(r.x) + tu1) / w;
    const float v0 = (static_cast<float>(r.y) + tv0) / h, v1 = (static_cast<float>(r.y) + tv1) / h;
    const engine::Vector2 pos[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const engine::Vector2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    list.AddQuad(r.page, blend, pos, uv, colour);
}

// A backdrop of four colours over the whole picture, so every blend has something to blend with.
void AddBackdrop(DrawList& list, const engine::TextureAtlas& atlas) {
    const engine::AtlasRegion white = atlas.White(0);
    const float u = 0.5f * (white.u0 + white.u1), v = 0.5f * (white.v0 + white.v1);
    int* idx = nullptr;
    int base = 0;
    engine::Vertex* corner = list.Reserve(0, BlendMode::ALPHA, 4, 6, &idx, &base);
    const float s = static_cast<float>(kSide);
    const engine::Vertex corners[4] = {{0, 0, {200, 30, 90, 255}, u, v}, {s, 0, {20, 180, 60, 255}, u, v},
                                       {s, s, {40, 60, 220, 255}, u, v}, {0, s, {230, 210, 20, 255}, u, v}};
    for (int k = 0; k < 4; ++k) corner[k] = corners[k];
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int k = 0; k < 6; ++k) idx[k] = base + order[k];
}

std::vector<std::uint32_t> Fill(const DrawList& list, const engine::TextureAtlas& atlas, engine::WorkerPool* workers, int* flat = nullptr) {
    engine::SoftwareRenderBackend backend(kSide, kSide, workers);
    backend.Clear(engine::Color::Black());
    backend.Draw(list, atlas);
    if (flat) *flat = backend.flatQuads();
    return {backend.pixels(), backend.pixels() + kSide * kSide};
}

// Where two pictures first differ, or "" when they do not.
std::string FirstDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return "x " + std::to_string(i % kSide) + ", y " + std::to_string(i / kSide);
    return "";
}

struct Look {
    const char* name;
    Color32 colour;
    BlendMode blend;
};
const Look kLooks[] = {
    {"untinted", {255, 255, 255, 255}, BlendMode::ALPHA},
    {"faded", {255, 255, 255, 90}, BlendMode::ALPHA},
    {"tinted and faded", {0, 40, 200, 153}, BlendMode::ALPHA},
    {"added", {255, 200, 100, 180}, BlendMode::ADDITIVE},
};

TEST(FillShortcutsTest, ALargeQuadReadingOneTexelFillsWhatItsTexelsDrawnTheLongWayFill) {
    // A translucent region of one texel value; the quad shows its middle (so what it reads around its
    // edges is that value too) stretched over much of the picture. Drawn again as strips one pixel
    // wide, each too small for the shortcut, it reads the same texels the long way.
    struct Stretch {
        const char* name;
        float x0, y0, x1, y1;  // on the picture
        float tw, th;          // texels shown across and down
    };
    const Stretch stretches[] = {
        {"eight times both ways, blended between texels", 4, 4, 124, 124, 15, 15},
        {"one and a half times across, four down, nearest texel", 0, 0, 96, 128, 64, 32},
        {"past the picture's edges", -300, -40, 400, 160, 30, 10},
    };
    engine::WorkerPool pool(2);
    for (const Look& look : kLooks)
        for (const Stretch& st : stretches) {
            engine::TextureAtlas atlas(256);
            std::vector<std::uint32_t> texels(120 * 120, 0x9A3C82E6u);
            const engine::AtlasRegion region = atlas.Add(120, 120, texels.data(), 120);
            const float tu0 = 60.0f - 0.5f * st.tw, tv0 = 60.0f - 0.5f * st.th;
            DrawList whole, strips;
            AddBackdrop(whole, atlas);
            AddBackdrop(strips, atlas);
            AddPart(whole, atlas, region, st.x0, st.y0, st.x1, st.y1, tu0, tv0, tu0 + st.tw, tv0 + st.th, look.colour, look.blend);
            for (int x = 0; x < kSide; ++x) {
                strips.SetClip(strips.AddClip({x, 0, 1, kSide}));
                AddPart(strips, atlas, region, st.x0, st.y0, st.x1, st.y1, tu0, tv0, tu0 + st.tw, tv0 + st.th, look.colour, look.blend);
            }
            const std::string what = std::string(look.name) + ", " + st.name;
            int flatWhole = 0, flatStrips = 0;
            const std::vector<std::uint32_t> expected = Fill(strips, atlas, &pool, &flatStrips);
            ASSERT_EQ(flatStrips, 0) << what << ": the strips must take the long way";
            for (engine::WorkerPool* workers : {static_cast<engine::WorkerPool*>(nullptr), &pool}) {
                EXPECT_EQ(FirstDifference(Fill(whole, atlas, workers, &flatWhole), expected), "") << what;
                EXPECT_EQ(flatWhole, 1) << what << ": filled in one colour";
            }
        }
}

TEST(FillShortcutsTest, AnEnlargedSpriteOfFlatPatchesFillsWhatItsRowsDrawnTwoPixelsAtATimeFill) {
    // A sprite of patches of one texel value each (opaque, translucent, clear) with a soft seam, shown
    // four times its size as a cloud is: rows of it pass between equal texels for most of their
    // length. Strips two pixels wide blend every pixel from its four texels; the positions are exact
    // (whole pixels, texel steps of a quarter), so both ways read the same texels with the same weights.
    std::vector<std::uint32_t> texels(24 * 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            std::uint32_t t = x < 8 ? 0xFFF0F4FAu : x < 16 ? 0x80D0E0F0u : 0x00000000u;
            if (y >= 12 && x < 16) t = 0xFF5A6E8Cu;
            if (x == 7 || y == 11) t = 0xC0A0B0C0u;  // a seam one texel wide
            texels[static_cast<std::size_t>(y * 24 + x)] = t;
        }
    engine::WorkerPool pool(2);
    for (const Look& look : kLooks) {
        engine::TextureAtlas atlas(256);
        const engine::AtlasRegion region = atlas.Add(24, 24, texels.data(), 24);
        DrawList whole, strips;
        AddBackdrop(whole, atlas);
        AddBackdrop(strips, atlas);
        AddPart(whole, atlas, region, 16, 8, 112, 104, 0, 0, 24, 24, look.colour, look.blend);
        for (int x = 0; x < kSide; x += 2) {
            strips.SetClip(strips.AddClip({x, 0, 2, kSide}));
            AddPart(strips, atlas, region, 16, 8, 112, 104, 0, 0, 24, 24, look.colour, look.blend);
        }
        const std::vector<std::uint32_t> expected = Fill(strips, atlas, nullptr);
        for (engine::WorkerPool* workers : {static_cast<engine::WorkerPool*>(nullptr), &pool})
            EXPECT_EQ(FirstDifference(Fill(whole, atlas, workers), expected), "") << look.name;
    }
}

// One frame of a scene that changes as a window's does; `frame` says which.
void BuildFrame(DrawList& list, engine::TextureAtlas& atlas, const engine::AtlasRegion& sprite, int frame) {
    list.Clear();
    AddBackdrop(list, atlas);
    AddPart(list, atlas, sprite, 8, 8, 40, 40, 0, 0, 8, 8, {255, 255, 255, 255}, BlendMode::ALPHA);
    const float drift = frame >= 2 ? 0.5f : 0.0f;  // from frame 2 on, the lower sprite sits half a pixel lower
    if (frame != 8) AddPart(list, atlas, sprite, 60, 80 + drift, 92, 112 + drift, 0, 0, 8, 8, {255, 120, 40, 200}, BlendMode::ALPHA);
}

TEST(FillShortcutsTest, BandsKeptFromFrameToFrameHoldWhatAWholeFillWouldAndOnlyTheChangedRowsAreNew) {
    struct Step {
        const char* name;
        std::function<void(engine::TextureAtlas&)> before;  // done to the atlas before the frame
        bool overlay;         // a second list drawn over the first
        bool allKept;         // every band left as it was
        int changedFrom, changedTo;  // the changed rows lie within these (-1: any)
    };
    const std::uint32_t dot = 0xFF00FF00u;
    const std::vector<Step> steps = {
        {"the first frame", nullptr, false, false, -1, -1},
        {"the same again", nullptr, false, true, 0, 0},
        {"the lower sprite half a pixel lower", nullptr, false, false, 64, 128},
        {"still", nullptr, false, true, 0, 0},
        {"an image added to the atlas page they read", [&](engine::TextureAtlas& a) { a.Add(1, 1, &dot, 1); }, false, false, -1, -1},
        {"still after the atlas changed", nullptr, false, true, 0, 0},
        {"a list drawn over the picture", nullptr, true, false, -1, -1},
        {"the overlay gone", nullptr, false, false, -1, -1},
        {"the lower sprite gone", nullptr, false, false, 64, 128},
        {"the lower sprite back", nullptr, false, false, 64, 128},
    };
    std::vector<std::uint32_t> sprite(8 * 8);
    for (std::size_t i = 0; i < sprite.size(); ++i) sprite[i] = (i % 3 == 0) ? 0x80FFFFFFu : 0xFF2050A0u + static_cast<std::uint32_t>(i);
    engine::WorkerPool pool(2);
    for (engine::WorkerPool* workers : {static_cast<engine::WorkerPool*>(nullptr), &pool}) {
        engine::TextureAtlas atlas(256);
        const engine::AtlasRegion region = atlas.Add(8, 8, sprite.data(), 8);
        engine::SoftwareRenderBackend kept(kSide, kSide, workers);
        kept.KeepUnchangedBands(true);
        DrawList list, overlay;
        AddPart(overlay, atlas, region, 0, 0, kSide, 20, 0, 0, 8, 8, {255, 255, 255, 128}, BlendMode::ALPHA);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const Step& step = steps[i];
            const std::string what = std::string(step.name) + (workers ? ", on the pool" : ", alone");
            if (step.before) step.before(atlas);
            BuildFrame(list, atlas, region, static_cast<int>(i));
            kept.Clear(engine::Color::Black());
            kept.Draw(list, atlas);
            if (step.overlay) kept.Draw(overlay, atlas);
            engine::SoftwareRenderBackend whole(kSide, kSide, workers);
            whole.Clear(engine::Color::Black());
            whole.Draw(list, atlas);
            if (step.overlay) whole.Draw(overlay, atlas);
            const std::vector<std::uint32_t> got(kept.pixels(), kept.pixels() + kSide * kSide);
            EXPECT_EQ(FirstDifference(got, {whole.pixels(), whole.pixels() + kSide * kSide}), "") << what;
            EXPECT_EQ(kept.keptBands() == kept.bands(), step.allKept) << what;
            if (workers && step.changedFrom >= 0) {  // alone, the picture is one band
                EXPECT_GE(kept.changedTop(), step.changedFrom) << what;
                EXPECT_LE(kept.changedBottom(), step.changedTo) << what;
            }
            if (workers && step.changedFrom == 64) {
                EXPECT_GT(kept.keptBands(), 0) << what << ": the upper bands are kept";
            }
        }
    }
}

}  // namespace
}  // namespace contrail::test
