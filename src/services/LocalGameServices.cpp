/*
 * Holds achievement progress and leaderboard scores as one JSON document in memory, loaded once by
 * the constructor and handed to a background writer after a change. Activate has to come before
 * Authenticate for a sign-in to succeed, and both report methods refuse until it has. Load checks
 * the shape of what it reads, and the report methods create entries in that same shape, so the
 * rest of the code reads the required fields without checking them again. Callers use configured
 * identifiers while the document is keyed by fixed names, so reports and queries translate between
 * the two.
 */
#include "services/LocalGameServices.h"

#include <algorithm>
#include <limits>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Settings.h"
#include "engine/core/UtcTime.h"
#include "services/GameServiceIds.h"

namespace contrail {

namespace fs = std::filesystem;
using nlohmann::json;
using engine::AtomicFile;
using engine::Log;

namespace {
// The scores are filed under this name, while callers pass the value of leaderboard_ranking(), so
// the file does not depend on that value.
constexpr const char* kBoardName = "leaderboard_ranking";

// Both sections are present from the start, because Achievements and Scores reach them with at(),
// which throws on a missing key.
json EmptyRecords() { return {{"achievements", json::object()}, {"leaderboards", json::object()}}; }

// Guards the later get<int>() calls, which would convert an out-of-range number without complaint.
// 3000000000 is a valid JSON integer but lies above the int maximum and is refused; 3.0 is refused
// as well, being stored as a floating-point number.
bool IsInt(const json& v) {
    return (v.is_number_integer() || v.is_number_unsigned()) && v >= std::numeric_limits<int>::min() &&
           v <= std::numeric_limits<int>::max();
}

// What is wrong with records read from the file, or empty when they are fine.
std::string Problem(const json& r) {
    if (!r.is_object()) return "not a JSON object";
    // A missing section counts as an empty one, so a file holding just one of the two is accepted.
    // value() returns a copy, which the const reference keeps alive to the end of the function.
    const json& achievements = r.value("achievements", json::object());
    const json& boards = r.value("leaderboards", json::object());
    if (!achievements.is_object() || !boards.is_object()) return "records of the wrong type";
    for (const auto& [name, a] : achievements.items()) {
        // A missing "progress" or "unlocked" turns into null here and fails its type test, so both
        // are required. A missing "unlockedAt" falls back to an empty string and passes, which is
        // why Achievements reads that field with a default too.
        if (!a.is_object() || !IsInt(a.value("progress", json())) || !a.value("unlocked", json()).is_boolean() ||
            !a.value("unlockedAt", json("")).is_string())
            return "achievement \"" + engine::PrintableText(name) + "\" is malformed";
    }
    for (const auto& [name, scores] : boards.items()) {
        if (!scores.is_array()) return "leaderboard \"" + engine::PrintableText(name) + "\" is malformed";
        // Both fields are required of each score, since Scores and the sort in ReportScore read
        // them without a default.
        for (const json& s : scores)
            if (!s.is_object() || !IsInt(s.value("score", json())) || !s.value("time", json()).is_string())
                return "leaderboard \"" + engine::PrintableText(name) + "\" is malformed";
    }
    return {};
}
}  // namespace

// The records are made empty before Load runs, so its early return and its damaged-file path both
// leave a usable document behind.
LocalGameServices::LocalGameServices(fs::path file) : file_(std::move(file)), records_(EmptyRecords()) { Load(); }

void LocalGameServices::Load() {
    AtomicFile::RemoveStaleTemporaries(file_);
    std::string text, error;
    AtomicFile::READ_RESULT read = AtomicFile::Read(file_, text, error);
    // No file is the normal state of a first run: nothing is logged or moved aside.
    if (read == AtomicFile::READ_RESULT::MISSING) return;
    // A failed read, a parse error and a wrong shape all end up in this one string; while it is
    // empty the next check still runs, and any text in it leads to the damaged-file path below.
    std::string problem = read == AtomicFile::READ_RESULT::OK ? "" : error;
    json loaded;
    if (problem.empty()) {
        engine::JsonProblem parse;
        problem = engine::ParseJson(text, loaded, parse) ? Problem(loaded) : parse.Text();
    }
    if (problem.empty()) {
        // Rebuilt from the two known sections instead of taking the loaded document whole: a
        // section missing from the file becomes an empty object, and other top-level keys are gone
        // from the next save.
        records_ = EmptyRecords();
        records_["achievements"] = loaded.value("achievements", json::object());
        records_["leaderboards"] = loaded.value("leaderboards", json::object());
        return;
    }
    // Done before any report can save, as a save replaces the file at this path and the damaged
    // content would be lost. An empty result means the move failed; the records start empty either
    // way.
    fs::path aside = AtomicFile::KeepAside(file_, "broken", error);
    Log::Error(file_.filename().string() + " is damaged (" + problem + "); " +
               (aside.empty() ? "could not move it aside" : "kept it as " + aside.filename().string()) +
               "; the game-services records start empty");
}

// True means that the text was handed over, not that it reached the disk. A failed write shows up
// later, in the log and in the result of Flush.
bool LocalGameServices::Save() {
    // The serializer appends, so without this the previous document would stay in front of the new
    // one.
    text_.clear();
    serializer_.dump(records_, false, false, 0);
    writer_.Submit(text_);
    return true;
}

// Touches just its argument and file_, which does not change after construction, so it can run
// beside reports that are altering records_.
bool LocalGameServices::WriteFile(const std::string& text) const {
    std::string error;
    if (AtomicFile::Write(file_, text, error)) return true;
    Log::Error("Cannot write the game-services records: " + error);
    return false;
}

void LocalGameServices::Activate(bool savedGames, bool debugLog) {
    (void)debugLog;  // the local client has no log of its own
    // Setting the client up does not sign the player in; Authenticate has to follow.
    savedGames_ = savedGames;
    active_ = true;
    playerName_ = engine::Settings::Text("gameServices.playerName", "Pilot");
}

void LocalGameServices::Authenticate(const std::function<void(bool)>& done) {
    std::string mode = engine::Settings::Text("gameServices.signIn", "ok");
    // Each setting other than "ok" ends as a refusal. "signedOut" is the quiet one, a player's
    // choice and no error, while an unknown word is logged as an error.
    bool ok = active_ && mode == "ok";
    if (!active_) Log::Debug("Game services: sign-in before the client was set up");
    else if (mode == "fail") Log::Debug("Game services: sign-in failed");
    else if (mode != "ok" && mode != "signedOut") Log::Error("Game services: unknown sign-in setting \"" + engine::PrintableText(mode) + "\"");
    // Assigned on failure too, so a failed attempt also ends an earlier sign-in. It is set before
    // the callback so that `done` can already send reports.
    signedIn_ = ok;
    if (done) done(ok);
}

// The table is filled on the first call and not changed afterwards, so a returned reference stays
// valid. An unknown identifier gets the static empty string, which outlives the call as well.
const std::string& LocalGameServices::NameOf(const std::string& id) {
    if (ids_.empty())
        for (const std::string& name : GameServiceIds::AchievementNames()) ids_.emplace_back(GameServiceIds::Id(name), name);
    static const std::string none;
    for (const auto& [known, name] : ids_)
        if (known == id) return name;
    return none;
}

void LocalGameServices::ReportProgress(const std::string& id, int progress, const std::function<void(bool)>& done) {
    const std::string& name = NameOf(id);
    // Reports made while signed out are dropped without a log line; an unknown identifier is
    // logged.
    if (!signedIn_ || name.empty()) {
        if (signedIn_) Log::Debug("Game services: no achievement " + id);
        if (done) done(false);
        return;
    }
    json& achievements = records_["achievements"];
    auto known = achievements.find(name);  // find takes the name without copying it, as [] would
    json& a = known != achievements.end() ? *known : achievements[name];
    // An entry just created by [] is null and gets all three fields here, as the lines below and
    // Achievements expect them.
    if (!a.is_object()) a = {{"progress", 0}, {"unlocked", false}, {"unlockedAt", ""}};
    // Progress never goes down. With 40 stored, a report of 30 changes nothing, skips the save and
    // still answers true; a report of 70 is stored and saved.
    bool changed = progress > a["progress"].get<int>();
    if (changed) a["progress"] = progress;
    // Tested apart from the rise in progress, so a record that already stands at 100 but is still
    // locked gets unlocked as well. The unlock time is written once and later reports keep it.
    if (progress >= 100 && !a["unlocked"].get<bool>()) {
        a["unlocked"] = true;
        a["unlockedAt"] = engine::UtcIsoTime();
        changed = true;
    }
    bool ok = !changed || Save();
    if (done) done(ok);
}

void LocalGameServices::ReportScore(int score, const std::string& board, const std::function<void(bool)>& done) {
    bool ok = signedIn_ && board == GameServiceIds::leaderboard_ranking() &&
              engine::Settings::Text("gameServices.leaderboardWrite", "ok") == "ok";
    if (ok) {
        json& scores = records_["leaderboards"][kBoardName];
        // The first score finds null here, made by the [] above.
        if (!scores.is_array()) scores = json::array();
        scores.push_back({{"score", score}, {"time", engine::UtcIsoTime()}});
        // The sort is stable and the new score was added last, so on a tie the older one ranks
        // higher. With ten scores kept and 500 the lowest, another 500 lands in eleventh place and
        // is cut below, yet the report still succeeds.
        std::stable_sort(scores.begin(), scores.end(),
                         [](const json& a, const json& b) { return a["score"].get<int>() > b["score"].get<int>(); });
        if (scores.size() > kScoresKept) scores.erase(scores.begin() + static_cast<std::ptrdiff_t>(kScoresKept), scores.end());
        ok = Save();
    }
    if (done) done(ok);
}

std::vector<LocalGameServices::AchievementRecord> LocalGameServices::Achievements() const {
    std::vector<AchievementRecord> list;
    const json& stored = records_.at("achievements");
    // The name list sets the order and the length of the result: an achievement without a record
    // appears with zero progress, and a stored name that is not in the list is left out but stays
    // in the file.
    for (const std::string& name : GameServiceIds::AchievementNames()) {
        AchievementRecord r;
        r.name = name;
        r.id = GameServiceIds::Id(name);
        if (auto it = stored.find(name); it != stored.end()) {
            r.progress = (*it)["progress"].get<int>();
            r.unlocked = (*it)["unlocked"].get<bool>();
            r.unlockedAt = it->value("unlockedAt", "");
        }
        list.push_back(std::move(r));
    }
    return list;
}

std::vector<LocalGameServices::ScoreEntry> LocalGameServices::Scores(const std::string& board) const {
    std::vector<ScoreEntry> list;
    if (board != GameServiceIds::leaderboard_ranking()) return list;
    const json& boards = records_.at("leaderboards");
    // No sorting here: the order is the stored one, which ReportScore arranges before each save.
    if (auto it = boards.find(kBoardName); it != boards.end())
        for (const json& s : *it) list.push_back({s["score"].get<int>(), s["time"].get<std::string>()});
    return list;
}

}  // namespace contrail
