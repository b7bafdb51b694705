/*
 * Merges the assets registered by code with the uses the caller passes into one map keyed by kind
 * and name, then sends each entry to the check for its kind. Problems go to the report callback as
 * lines of text, and the checks carry on after a failure. Text keys are gathered during the pass
 * and compared with the fallback language's table at the end. Code assets sit in one list shared
 * by the whole process, so they must be registered before Check runs. The language tables have a
 * separate check that does not use that list.
 */
#include "data/AssetCheck.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "engine/audio/ClipInfo.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/MusicTrack.h"
#include "engine/core/RegularFile.h"
#include "engine/core/TextFormat.h"
#include "engine/render/SdlImage.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/AssetError.h"
#include "engine/scene/Resources.h"
#include "engine/widgets/Localization.h"

namespace contrail {

namespace fs = std::filesystem;
using engine::ASSET_KIND;
using engine::AssetUse;
using engine::Resources;

namespace {
constexpr const char* kLanguageFolder = "Localization";

// The list is built on the first call, so a registration made during static initialisation finds
// it ready, whatever order the source files are initialised in.
std::vector<AssetUse>& CodeAssets() {
    static std::vector<AssetUse> assets;
    return assets;
}

// The users of one asset, for a message: the first place, and how many more.
std::string Users(const std::vector<std::string>& where) {
    // The list must not be empty. Check ensures this, since it creates a map entry only while
    // adding a place to it. Three places a, b and c give "used by a and 2 more".
    std::string text = "used by " + where.front();
    if (where.size() > 1) text += " and " + std::to_string(where.size() - 1) + " more";
    return text;
}

// A template the code asks for. One under Prefab/ that exists was read with every other template
// there (and any problem of it reported then), so only its absence is news.
void CheckTemplate(const std::string& path, const std::vector<std::string>& where, const AssetCheck::Report& report) {
    if (path.starts_with("Prefab/") && !Resources::Locate(path, {".json"}).empty()) return;
    try {
        // Called only for the exception it throws on a missing or broken template; the result is
        // dropped.
        Resources::LoadTemplate(path);
    } catch (const engine::AssetError& e) {
        report(std::string(e.what()) + " (" + Users(where) + ")");
    }
}

// A sprite a run cannot show: no file, a file that does not decode, or a picture with no visible pixel.
void CheckSprite(const std::string& name, const std::vector<std::string>& where, const AssetCheck::Report& report) {
    fs::path file = engine::SpriteLibrary::FileOf(name);
    if (file.empty()) {
        const std::string shown = engine::PrintableText(name);  // a catalog's name is outside text
        report(where.front() + ": no sprite \"" + shown + "\" (looked for " + engine::PrintablePath(Resources::Root() / "Sprites") + "/" +
               shown +
               ".svg or .png)" + (where.size() > 1 ? " (and " + std::to_string(where.size() - 1) + " more uses)" : ""));
        return;
    }
    engine::Image image;
    std::string error;
    if (!engine::LoadImageFile(file, 1.0f, image, error)) {
        report(engine::PrintablePath(file) + ": the sprite cannot be decoded (" + error + "), " + Users(where));
        return;
    }
    // The top byte of a pixel is its alpha: 0x00FFFFFF counts as invisible, 0x01000000 as visible.
    // A picture with no pixels at all also ends up reported as drawing nothing.
    bool visible = std::any_of(image.pixels.begin(), image.pixels.end(), [](std::uint32_t p) { return (p >> 24) != 0; });
    if (!visible) report(engine::PrintablePath(file) + ": the sprite draws nothing, " + Users(where));
}

// Music the game streams: opened and decoded through to its end, mix by mix, as it will play.
bool DecodesThrough(const fs::path& file, std::string& error) {
    std::string bytes;
    if (!engine::ReadRegularFile(file, engine::kMaxClipFileBytes, bytes, error)) return false;
    std::unique_ptr<engine::MusicTrack> track = engine::MusicTrack::Open(std::move(bytes), error);
    // Opening the track is not enough, as damage further into the file shows only when it is
    // decoded to the end.
    return track && track->DecodeAll(error);
}

// The order of the cases matters: streamed music is decoded without the mixer, so it is still
// checked when no mixer could be opened. Only sounds that are not streamed need one, and for those
// a result of 0 from LoadSamples means failure.
void CheckSound(engine::MixerAudioBackend* mixer, const std::string& mixerError, const std::string& path,
                const std::vector<std::string>& where, const AssetCheck::Report& report) {
    fs::path file = Resources::Locate(path, {".wav", ".ogg"});
    if (file.empty()) {
        report(where.front() + ": no sound \"" + engine::PrintableText(path) + "\" (looked for " +
               engine::PrintablePath(Resources::Root() / path) + ".wav or .ogg)");
        return;
    }
    engine::ClipInfo info;
    std::string error;
    if (!engine::ReadClipInfo(file, info, error)) {
        report(engine::PrintablePath(file) + ": " + error + ", " + Users(where));
    } else if (info.streamed()) {
        if (!DecodesThrough(file, error))
            report(engine::PrintablePath(file) + ": the sound cannot be decoded (" + error + "), " + Users(where));
    } else if (!mixer) {
        report(engine::PrintablePath(file) + ": the sound cannot be decoded without a mixer (" + mixerError + ")");
    } else if (mixer->LoadSamples(file, error) == 0) {
        report(engine::PrintablePath(file) + ": the sound cannot be decoded (" + error + "), " + Users(where));
    }
}

void CheckTexts(const std::map<std::string, std::vector<std::string>>& keys, const AssetCheck::Report& report) {
    if (keys.empty()) return;
    std::optional<std::vector<std::string>> table;
    try {
        // Only the fallback table is searched, so a key missing from another language is not
        // reported here.
        table = engine::Localization::TableKeys(engine::Localization::kFallback);
    } catch (const engine::AssetError&) {
        return;  // a broken table is reported by CheckLanguageTables
    }
    std::string file = engine::PrintablePath(Resources::Root() / kLanguageFolder / engine::Localization::kFallback) + ".json";
    if (!table) return;
    std::set<std::string> known(table->begin(), table->end());
    for (const auto& [key, where] : keys)
        if (!known.count(key)) report(file + ": no text for the key \"" + engine::PrintableText(key) + "\", " + Users(where));
}
}  // namespace

void AssetCheck::RegisterCodeAsset(ASSET_KIND kind, std::string name, std::string where) {
    CodeAssets().push_back({kind, std::move(name), std::move(where)});
}

void AssetCheck::ClearCodeAssets() { CodeAssets().clear(); }

void AssetCheck::Check(const std::vector<AssetUse>& uses, const Report& report) {
    // Each asset once, with every place that names it, in name order.
    std::map<std::pair<ASSET_KIND, std::string>, std::vector<std::string>> assets;
    // Registered assets come first, so when code and data name the same asset, the message quotes
    // the code's place. The as_const gives both pointers the same type, which the braced list
    // needs to compile.
    for (const std::vector<AssetUse>* list : {&std::as_const(CodeAssets()), &uses})
        for (const AssetUse& use : *list) assets[{use.kind, use.name}].push_back(use.where);

    std::string mixerError;
    std::unique_ptr<engine::MixerAudioBackend> mixer;
    std::map<std::string, std::vector<std::string>> texts;
    for (const auto& [asset, where] : assets) {
        const auto& [kind, name] = asset;
        switch (kind) {
            case ASSET_KIND::TEMPLATE: CheckTemplate(name, where, report); break;
            case ASSET_KIND::SPRITE: CheckSprite(name, where, report); break;
            case ASSET_KIND::SOUND:
                // The mixer is opened at the first sound and shared by the later ones; a run
                // without sounds opens none. Once an error text is set, opening is not tried
                // again.
                if (!mixer && mixerError.empty()) mixer = engine::MixerAudioBackend::OpenSilent(mixerError);
                CheckSound(mixer.get(), mixerError, name, where, report);
                break;
            // Names are unique within a kind here, so emplace never meets an existing key and
            // drops no places.
            case ASSET_KIND::TEXT: texts.emplace(name, where); break;
        }
    }
    CheckTexts(texts, report);
}

void AssetCheck::CheckLanguageTables(const Report& report) {
    fs::path folder = Resources::Root() / kLanguageFolder;
    std::vector<std::string> languages;
    std::error_code ec;
    // The error code keeps a missing or unreadable folder from throwing: the loop ends, and the
    // fallback table is then reported as missing if it was not found.
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".json") languages.push_back(it->path().stem().string());
    // Directory order is unspecified, so sorting keeps the order of the report lines the same
    // between runs.
    std::sort(languages.begin(), languages.end());
    if (std::find(languages.begin(), languages.end(), engine::Localization::kFallback) == languages.end())
        report(engine::PrintablePath(folder / engine::Localization::kFallback) + ".json: missing; every text falls back to this table");
    for (const std::string& language : languages) {
        try {
            // The keys are not needed; reading the table is the test, and a broken one throws.
            // Catching inside the loop lets the remaining languages still be read.
            engine::Localization::TableKeys(language);
        } catch (const engine::AssetError& e) {
            report(e.what());
        }
    }
}

}  // namespace contrail
