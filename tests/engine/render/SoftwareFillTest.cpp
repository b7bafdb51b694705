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

}  // namespace
}  // namespace contrail::test
