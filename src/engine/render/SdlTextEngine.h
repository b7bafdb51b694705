#pragma once
// Glyphs through SDL2_ttf from fonts found with fontconfig: a bold face with Hangul coverage
// (NanumGothic Bold where installed) first, DejaVu Sans Bold after it. SDL2_ttf has no fallback of its
// own, so every code point goes to the first font of the chain that has it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/TextEngine.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlTextEngine : public TextEngine {
public:
    // Null (with the reason) when no usable font exists or SDL2_ttf cannot start.
    static std::unique_ptr<SdlTextEngine> Create(TextureAtlas& atlas, std::string& error);
    SdlTextEngine(const SdlTextEngine&) = delete;
    SdlTextEngine& operator=(const SdlTextEngine&) = delete;
    ~SdlTextEngine() override;

    // Numbers are written with these; they are made together, at the first glyph of a size.
    static constexpr std::u32string_view kNumberCharacters = U"0123456789.,:+-x%";

    const GlyphInfo* Glyph(char32_t codePoint, int pixelSize, int outline) override;
    float Kerning(const GlyphInfo& left, char32_t leftCode, char32_t rightCode, int pixelSize) override;
    FontMetrics Metrics(int pixelSize) override;
    void Reset() override;

    // The font files of the chain, first choice first.
    const std::vector<std::string>& fontFiles() const { return files_; }

private:
    SdlTextEngine(TextureAtlas& atlas, std::vector<std::string> files);
    TTF_Font* Font(int face, int pixelSize, int outline);
    int FaceFor(char32_t codePoint, int pixelSize);
    GlyphInfo Render(int face, char32_t codePoint, int pixelSize, int outline);
    // The glyph, rendered and kept when it is new.
    const GlyphInfo* Make(char32_t codePoint, int pixelSize, int outline);

    TextureAtlas& atlas_;
    std::vector<std::string> files_;
    std::unordered_map<std::uint64_t, TTF_Font*> fonts_;    // by face, size and outline
    std::unordered_map<std::uint64_t, GlyphInfo> glyphs_;   // by code point, size and outline
    std::unordered_map<std::uint32_t, int> faces_;          // code point -> face, -1 when none has it
    std::unordered_set<std::uint64_t> warmed_;              // sizes and outlines whose numbers are made
};

}  // namespace engine
