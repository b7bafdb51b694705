/*
 * Builds the font chain by asking fontconfig for a bold Hangul face and a bold Latin one, each
 * tested for a sample character. The search runs once, on the first call of FontFiles, and later
 * calls return the same list.
 */
#include "engine/render/FontFiles.h"

#include <fontconfig/fontconfig.h>

#include <mutex>

namespace engine {

namespace {
constexpr char32_t kHangulSample = U'\uD3EC';  // "포"

// The file of the best match for a fontconfig pattern that has `mustHave`, or empty.
std::string Match(FcConfig* config, const char* pattern, char32_t mustHave) {
    // The pattern, the sorted set and the config are owned here and freed by hand; path and chars
    // only point into the set.
    FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!p) return {};
    FcConfigSubstitute(config, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult result = FcResultNoMatch;
    FcFontSet* set = FcFontSort(config, p, FcFalse, nullptr, &result);
    std::string file;
    // Fonts come best match first, so the first one holding the character wins.
    for (int i = 0; set && i < set->nfont && file.empty(); ++i) {
        FcChar8* path = nullptr;
        FcCharSet* chars = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &path) != FcResultMatch) continue;
        if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &chars) != FcResultMatch) continue;
        if (FcCharSetHasChar(chars, mustHave)) file = reinterpret_cast<const char*>(path);
    }
    if (set) FcFontSetDestroy(set);
    FcPatternDestroy(p);
    return file;
}

}  // namespace

const std::vector<std::string>& FontFiles() {
    static std::vector<std::string> chain;
    static std::once_flag once;
    std::call_once(once, [] {
        FcConfig* config = FcInitLoadConfigAndFonts();
        if (!config) return;
        std::string hangul = Match(config, "NanumGothic:bold", kHangulSample);
        // Without NanumGothic, a bold font listed for Korean will do.
        if (hangul.empty()) hangul = Match(config, ":lang=ko:bold", kHangulSample);
        std::string latin = Match(config, "DejaVu Sans:bold", U'A');
        if (!hangul.empty()) chain.push_back(hangul);
        // One file serving both scripts is listed once.
        if (!latin.empty() && latin != hangul) chain.push_back(latin);
        FcConfigDestroy(config);
    });
    return chain;
}

std::string NoFontFilesMessage() { return "no font found through fontconfig"; }

}  // namespace engine
