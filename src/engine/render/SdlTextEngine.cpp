/*
 * Draws characters with SDL2_ttf and stores their cropped images in a texture atlas, keeping each
 * result for later calls. Glyph looks in the cache first; on a miss Make asks FaceFor for a font
 * of the chain and Render draws with it. Each face has a single open font whose size and outline
 * Font switches in place, so a font pointer keeps its setting only until the next switch of that
 * face. Pointers returned by Glyph stay valid while other glyphs are added, since unordered_map
 * does not move its elements, and end at Reset.
 */
#include "engine/render/SdlTextEngine.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/FontFiles.h"

namespace engine {

namespace {
std::uint64_t SizeKey(int face, int size) { return (static_cast<std::uint64_t>(face) << 32) | static_cast<std::uint32_t>(size); }
// Code point in the high half, size from bit 8, outline in the low byte: 'A' (0x41) at size 32
// with outline 2 gives 0x4100002002. Outlines must lie in 0 to 255, or they would run into the
// size.
std::uint64_t GlyphKey(char32_t cp, int size, int outline) {
    return (static_cast<std::uint64_t>(cp) << 32) | (static_cast<std::uint64_t>(size) << 8) | static_cast<std::uint64_t>(outline);
}
bool IsDigit(char32_t cp) { return cp >= U'0' && cp <= U'9'; }
}  // namespace

std::unique_ptr<SdlTextEngine> SdlTextEngine::Create(TextureAtlas& atlas, std::string& error) {
    const std::vector<std::string>& chain = FontFiles();
    if (chain.empty()) {
        error = NoFontFilesMessage();
        return nullptr;
    }
    if (TTF_Init() != 0) {
        error = TTF_GetError();
        return nullptr;
    }
    // The object exists only once TTF_Init has succeeded, so the TTF_Quit in the destructor has
    // its matching start. Font files are opened later, at first use.
    return std::unique_ptr<SdlTextEngine>(new SdlTextEngine(atlas, chain));
}

SdlTextEngine::SdlTextEngine(TextureAtlas& atlas, std::vector<std::string> files)
    : atlas_(atlas), files_(std::move(files)), faces_(files_.size()), kerning_(kKerningPairs) {}

SdlTextEngine::~SdlTextEngine() {
    // Fonts must be closed before TTF_Quit shuts down the library they belong to.
    for (Face& f : faces_)
        if (f.font) TTF_CloseFont(f.font);
    TTF_Quit();
}

int SdlTextEngine::openFonts() const {
    int open = 0;
    for (const Face& f : faces_) open += f.font != nullptr;
    return open;
}

// The size counts only when the font is first opened; later calls return it at whatever size it
// has now. Code that depends on the size goes through Font.
TTF_Font* SdlTextEngine::Open(int face, int pixelSize) {
    Face& f = faces_[static_cast<std::size_t>(face)];
    if (!f.tried) {
        f.tried = true;
        f.font = TTF_OpenFont(files_[static_cast<std::size_t>(face)].c_str(), pixelSize);
        if (!f.font) Log::Error("Cannot open the font " + files_[static_cast<std::size_t>(face)] + ": " + TTF_GetError());
        f.size = pixelSize;
    }
    return f.font;
}

TTF_Font* SdlTextEngine::Font(int face, int pixelSize, int outline) {
    if (!Open(face, pixelSize)) return nullptr;
    Face& f = faces_[static_cast<std::size_t>(face)];
    if (f.size != pixelSize) {
        // On failure f.size keeps the old value, so the next request tries the switch again.
        if (TTF_SetFontSize(f.font, pixelSize) != 0) return nullptr;
        f.size = pixelSize;
    }
    if (f.outline != outline) {
        TTF_SetFontOutline(f.font, outline);
        f.outline = outline;
    }
    return f.font;
}

FontMetrics SdlTextEngine::FaceMetrics(int face, int pixelSize) {
    auto it = metrics_.find(SizeKey(face, pixelSize));
    if (it != metrics_.end()) return it->second;
    FontMetrics m;
    if (TTF_Font* font = Font(face, pixelSize, 0)) {
        m.ascent = static_cast<float>(TTF_FontAscent(font));
        m.lineHeight = static_cast<float>(TTF_FontLineSkip(font));
    }
    metrics_.emplace(SizeKey(face, pixelSize), m);
    return m;
}

int SdlTextEngine::FaceFor(char32_t codePoint, int pixelSize) {
    auto it = faceOf_.find(static_cast<std::uint32_t>(codePoint));
    if (it != faceOf_.end()) return it->second;
    int face = -1;
    for (int i = 0; i < static_cast<int>(files_.size()) && face < 0; ++i) {
        TTF_Font* font = Open(i, pixelSize);  // whether a font has a character does not depend on its size
        if (font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codePoint))) face = i;
    }
    // A miss is stored as -1 too, so a character no font has does not search the chain again.
    faceOf_.emplace(static_cast<std::uint32_t>(codePoint), face);
    return face;
}

GlyphInfo SdlTextEngine::Render(int face, char32_t codePoint, int pixelSize, int outline) {
    GlyphInfo info;
    info.face = static_cast<std::uint8_t>(face);
    // A fallback font's line top sits where its own ascent says: line its baseline up with the first's.
    float baseline = FaceMetrics(0, pixelSize).ascent - FaceMetrics(face, pixelSize).ascent;
    TTF_Font* plain = Font(face, pixelSize, 0);
    if (!plain) return info;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    // Measured before the outline is switched on: plain and the font below are the same object,
    // and the advance should not depend on the outline.
    TTF_GlyphMetrics32(plain, static_cast<Uint32>(codePoint), &minx, &maxx, &miny, &maxy, &advance);
    info.advance = static_cast<float>(advance);
    TTF_Font* font = Font(face, pixelSize, outline);
    SDL_Surface* rendered = font ? TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(codePoint), SDL_Color{255, 255, 255, 255}) : nullptr;
    if (!rendered) return info;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!s) return info;
    // Crop the transparent margin around the glyph.
    const int pitch = s->pitch / 4;
    const auto* px = static_cast<const std::uint32_t*>(s->pixels);
    // Starts as an empty box: a glyph without visible pixels, such as a space, leaves x1 below x0
    // and keeps its advance but takes no atlas space.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if ((px[y * pitch + x] >> 24) != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 >= x0) {
        info.region = atlas_.Add(x1 - x0 + 1, y1 - y0 + 1, px + y0 * pitch + x0, pitch);
        // The surface starts at the pen, or left of it when minx is negative, and the outline
        // widens it further: minx -1, outline 2 and x0 1 give -2.
        info.offsetX = static_cast<float>(std::min(0, minx) - outline + x0);
        // With ascents of 30 for the first face and 28 for this one, baseline is 2; y0 5 and
        // outline 2 then give 5.
        info.offsetY = baseline + static_cast<float>(y0 - outline);
    }
    SDL_FreeSurface(s);
    return info;
}

const GlyphInfo* SdlTextEngine::Glyph(char32_t codePoint, int pixelSize, int outline) {
    auto it = glyphs_.find(GlyphKey(codePoint, pixelSize, outline));
    if (it != glyphs_.end()) return &it->second;
    // The first glyph at a size and outline brings the characters of numbers with it, so that a
    // score or a clock counting on later meets only glyphs made already. Above kWarmAllSizes pixels
    // (a banner zooming in passes through a dozen such sizes, each a few megabytes of numbers) only
    // the first digit does.
    if ((pixelSize <= kWarmAllSizes || IsDigit(codePoint)) && warmed_.insert(GlyphKey(0, pixelSize, outline)).second)
        for (char32_t c : kNumberCharacters) Make(c, pixelSize, outline);
    return Make(codePoint, pixelSize, outline);
}

const GlyphInfo* SdlTextEngine::Make(char32_t codePoint, int pixelSize, int outline) {
    std::uint64_t key = GlyphKey(codePoint, pixelSize, outline);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    int face = FaceFor(codePoint, pixelSize);
    // Nothing is kept in glyphs_ here, but faceOf_ remembers the miss, so asking again is cheap.
    if (face < 0) return nullptr;
    return &glyphs_.emplace(key, Render(face, codePoint, pixelSize, outline)).first->second;
}

float SdlTextEngine::Kerning(const GlyphInfo& left, char32_t leftCode, char32_t rightCode, int pixelSize) {
    int face = FaceFor(rightCode, pixelSize);
    // Kerning exists only within one font. This also stops a face of -1, which never equals the
    // unsigned left.face, before it could index faces_.
    if (face != left.face) return 0.0f;
    // Labels lay out again whenever their text changes (a clock, every frame): the pairs they meet
    // are remembered, so the font is not switched to their size and asked again each time.
    std::uint64_t hash = (static_cast<std::uint64_t>(leftCode) * 0x9E3779B97F4A7C15ull) ^
                         (static_cast<std::uint64_t>(rightCode) * 0xC2B2AE3D27D4EB4Full) ^ static_cast<std::uint64_t>(pixelSize) * 0x165667B19E3779F9ull;
    std::size_t slot = static_cast<std::size_t>(hash >> 32) % kerning_.size();
    KerningPair* empty = nullptr;
    for (std::size_t probe = 0; probe < 8; ++probe, slot = (slot + 1) % kerning_.size()) {
        KerningPair& k = kerning_[slot];
        // Pairs are never removed, so an empty slot proves the pair is not stored further on. If
        // all eight probed slots hold other pairs, empty stays null and the result is not kept.
        // The face need not be in the key, as the right character decides it.
        if (k.size == 0) {
            empty = &k;
            break;
        }
        if (k.left == leftCode && k.right == rightCode && k.size == pixelSize) return k.kerning;
    }
    TTF_Font* font = Font(face, pixelSize, 0);
    float kerning = font ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, static_cast<Uint32>(leftCode), static_cast<Uint32>(rightCode)))
                         : 0.0f;
    if (empty) *empty = {leftCode, rightCode, pixelSize, kerning};
    return kerning;
}

FontMetrics SdlTextEngine::Metrics(int pixelSize) { return FaceMetrics(0, pixelSize); }

// Both sets go together: with warmed_ left filled, the number characters would not be made ahead
// again. Fonts, metrics, face choices and kerning do not depend on the atlas and stay.
void SdlTextEngine::Reset() {
    glyphs_.clear();
    warmed_.clear();
}

}  // namespace engine
