/*
 * Averages frame lengths into a short text and turns that text into textured triangles for the
 * window's corner. AddFrame gathers time and a frame count, and rewrites the text buffer only when
 * a window of time is full, so the figures stay readable. Build, run for each drawn picture, reads
 * that buffer, measures the glyphs, lays the panel through AddPanel and then puts the text over
 * it. The two halves share nothing but the buffer, so drawing never disturbs the averaging.
 */
#include "engine/runtime/FiguresOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/render/Graphics.h"

namespace engine {

namespace {
constexpr double kRefreshSeconds = 0.5;  // how often the figures change
constexpr float kReferenceWidth = 720.0f;
constexpr float kFontUnits = 28.0f;      // body text
constexpr float kOutlineUnits = 2.0f;
constexpr float kMarginUnits = 16.0f;
constexpr float kPaddingUnits = 14.0f;
constexpr float kRadiusUnits = 18.0f;
constexpr Color32 kPanel{0x16, 0x32, 0x4F, 230};  // navy at 90 %
constexpr Color32 kText{255, 255, 255, 255};
constexpr Color32 kOutline{0x0B, 0x19, 0x28, 255};
}  // namespace

// The figures are means over the whole window, so one long frame weighs by its length: a single
// 0.6 s frame fills the window alone and shows as "2 fps  600.0 ms". The count is raised before
// the divisions and is therefore at least 1.
void FiguresOverlay::AddFrame(double seconds) {
    windowSeconds_ += seconds;
    ++windowFrames_;
    if (windowSeconds_ < kRefreshSeconds) return;
    double fps = windowFrames_ / windowSeconds_;
    double ms = windowSeconds_ * 1e3 / windowFrames_;
    std::snprintf(text_.data(), text_.size(), "%.0f fps  %.1f ms", fps, ms);
    windowSeconds_ = 0.0;
    windowFrames_ = 0;
}

// Builds a fan: vertex 0 is the centre, followed by 28 rim points, 7 to a corner, and one triangle
// for each rim point. All vertices sample the middle of the page's white patch, so only the vertex
// colour shows.
void FiguresOverlay::AddPanel(const TextureAtlas& atlas, int page, float x0, float y0, float x1, float y1, float radius) {
    constexpr int kArc = 6;  // segments per rounded corner
    AtlasRegion white = atlas.White(page);
    float u = (white.u0 + white.u1) * 0.5f, v = (white.v0 + white.v1) * 0.5f;
    int* indices = nullptr;
    int base = 0;
    constexpr int kRim = 4 * (kArc + 1);
    Vertex* vertices = list_.Reserve(white.page, BlendMode::ALPHA, kRim + 1, kRim * 3, &indices, &base);
    vertices[0] = {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, kPanel, u, v};
    // Corners run top right, top left, bottom left, bottom right. Screen y grows downwards, hence
    // the minus before the sine below. Neighbouring corners meet at the same angle around
    // different centres, and that gap forms the straight edges.
    const float cx[4] = {x1 - radius, x0 + radius, x0 + radius, x1 - radius};
    const float cy[4] = {y0 + radius, y0 + radius, y1 - radius, y1 - radius};
    for (int corner = 0, n = 1; corner < 4; ++corner) {
        for (int s = 0; s <= kArc; ++s, ++n) {
            float angle = (static_cast<float>(corner) + static_cast<float>(s) / kArc) * 1.5707964f;
            vertices[n] = {cx[corner] + radius * std::cos(angle), cy[corner] - radius * std::sin(angle), kPanel, u, v};
        }
    }
    for (int i = 0; i < kRim; ++i) {
        indices[i * 3] = base;
        indices[i * 3 + 1] = base + 1 + i;
        // The modulo joins the last rim point back to the first and closes the outline.
        indices[i * 3 + 2] = base + 1 + (i + 1) % kRim;
    }
}

const DrawList& FiguresOverlay::Build(Graphics& graphics, float width, float /*height*/) {
    list_.Clear();
    TextEngine* text = graphics.text();
    // The list is already cleared here, so a hidden overlay yields no batches and the window skips
    // drawing it.
    if (!shown_ || !text || text_[0] == '\0') return list_;
    float perUnit = width / kReferenceWidth;                    // logical pixels per UI unit
    float scale = perUnit * graphics.pixelScale();              // glyph pixels per UI unit
    // Glyphs are rasterised at whole pixel sizes, and k undoes the rounding and the floor of 8. At
    // width 720 and pixel scale 1.5, px is 42, outline 3 and k 28/42, so the text still measures
    // 28 logical pixels.
    int px = std::max(8, static_cast<int>(std::lround(kFontUnits * scale)));
    int outline = std::max(1, static_cast<int>(std::lround(kOutlineUnits * scale)));
    float k = kFontUnits * perUnit / static_cast<float>(px);    // logical pixels per glyph pixel
    float margin = kMarginUnits * perUnit, padding = kPaddingUnits * perUnit;
    float textWidth = 0.0f;
    int page = 0;
    for (const char* c = text_.data(); *c; ++c) {
        if (const GlyphInfo* g = text->Glyph(static_cast<unsigned char>(*c), px, 0)) {
            textWidth += g->advance * k;
            if (g->region.valid()) page = g->region.page;
        }
    }
    float lineHeight = text->Metrics(px).lineHeight * k;
    AddPanel(graphics.atlas(), page, margin, margin, margin + textWidth + 2 * padding, margin + lineHeight + 2 * padding,
             std::min(kRadiusUnits * perUnit, (lineHeight + 2 * padding) * 0.5f));
    for (int pass = 0; pass < 2; ++pass) {  // the outlines first, the letters over them
        float pen = margin + padding, top = margin + padding;
        for (const char* c = text_.data(); *c; ++c) {
            const GlyphInfo* g = text->Glyph(static_cast<unsigned char>(*c), px, 0);
            if (!g) continue;
            const GlyphInfo* drawn = pass == 0 ? text->Glyph(static_cast<unsigned char>(*c), px, outline) : g;
            if (drawn && drawn->region.valid()) {
                const AtlasRegion& r = drawn->region;
                float x0 = pen + drawn->offsetX * k, y0 = top + drawn->offsetY * k;
                float x1 = x0 + static_cast<float>(r.w) * k, y1 = y0 + static_cast<float>(r.h) * k;
                const Vector2 pos[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
                const Vector2 uv[4] = {{r.u0, r.v0}, {r.u1, r.v0}, {r.u1, r.v1}, {r.u0, r.v1}};
                list_.AddQuad(r.page, BlendMode::ALPHA, pos, uv, pass == 0 ? kOutline : kText);
            }
            // Both passes advance by the plain glyph, which keeps each outline under its letter.
            pen += g->advance * k;
        }
    }
    return list_;
}

}  // namespace engine
