/*
 * Finds the text for a key in the language shown, then in the fallback language, and otherwise
 * gives back the key itself. One shared state holds the chosen language and the tables, which are
 * read from JSON when first needed and kept until Reset. The first query chooses the system's
 * language if SetLanguage has not been called before it. SetLanguage raises languageChanged only
 * when the language shown really changes, which is how labels learn to fetch their text again.
 */
#include "engine/widgets/Localization.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/scene/AssetError.h"
#include "engine/scene/Resources.h"

namespace engine {

namespace {

// Hashes keys by their characters, so a table is searched with a string_view and no copy of the key.
struct KeyHash {
    using is_transparent = void;
    // A string and a string_view of the same characters hash alike, which a search without a copy
    // depends on; the map also needs the transparent std::equal_to<>.
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};
using Table = std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>>;

struct State {
    bool chosen = false;     // a language has been set (or taken from the system)
    std::string language;    // the language shown
    // Points into a table owned by tables below, so it must be cleared whenever they are.
    const Table* current = nullptr;  // its table, or null when it has none
    std::map<std::string, std::unique_ptr<Table>, std::less<>> tables;  // loaded; null: no such file
    Event<> changed;
};
State& S() {
    static State state;
    return state;
}

// Reads and checks one language's table; null when the language has no file.
std::unique_ptr<Table> ReadTable(const std::string& language) {
    const std::string resource = "Localization/" + language;
    std::filesystem::path file = Resources::Locate(resource, {".json"});
    // A missing file is an ordinary answer, while a file with the wrong shape throws and names the
    // file and the key.
    if (file.empty()) return nullptr;
    nlohmann::json root = Resources::LoadJson(resource);
    if (!root.is_object()) throw AssetError(file.string(), "", "a language table is an object of key to text");
    auto table = std::make_unique<Table>();
    for (const auto& [key, text] : root.items()) {
        if (!text.is_string()) throw AssetError(file.string(), key, "the text must be a string");
        table->emplace(key, text.get<std::string>());
    }
    return table;
}

const Table* TableOf(const std::string& language) {
    State& s = S();
    auto it = s.tables.find(language);
    // A null result is stored too, so a language without a file is looked for only once. If
    // ReadTable throws, nothing is stored and the next call tries again.
    if (it == s.tables.end()) it = s.tables.emplace(language, ReadTable(language)).first;
    return it->second.get();
}

void EnsureChosen() {
    // SetLanguage marks a language as chosen even when no table is found, so this does not repeat
    // on every query.
    if (!S().chosen) Localization::SetLanguage(Application::systemLanguage());
}

const std::string* Lookup(const Table* table, std::string_view key) {
    if (!table) return nullptr;
    auto it = table->find(key);
    return it == table->end() ? nullptr : &it->second;
}

// The English name of a locale's language ("ko_KR" → "Korean"), or null when it is not one we know.
const char* NameOf(std::string_view locale) {
    static const std::map<std::string, const char*, std::less<>> names = {
        {"af", "Afrikaans"}, {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},  {"ca", "Catalan"},
        {"cs", "Czech"},     {"da", "Danish"},     {"de", "German"},     {"el", "Greek"},      {"en", "English"},
        {"es", "Spanish"},   {"et", "Estonian"},   {"eu", "Basque"},     {"fi", "Finnish"},    {"fo", "Faroese"},
        {"fr", "French"},    {"he", "Hebrew"},     {"hi", "Hindi"},      {"hu", "Hungarian"},  {"id", "Indonesian"},
        {"in", "Indonesian"}, {"is", "Icelandic"}, {"it", "Italian"},    {"iw", "Hebrew"},     {"ja", "Japanese"},
        {"ko", "Korean"},    {"lt", "Lithuanian"}, {"lv", "Latvian"},    {"ms", "Malay"},      {"nb", "Norwegian"},
        {"nl", "Dutch"},     {"nn", "Norwegian"},  {"no", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"},
        {"ro", "Romanian"},  {"ru", "Russian"},    {"sk", "Slovak"},     {"sl", "Slovenian"},  {"sv", "Swedish"},
        {"th", "Thai"},      {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"}, {"zh", "Chinese"},
    };
    // Keeps what stands before the first separator, or the whole string if there is none: "pt-BR"
    // gives "pt", which is Portuguese.
    std::string code(locale.substr(0, locale.find_first_of("-_.@")));
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto it = names.find(code);
    return it == names.end() ? nullptr : it->second;
}

}  // namespace

void Localization::SetLanguage(std::string_view language) {
    State& s = S();
    std::string shown(language);
    // Loading may throw, so it comes before any change to the state; the old language then stays
    // in place.
    const Table* table = TableOf(shown);
    if (!table && shown != kFallback) {
        Log::Debug("Localization: no table for " + shown + ", showing " + kFallback);
        shown = kFallback;
        table = TableOf(shown);
    }
    if (!table) Log::Error(std::string("Localization: no table for ") + kFallback);
    // Compares the language really shown, after the fallback. Asking for two languages without
    // tables in turn shows the fallback both times and raises nothing the second time. The first
    // choice raises nothing either.
    bool changed = s.chosen && shown != s.language;
    s.chosen = true;
    s.language = shown;
    s.current = table;
    // Raised last, so that handlers calling GetView already get the new language's text.
    if (changed) s.changed.Invoke();
}

const std::string& Localization::language() {
    EnsureChosen();
    return S().language;
}

std::string Localization::Get(std::string_view key) { return std::string(GetView(key)); }

// The view points into a stored table, valid until Reset, or at the caller's own key, valid only
// as long as that key's characters. Callers that keep the text must copy it.
std::string_view Localization::GetView(std::string_view key) {
    EnsureChosen();
    if (const std::string* text = Lookup(S().current, key)) return *text;
    if (const std::string* text = Lookup(TableOf(kFallback), key)) return *text;
    return key;
}

// False in just the cases where GetView would hand back the key.
bool Localization::Has(std::string_view key) {
    EnsureChosen();
    return Lookup(S().current, key) || Lookup(TableOf(kFallback), key);
}

Event<>& Localization::languageChanged() { return S().changed; }

std::string Localization::LanguageName(std::string_view locale) {
    const char* name = NameOf(locale);
    return name ? name : kFallback;
}

std::string Localization::SystemLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    const char* name = nullptr;
    // SDL ends the list with an entry whose language is null. The first locale with a known name
    // wins, in the user's order of preference.
    for (SDL_Locale* l = locales; l && l->language && !name; ++l) name = NameOf(l->language);
    // The name found is a string literal of NameOf's table, so it outlives the list.
    SDL_free(locales);
    return name ? name : kFallback;
}

std::optional<std::vector<std::string>> Localization::TableKeys(std::string_view language) {
    // Reads the file afresh, past the cache, and leaves the language shown alone. The keys come in
    // no particular order; a language without a file gives nullopt, an empty table an empty list.
    std::unique_ptr<Table> table = ReadTable(std::string(language));
    if (!table) return std::nullopt;
    std::vector<std::string> keys;
    keys.reserve(table->size());
    for (const auto& [key, text] : *table) keys.push_back(key);
    return keys;
}

// Drops the handlers as well as the tables, and ends the life of views taken from them. The next
// query chooses the system's language again.
void Localization::Reset() {
    State& s = S();
    s.chosen = false;
    s.language.clear();
    s.current = nullptr;
    s.tables.clear();
    s.changed.Clear();
}

}  // namespace engine
