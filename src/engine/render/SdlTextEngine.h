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

    // Numbers are written with these; they are made together, at the first glyph of a size up to
    // kWarmAllSizes pixels and at the first digit of a larger one.
    static constexpr std::u32string_view kNumberCharacters = U"0123456789.,:+-x%";
    static constexpr int kWarmAllSizes = 128;
    // Pairs of glyphs whose kerning is remembered; further pairs are asked of the font each time.
    static constexpr std::size_t kKerningPairs = 4096;

    const GlyphInfo* Glyph(char32_t codePoint, int pixelSize, int outline) override;
    float Kerning(const GlyphInfo& left, char32_t leftCode, char32_t rightCode, int pixelSize) override;
    FontMetrics Metrics(int pixelSize) override;
    void Reset() override;

    // The font files of the chain, first choice first.
    const std::vector<std::string>& fontFiles() const { return files_; }
    // How many fonts are open: one per file of the chain that has been used, whatever the sizes.
    int openFonts() const;

private:
    // One open font per file: every size and outline is drawn from it, switched as needed, so a font's
    // tables are read into memory once rather than once per size.
    struct Face {
        TTF_Font* font = nullptr;
        bool tried = false;  // opening was attempted (a font that failed to open is not retried)
        int size = 0;        // the size and outline the font is set to now
        int outline = 0;
    };
    struct KerningPair {
        char32_t left = 0, right = 0;
        std::int32_t size = 0;  // 0: an empty slot
        float kerning = 0.0f;
    };

    SdlTextEngine(TextureAtlas& atlas, std::vector<std::string> files);
    // The face's font, opened at that size the first time it is asked for; null when it cannot be.
    TTF_Font* Open(int face, int pixelSize);
    // The face's font set to that size and outline; null when it cannot be opened.
    TTF_Font* Font(int face, int pixelSize, int outline);
    // The metrics of a face at a size, without outline, read once.
    FontMetrics FaceMetrics(int face, int pixelSize);
    int FaceFor(char32_t codePoint, int pixelSize);
    GlyphInfo Render(int face, char32_t codePoint, int pixelSize, int outline);
    // The glyph, rendered and kept when it is new.
    const GlyphInfo* Make(char32_t codePoint, int pixelSize, int outline);

    TextureAtlas& atlas_;
    std::vector<std::string> files_;
    std::vector<Face> faces_;                                   // one per file of the chain
    std::unordered_map<std::uint64_t, FontMetrics> metrics_;    // by face and size
    std::unordered_map<std::uint64_t, GlyphInfo> glyphs_;       // by code point, size and outline
    std::unordered_map<std::uint32_t, int> faceOf_;             // code point -> face, -1 when none has it
    std::unordered_set<std::uint64_t> warmed_;                  // sizes and outlines whose numbers are made
    std::vector<KerningPair> kerning_;                          // open addressing, kKerningPairs slots
};

}  // namespace engine
