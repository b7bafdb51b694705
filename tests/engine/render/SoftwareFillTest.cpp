// The software fill on its own: a draw list filled straight into a picture in memory.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/WorkerPool.h"
#include "engine/render/DrawList.h"
#include "engine/render/SoftwareRenderBackend.h"
#include "engine/render/TextureAtlas.h"

namespace contrail::test {
namespace {

// An upright square from (x0, y0) to (x1, y1) in screen pixels, untextured, its corners in these colours.
void AddSquare(engine::DrawList& list, const engine::TextureAtlas& atlas, float x0, float y0, float x1, float y1,
               const engine::Color32 (&colours)[4]) {
    const engine::AtlasRegion white = atlas.White(0);
    const float u = 0.5f * (white.u0 + white.u1), v = 0.5f * (white.v0 + white.v1);
    int* idx = nullptr;
    int base = 0;
    engine::Vertex* corner = list.Reserve(0, engine::BlendMode::ALPHA, 4, 6, &idx, &base);
    const float xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
    for (int k = 0; k < 4; ++k) corner[k] = {xs[k], ys[k], colours[k], u, v};
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int k = 0; k < 6; ++k) idx[k] = base + order[k];
}

TEST(SoftwareFillTest, AQuadOfFourColoursBlendsEveryPixelOnceEvenAlongItsDiagonal) {
    // Half-transparent corners whose red, green and blue add up to 255: every pixel of the square,
    // over black, comes to about 128 in all. The diagonal between its two triangles runs through
    // pixel centres: a pixel there blended by both would come to about 191, one left out to 0.
    engine::TextureAtlas atlas(256);
    engine::DrawList list;
    AddSquare(list, atlas, 10, 10, 42, 42, {{255, 0, 0, 128}, {0, 255, 0, 128}, {0, 0, 255, 128}, {0, 255, 0, 128}});
    engine::WorkerPool pool(2);
    for (engine::WorkerPool* workers : {static_cast<engine::WorkerPool*>(nullptr), &pool}) {
        engine::SoftwareRenderBackend backend(64, 64, workers);
        backend.Clear(engine::Color::Black());
        backend.Draw(list, atlas);
        int wrong = 0, firstX = -1, firstY = -1, firstSum = 0;
        for (int y = 10; y < 42; ++y)
            for (int x = 10; x < 42; ++x) {
                const std::uint32_t p = backend.pixels()[y * 64 + x];
                const int sum = static_cast<int>(((p >> 16) & 255u) + ((p >> 8) & 255u) + (p & 255u));
                if ((sum < 124 || sum > 132) && wrong++ == 0) firstX = x, firstY = y, firstSum = sum;
            }
        EXPECT_EQ(wrong, 0) << (workers ? "on the pool" : "alone") << ": first at x " << firstX << ", y " << firstY << ", " << firstSum;
        EXPECT_EQ(backend.pixels()[9 * 64 + 20], 0xFF000000u) << "nothing above the square";
    }
}

// An upright quad from (x0, y0) to (x1, y1) showing a whole atlas region in one colour.
void AddSprite(engine::DrawList& list, const engine::AtlasRegion& region, float x0, float y0, float x1, float y1, engine::Color32 colour,
               engine::BlendMode blend = engine::BlendMode::ALPHA) {
    const engine::Vector2 pos[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const engine::Vector2 uv[4] = {{region.u0, region.v0}, {region.u1, region.v0}, {region.u1, region.v1}, {region.u0, region.v1}};
    list.AddQuad(region.page, blend, pos, uv, colour);
}

// A 16 x 16 sprite of opaque green inside a transparent edge one texel wide; `hole` makes its centre
// texel half transparent.
engine::AtlasRegion FramedSprite(engine::TextureAtlas& atlas, bool hole) {
    std::vector<std::uint32_t> texels(16 * 16, 0x00000000u);
    for (int y = 1; y < 15; ++y)
        for (int x = 1; x < 15; ++x) texels[static_cast<std::size_t>(y * 16 + x)] = 0xFF00FF00u;
    if (hole) texels[8 * 16 + 8] = 0x8000FF00u;
    return atlas.Add(16, 16, texels.data(), 16);
}

// What covers the picture on top of a red square over all of it, and whether that hides the square.
struct CoverCase {
    const char* name;
    float x0, y0, x1, y1;  // the cover's corners in pixels
    int sprite;            // 0: the white patch, 1: the framed sprite, 2: the framed sprite with a hole
    std::uint8_t alpha;
    engine::BlendMode blend;
    bool hides;
};

TEST(SoftwareFillTest, AnOpaqueQuadOverTheWholePictureSkipsWhatLiesUnderItAndNothingElseDoes) {
    using engine::BlendMode;
    const CoverCase cases[] = {
        {"one colour over everything", -4, -4, 68, 68, 0, 255, BlendMode::ALPHA, true},
        {"below full alpha", -4, -4, 68, 68, 0, 200, BlendMode::ALPHA, false},
        {"one column short", 1, -4, 68, 68, 0, 255, BlendMode::ALPHA, false},
        {"added, not blended", -4, -4, 68, 68, 0, 255, BlendMode::ADDITIVE, false},
        {"a sprite whose clear edge lies off the picture", -16, -16, 80, 80, 1, 255, BlendMode::ALPHA, true},
        {"a sprite whose clear edge shows", 0, 0, 64, 64, 1, 255, BlendMode::ALPHA, false},
        {"a sprite with a half-clear texel in sight", -16, -16, 80, 80, 2, 255, BlendMode::ALPHA, false},
    };
    engine::WorkerPool pool(2);
    for (const CoverCase& c : cases) {
        engine::TextureAtlas atlas(256);
        const engine::AtlasRegion framed = FramedSprite(atlas, false), holed = FramedSprite(atlas, true);
        const engine::AtlasRegion white = atlas.White(0);
        const engine::AtlasRegion regions[3] = {white, framed, holed};
        engine::DrawList list;
        AddSprite(list, white, 0, 0, 64, 64, {255, 0, 0, 128});  // half-red under the cover
        AddSprite(list, regions[c.sprite], c.x0, c.y0, c.x1, c.y1, {0, 0, 255, c.alpha}, c.blend);
        for (engine::WorkerPool* workers : {static_cast<engine::WorkerPool*>(nullptr), &pool}) {
            engine::SoftwareRenderBackend backend(64, 64, workers);
            backend.Clear(engine::Color::Black());
            backend.Draw(list, atlas);
            const char* where = workers ? "on the pool" : "alone";
            EXPECT_EQ(backend.hiddenPieces() > 0, c.hides) << c.name << ", " << where;
            int red = 0;
            for (int i = 0; i < 64 * 64; ++i) red += ((backend.pixels()[i] >> 16) & 255u) > 0 ? 1 : 0;
            if (c.hides) EXPECT_EQ(red, 0) << c.name << ", " << where;
            else EXPECT_GT(red, 0) << c.name << ", " << where << ": the square shows through";
        }
    }
}

TEST(SoftwareFillTest, ACoverReachingPartOfThePictureHidesOnlyTheBandsItSpans) {
    // Clipped to the top half, the cover hides the square's top half; the bottom half is drawn.
    engine::TextureAtlas atlas(256);
    engine::DrawList list;
    const engine::AtlasRegion white = atlas.White(0);
    AddSprite(list, white, 0, 0, 64, 64, {255, 0, 0, 255});
    list.SetClip(list.AddClip({0, 0, 64, 32}));
    AddSprite(list, white, -4, -4, 68, 68, {0, 0, 255, 255});
    engine::WorkerPool pool(2);
    engine::SoftwareRenderBackend backend(64, 64, &pool);
    backend.Clear(engine::Color::Black());
    backend.Draw(list, atlas);
    EXPECT_GT(backend.hiddenPieces(), 0);
    EXPECT_EQ(backend.pixels()[10 * 64 + 10], 0xFF0000FFu) << "covered";
    EXPECT_EQ(backend.pixels()[50 * 64 + 10], 0xFFFF0000u) << "outside the clip";
}

}  // namespace
}  // namespace contrail::test
