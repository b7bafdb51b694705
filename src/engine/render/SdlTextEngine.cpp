#include "engine/render/SdlTextEngine.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/render/FontFiles.h"

namespace engine {

namespace {
std::uint64_t FontKey(int face, int size, int outline) {
    return (static_cast<std::uint64_t>(face) << 40) | (static_cast<std::uint64_t>(size) << 16) | static_cast<std::uint64_t>(outline);
}
std::uint64_t GlyphKey(char32_t cp, int size, int outline) {
    return (static_cast<std::uint64_t>(cp) << 32) | (static_cast<std::uint64_t>(size) << 8) | static_cast<std::uint64_t>(outline);
}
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
    return std::unique_ptr<SdlTextEngine>(new SdlTextEngine(atlas, chain));
}

SdlTextEngine::SdlTextEngine(TextureAtlas& atlas, std::vector<std::string> files) : atlas_(atlas), files_(std::move(files)) {}

SdlTextEngine::~SdlTextEngine() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    TTF_Quit();
}

TTF_Font* SdlTextEngine::Font(int face, int pixelSize, int outline) {
    std::uint64_t key = FontKey(face, pixelSize, outline);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(files_[static_cast<std::size_t>(face)].c_str(), pixelSize);
    if (!font) Log::Error("Cannot open the font " + files_[static_cast<std::size_t>(face)] + ": " + TTF_GetError());
    else if (outline > 0) TTF_SetFontOutline(font, outline);
    fonts_.emplace(key, font);
    return font;
}

int SdlTextEngine::FaceFor(char32_t codePoint, int pixelSize) {
    auto it = faces_.find(static_cast<std::uint32_t>(codePoint));
    if (it != faces_.end()) return it->second;
    int face = -1;
    for (int i = 0; i < static_cast<int>(files_.size()) && face < 0; ++i) {
        TTF_Font* font = Font(i, pixelSize, 0);
        if (font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codePoint))) face = i;
    }
    faces_.emplace(static_cast<std::uint32_t>(codePoint), face);
    return face;
}

GlyphInfo SdlTextEngine::Render(int face, char32_t codePoint, int pixelSize, int outline) {
    GlyphInfo info;
    info.face = static_cast<std::uint8_t>(face);
    TTF_Font* plain = Font(face, pixelSize, 0);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(plain, static_cast<Uint32>(codePoint), &minx, &maxx, &miny, &maxy, &advance);
    info.advance = static_cast<float>(advance);
    // A fallback font's line top sits where its own ascent says: line its baseline up with the first's.
    float baseline = static_cast<float>(TTF_FontAscent(Font(0, pixelSize, 0)) - TTF_FontAscent(plain));
    TTF_Font* font = outline > 0 ? Font(face, pixelSize, outline) : plain;
    SDL_Surface* rendered = font ? TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(codePoint), SDL_Color{255, 255, 255, 255}) : nullptr;
    if (!rendered) return info;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!s) return info;
    // Crop the transparent margin around the glyph.
    const int pitch = s->pitch / 4;
    const auto* px = static_cast<const std::uint32_t*>(s->pixels);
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
        info.offsetX = static_cast<float>(std::min(0, minx) - outline + x0);
        info.offsetY = baseline + static_cast<float>(y0 - outline);
    }
    SDL_FreeSurface(s);
    return info;
}

const GlyphInfo* SdlTextEngine::Glyph(char32_t codePoint, int pixelSize, int outline) {
    auto it = glyphs_.find(GlyphKey(codePoint, pixelSize, outline));
    if (it != glyphs_.end()) return &it->second;
    // The first glyph at a size and outline brings the characters of numbers with it, so that a
    // score or a clock counting on later meets only glyphs made already.
    if (warmed_.insert(GlyphKey(0, pixelSize, outline)).second)
        for (char32_t c : kNumberCharacters) Make(c, pixelSize, outline);
    return Make(codePoint, pixelSize, outline);
}

const GlyphInfo* SdlTextEngine::Make(char32_t codePoint, int pixelSize, int outline) {
    std::uint64_t key = GlyphKey(codePoint, pixelSize, outline);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    int face = FaceFor(codePoint, pixelSize);
    if (face < 0) return nullptr;
    return &glyphs_.emplace(key, Render(face, codePoint, pixelSize, outline)).first->second;
}

float SdlTextEngine::Kerning(const GlyphInfo& left, char32_t leftCode, char32_t rightCode, int pixelSize) {
    int face = FaceFor(rightCode, pixelSize);
    if (face != left.face) return 0.0f;
    TTF_Font* font = Font(face, pixelSize, 0);
    return font ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, static_cast<Uint32>(leftCode), static_cast<Uint32>(rightCode)))
                : 0.0f;
}

FontMetrics SdlTextEngine::Metrics(int pixelSize) {
    FontMetrics m;
    if (TTF_Font* font = Font(0, pixelSize, 0)) {
        m.ascent = static_cast<float>(TTF_FontAscent(font));
        m.lineHeight = static_cast<float>(TTF_FontLineSkip(font));
    }
    return m;
}

void SdlTextEngine::Reset() {
    glyphs_.clear();
    warmed_.clear();
}

}  // namespace engine
