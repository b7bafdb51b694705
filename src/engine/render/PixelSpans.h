#pragma once
// The pixel loops of the software fill: rows of texels from an atlas page blended onto a picture in
// memory (nearest texel, or the four nearest for an enlarged upright sprite), rows of one colour, and
// rows whose colour and texel change pixel by pixel. SoftwareRenderBackend works out where each row
// starts and ends; these only fill. Straight alpha like SDL's blending; the SSE2 loops give exactly
// the scalar results.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine::pixels {

// The texture a row samples: a page of the atlas, rows top to bottom.
struct Texture {
    const std::uint32_t* pixels;
    int width, height;
};

// Fills `rows` rows of n pixels, `pitch` apart, from dst on; row r samples texel positions (16.16
// fixed point) from (u + r * duRow, v + r * dvRow), stepping (du, dv) a pixel. Picked for a colour and
// blend; without `clamp` every position must lie on the texture.
using SpanFn = void (*)(std::uint32_t* dst, int pitch, int rows, int n, const Texture& tex, std::int32_t u, std::int32_t v,
                        std::int32_t du, std::int32_t dv, std::int32_t duRow, std::int32_t dvRow, Color32 c);
SpanFn PickSpan(Color32 c, BlendMode blend, bool clamp);

#if defined(__SSE2__)
// A row of an upright sprite shown at twice its size or more, each pixel blending the four texels
// around it; `scratch` is room the row may use.
using SmoothFn = void (*)(std::uint32_t* dst, int n, const Texture& tex, std::int32_t u, std::int32_t v, std::int32_t du, Color32 c,
                          std::vector<std::uint32_t>& scratch);
SmoothFn PickSmooth(Color32 c, BlendMode blend);

// A texel as the smooth rows blend it: colour times alpha, alpha kept.
std::uint32_t Premultiply(std::uint32_t texel);
// n pixels of an enlarged sprite whose texels around them are all one texel, given premultiplied: the
// same pixels a smooth row over those texels gives, without reading them.
void FillSmoothRow(BlendMode blend, std::uint32_t* dst, int n, std::uint32_t premultiplied, Color32 c);
#endif

// n pixels all blended with the texel s under the colour c.
void FillRow(BlendMode blend, std::uint32_t* dst, int n, std::uint32_t s, Color32 c);

// n pixels whose texel column and row and red, green, blue and alpha start at f and gain d a pixel;
// texel positions off the texture take its nearest edge.
void ShadeRow(BlendMode blend, std::uint32_t* dst, int n, const Texture& tex, const std::array<float, 6>& f, const std::array<float, 6>& d);

// Two texels blended by f/256 of the second, all four channels.
inline std::uint32_t Lerp2(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    std::uint32_t rb = (((a & 0xFF00FFu) * (256u - f) + (b & 0xFF00FFu) * f) >> 8) & 0xFF00FFu;
    std::uint32_t ag = ((((a >> 8) & 0xFF00FFu) * (256u - f) + ((b >> 8) & 0xFF00FFu) * f) >> 8) & 0xFF00FFu;
    return rb | (ag << 8);
}

}  // namespace engine::pixels
