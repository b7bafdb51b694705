#pragma once
// Glyphs for labels: the text back end rasterises each glyph once per pixel size onto the atlas and
// reports where it sits relative to the pen.

#include <cstdint>

#include "engine/render/TextureAtlas.h"

namespace engine {

struct GlyphInfo {
    AtlasRegion region;      // invalid for glyphs with no pixels (spaces)
    float offsetX = 0.0f;    // left edge of the bitmap right of the pen, pixels
    float offsetY = 0.0f;    // top edge of the bitmap below the line's top, pixels
    float advance = 0.0f;    // pen movement to the next glyph, pixels
    std::uint8_t face = 0;   // which font of the fallback chain drew it (kerning is per font)
};

struct FontMetrics {
    float ascent = 0.0f;      // line top to baseline, pixels
    float lineHeight = 0.0f;  // baseline to baseline, pixels
};

class TextEngine {
public:
    virtual ~TextEngine() = default;
    // The glyph of a code point at a pixel size, drawn with an outline of `outline` pixels around it
    // (0: the plain glyph); null when no font of the chain has the code point.
    virtual const GlyphInfo* Glyph(char32_t codePoint, int pixelSize, int outline) = 0;
    // Extra pen movement between two glyphs of the same font, pixels.
    virtual float Kerning(const GlyphInfo& left, char32_t leftCode, char32_t rightCode, int pixelSize) = 0;
    virtual FontMetrics Metrics(int pixelSize) = 0;
    // The atlas was reset: forget every glyph.
    virtual void Reset() = 0;
};

}  // namespace engine
