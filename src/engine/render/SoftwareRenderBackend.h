#pragma once
// Draws a draw list into a picture in memory with no graphics device: headless screenshots, the
// benchmark and windows on SDL's software renderer use it. Each quad is scan-converted through its
// affine texture map (any rotation and scale, the nearest texel, or the four nearest blended for an
// upright sprite shown at twice its size or more; straight alpha like SDL's blending), so a frame
// costs what its pixels cost; other triangles (ribbons with a colour per vertex) go through a
// general triangle filler.

#include <cstdint>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class SoftwareRenderBackend : public RenderBackend {
public:
    SoftwareRenderBackend(int width, int height);

    void Clear(Color color) override;
    void Draw(const DrawList& list, const TextureAtlas& atlas) override;
    void Present() override {}

    int width() const { return width_; }
    int height() const { return height_; }
    // The picture, width x height pixels in rows top to bottom, 0xAARRGGBB, opaque.
    const std::uint32_t* pixels() const { return pixels_.data(); }

    // The texture a batch samples: a page of the atlas.
    struct Texture {
        const std::uint32_t* pixels;
        int width, height;
    };
    // The part of the picture a batch may touch.
    struct Clip {
        int x0, y0, x1, y1;
    };

private:
    void DrawQuad(const Vertex* v[4], const Texture& texture, const Clip& clip, BlendMode blend);
    // A parallelogram quad whose sides run along x and y.
    void DrawRect(const Vertex* v[4], const Texture& texture, const Clip& clip, BlendMode blend);
    void DrawTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const Texture& texture, const Clip& clip,
                      BlendMode blend);

    int width_, height_;
    std::vector<std::uint32_t> pixels_;   // the picture and kSlack pixels more: see Blend4Tail
    std::vector<std::uint32_t> scratch_;  // a row of texels for the smooth enlargement
};

}  // namespace engine
