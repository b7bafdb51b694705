#pragma once
// Texts by key in the player's language. Each language has a flat table of key → UTF-8 text at
// assets/Localization/<Language>.json, named in English ("English", "Korean"). A key missing from the
// current language is taken from English; a key with no text anywhere reads as the key itself.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class Localization {
public:
    // Shows a language by its English name; one without a table shows English. Loads its table on
    // first use (throws AssetError naming the file and key of a broken table) and raises
    // languageChanged when the language shown changes.
    static void SetLanguage(std::string_view language);
    // The language shown; the system language (Application::systemLanguage) until one is set.
    static const std::string& language();
    // The text of a key in the language shown, else in English, else the key itself.
    static std::string Get(std::string_view key);
    // The same text without a copy: a view into the loaded table, or `key` itself when no table has
    // it. Valid until the tables are forgotten (Reset) or, for a missing key, while `key` is.
    static std::string_view GetView(std::string_view key);
    // True if the language shown or English has a text for the key.
    static bool Has(std::string_view key);
    // Raised after the language shown changes, so labels can fetch their texts again.
    static Event<>& languageChanged();

    // The English name of the system's preferred language ("Korean", "English"; English if unknown).
    static std::string SystemLanguage();
    // The English name of an ISO 639 language code or locale ("ko", "ko_KR", "en-US"); English if unknown.
    static std::string LanguageName(std::string_view locale);

    // The language every missing text falls back to.
    static constexpr const char* kFallback = "English";
    // The keys of a language's table, read afresh from its file (for the data check): nothing when
    // the language has no table; throws AssetError naming the file and key when the table is broken.
    static std::optional<std::vector<std::string>> TableKeys(std::string_view language);

    // Forgets the loaded tables, the language and the subscribers (a new engine, another assets folder).
    static void Reset();
};

}  // namespace engine
