/*
 * Builds the game's settings from up to three layers and puts them in force only when the result
 * holds. A table names the required keys with the kind of value each takes; Check holds a whole
 * settings object against it, and Fault words what is wrong with one value. Load starts from the
 * shipped file and lays the user's file and then an override file over it, each tried on a copy
 * first, before Settings::Replace makes the sum current. CheckFiles goes through the same layers
 * but only collects their problems.
 */
#include "data/GameSettings.h"

#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/storage/DataPath.h"
#include "services/DesktopSettings.h"
#include "services/GameServiceIds.h"

namespace contrail {

namespace fs = std::filesystem;
using engine::Settings;
using engine::SettingsProblem;
using nlohmann::json;

namespace {
// SECONDS: a number of seconds the stand-ins count down and show in whole seconds, so it must fit
// the countdown's integer; an hour is far beyond any ad. SHARE: a number from 0 to 1 (a volume).
// WINDOW_SIDE: a window's side in pixels the desktop remembers, or 0 for none.
enum class KIND { TEXT, FILLED_TEXT, INTEGER, NUMBER, SECONDS, FLAG, SHARE, WINDOW_SIDE };
constexpr int kMaxSeconds = 3600;

// Choices are looked at for the two text kinds only; on another kind they would have no effect.
struct Required {
    std::string key;
    KIND kind;
    std::vector<std::string> choices;  // the values a switch may take; empty: any
};

// Built once, on the first call, by a lambda because part of the rows comes from a loop. Check
// looks only at keys listed here, so a setting without a row passes whatever it holds.
const std::vector<Required>& Table() {
    static const std::vector<Required> table = [] {
        std::vector<Required> t = {
            {"version", KIND::FILLED_TEXT, {}},
            {"terms.serviceKo", KIND::TEXT, {}},
            {"terms.privacyKo", KIND::TEXT, {}},
            {"terms.english", KIND::TEXT, {}},
            {"ads.appId", KIND::TEXT, {}},
            {"ads.bannerUnitId", KIND::TEXT, {}},
            {"ads.interstitialUnitId", KIND::TEXT, {}},
            {"ads.rewardedUnitId", KIND::TEXT, {}},
            {"ads.loadSeconds", KIND::SECONDS, {}},
            {"ads.load", KIND::TEXT, {"ok", "fail"}},
            {"ads.show", KIND::TEXT, {"ok", "fail"}},
            {"ads.interstitialCloseSeconds", KIND::SECONDS, {}},
            {"ads.rewardSeconds", KIND::SECONDS, {}},
            {"payments.result", KIND::TEXT, {"ok", "cancel", "fail"}},
            {"gameServices.playerName", KIND::FILLED_TEXT, {}},
            {"gameServices.signIn", KIND::TEXT, {"ok", "fail", "signedOut"}},
            {"gameServices.leaderboardWrite", KIND::TEXT, {"ok", "fail"}},
            {GameServiceIds::SettingKey("leaderboard_ranking"), KIND::FILLED_TEXT, {}},
            {"rewards.backendServer", KIND::TEXT, {}},
            {"rewards.frontendServer", KIND::TEXT, {}},
            {"rewards.logServer", KIND::TEXT, {}},
            {"rewards.cSN", KIND::INTEGER, {}},
            {"rewards.gSN", KIND::INTEGER, {}},
            {"rewards.aesKey", KIND::TEXT, {}},
            {"rewards.aesIv", KIND::TEXT, {}},
            {"rewards.caFile", KIND::TEXT, {}},
            {"rewards.companionApp", KIND::TEXT, {}},
            {"rewards.companionAppUrl", KIND::TEXT, {}},
            {"rewards.country", KIND::TEXT, {}},
            {"rewards.timeoutSeconds", KIND::NUMBER, {}},
            {"desktop.fullscreen", KIND::FLAG, {}},
            {"desktop.windowWidth", KIND::WINDOW_SIDE, {}},
            {"desktop.windowHeight", KIND::WINDOW_SIDE, {}},
            {"desktop.soundVolume", KIND::SHARE, {}},
            {"desktop.musicVolume", KIND::SHARE, {}},
            {"desktop.shake", KIND::TEXT, {std::begin(DesktopSettings::kShakeNames), std::end(DesktopSettings::kShakeNames)}},
            {"desktop.controlsHintShown", KIND::FLAG, {}},
        };
        // Each achievement name adds a required setting. A name added to that list without a value
        // in the shipped file makes Check report it as missing, and Load then fails.
        for (const std::string& name : GameServiceIds::AchievementNames())
            t.push_back({GameServiceIds::SettingKey(name), KIND::FILLED_TEXT, {}});
        return t;
    }();
    return table;
}

// What is wrong with one value for its requirement, or empty. Values are never quoted: some are secret.
std::string Fault(const Required& r, const json& v) {
    switch (r.kind) {
        case KIND::TEXT:
        case KIND::FILLED_TEXT: {
            if (!v.is_string()) return "expected a text";
            if (r.kind == KIND::FILLED_TEXT && v.get<std::string>().empty()) return "must not be empty";
            // The comparison is exact and case-sensitive: for ads.load, "OK" is refused with
            // "expected one of ok, fail".
            if (r.choices.empty()) return {};
            std::string list;
            for (const std::string& c : r.choices) {
                if (v.get<std::string>() == c) return {};
                if (!list.empty()) list += ", ";
                list += c;
            }
            return "expected one of " + list;
        }
        case KIND::INTEGER:
            // A number written with a fraction, such as 3.0, is a floating-point value in JSON and
            // is refused here.
            if (!v.is_number_integer() && !v.is_number_unsigned()) return "expected an integer";
            // Unsigned is asked first because a value above the signed 64-bit range would turn
            // negative in the conversion: 18446744073709551615 would be read as -1.
            return v.is_number_unsigned() || v.get<std::int64_t>() >= 0 ? "" : "must not be negative";
        case KIND::FLAG: return v.is_boolean() ? "" : "expected true or false";
        case KIND::WINDOW_SIDE: {
            if (!v.is_number_integer() && !v.is_number_unsigned()) return "expected an integer";
            const double side = v.get<double>();  // near enough for any integer against these bounds
            // Zero is let through separately since it lies below the smallest side; both bounds
            // themselves are allowed.
            if (side == 0.0 || (side >= DesktopSettings::kSmallestWindow && side <= DesktopSettings::kLargestWindow)) return {};
            return "must be 0 (no size remembered) or from " + std::to_string(DesktopSettings::kSmallestWindow) + " to " +
                   std::to_string(DesktopSettings::kLargestWindow);
        }
        case KIND::SHARE:
            // Integers count as numbers, so 0 and 1 pass as well as 0.5, both ends included.
            if (!v.is_number()) return "expected a number";
            return v.get<double>() >= 0.0 && v.get<double>() <= 1.0 ? "" : "must be from 0 to 1";
        case KIND::NUMBER:
        case KIND::SECONDS:
            if (!v.is_number()) return "expected a number";
            if (v.get<double>() < 0.0) return "must not be negative";
            // Only SECONDS has an upper bound: 3600 passes and 3600.5 does not, while a NUMBER may
            // be larger.
            if (r.kind == KIND::SECONDS && v.get<double>() > kMaxSeconds)
                return "must be at most " + std::to_string(kMaxSeconds) + " seconds";
            return {};
    }
    // No listed kind gets here, since every case returns; it covers a value outside the
    // enumeration.
    return {};
}

std::string Join(const std::vector<SettingsProblem>& problems) {
    std::string text;
    for (const SettingsProblem& p : problems) {
        // The break goes in front of all but the first line, so the text has none at its end.
        if (!text.empty()) text += '\n';
        text += p.Text();
    }
    return text;
}

// Lays `file` over `settings` when all of it fits; otherwise adds its problems and changes nothing.
bool Layer(json& settings, const fs::path& file, std::vector<SettingsProblem>& problems) {
    json overlay;
    if (!Settings::ReadObject(file, overlay, problems)) return false;
    // The merge works on a copy, so a refused layer leaves `settings` as it was.
    json candidate = settings;
    // The list may already hold problems of other layers, so the count before and after tells
    // whether this one added any. With 2 before and 3 after, the whole layer is refused, its good
    // values included.
    std::size_t before = problems.size();
    Settings::Merge(candidate, overlay, file.string(), problems);
    // Checks the merged result, not the overlay alone, so a layer may hold just the keys it
    // changes. The settings below passed the same check earlier, so a fault found now comes from
    // this file and is rightly reported under its name.
    for (SettingsProblem& p : GameSettings::Check(candidate, file.string())) problems.push_back(std::move(p));
    if (problems.size() != before) return false;
    settings = std::move(candidate);
    return true;
}

bool ReadShipped(const fs::path& assetsDir, json& settings, std::vector<SettingsProblem>& problems) {
    fs::path shipped = assetsDir / GameSettings::kFileName;
    if (!Settings::ReadObject(shipped, settings, problems)) return false;
    // On failure `settings` may already be filled; both callers drop it then.
    std::vector<SettingsProblem> faults = GameSettings::Check(settings, shipped.string());
    problems.insert(problems.end(), faults.begin(), faults.end());
    return faults.empty();
}
}  // namespace

fs::path GameSettings::UserFile() { return engine::DataPath::Get() / kFileName; }

std::string GameSettings::Version() { return Settings::Text("version"); }

// Collects every fault instead of stopping at the first, so one run shows all that has to be
// corrected. `file` only labels the problems; nothing is read from it.
std::vector<SettingsProblem> GameSettings::Check(const json& settings, const std::string& file) {
    std::vector<SettingsProblem> problems;
    for (const Required& r : Table()) {
        const json* v = Settings::Find(settings, r.key);
        std::string fault = v ? Fault(r, *v) : "missing";
        if (!fault.empty()) problems.push_back({file, r.key, fault});
    }
    return problems;
}

bool GameSettings::Load(const fs::path& assetsDir, const std::string& overrideFile, std::string& error) {
    std::vector<SettingsProblem> problems;
    json settings;
    // Without sound shipped settings there is no base to lay anything over, so the load ends here.
    if (!ReadShipped(assetsDir, settings, problems)) {
        error = Join(problems);
        return false;
    }
    problems.clear();
    // A bad user file does not stop the game: its problems are logged and the shipped values
    // stand. When the step fails without naming a problem, nothing is logged at all.
    if (fs::path user = UserFile(); !Settings::UsableUserFile(user, problems) || !Layer(settings, user, problems)) {
        for (const SettingsProblem& p : problems) engine::Log::Error(p.Text());
        if (!problems.empty()) engine::Log::Error("Ignored the settings in " + engine::PrintablePath(user));
    }
    if (!overrideFile.empty()) {
        problems.clear();
        // The override is laid last and so wins over the user's file. Unlike that file it was
        // asked for by name, so a fault in it fails the load.
        if (!Layer(settings, overrideFile, problems)) {
            error = Join(problems);
            return false;
        }
    }
    // The only place where the settings in force change; each return of false above leaves the
    // earlier ones in use.
    Settings::Replace(std::move(settings));
    return true;
}

std::vector<SettingsProblem> GameSettings::CheckFiles(const fs::path& assetsDir, const std::string& overrideFile) {
    std::vector<SettingsProblem> problems;
    json settings;
    // With a faulty base the layers are not tried: its faults would turn up again under the other
    // files' names.
    if (!ReadShipped(assetsDir, settings, problems)) return problems;
    std::error_code ec;
    // symlink_status does not follow a link, so a link whose target is gone still counts as
    // present and is handed to Layer instead of being passed over.
    if (fs::path user = UserFile(); fs::exists(fs::symlink_status(user, ec))) Layer(settings, user, problems);
    // Layer's result is not needed, as the problems are the answer. If the user's file was
    // refused, the override is checked over the shipped settings alone.
    if (!overrideFile.empty()) Layer(settings, overrideFile, problems);
    return problems;
}

}  // namespace contrail
