#pragma once
// The game-services client on the desktop: a local player profile, the leaderboard and the achievement
// progress, kept in GameServices.json in the data folder (rewritten atomically after every change, on
// a background writer: a report never waits on the disk; a failed write is logged there).
// Settings steer it for tests: "gameServices.signIn" ("ok", "fail": sign-in reports a failure,
// "signedOut": the player declines and stays signed out) and "gameServices.leaderboardWrite" ("ok",
// "fail"). Results are delivered at once, on the caller's thread.

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/BackgroundWriter.h"

namespace contrail {

class LocalGameServices {
public:
    static constexpr const char* kFileName = "GameServices.json";
    static constexpr std::size_t kScoresKept = 10;  // best scores kept per leaderboard

    struct AchievementRecord {
        std::string name;      // record name ("achievement_flare_10")
        std::string id;        // its configured identifier
        int progress = 0;      // highest progress reported, in percent (may pass 100)
        bool unlocked = false;  // progress reached 100
        std::string unlockedAt;  // UTC time of the unlock, or empty
    };
    struct ScoreEntry {
        int score = 0;
        std::string time;  // UTC time it was reported
    };

    // Reads the records from `file`; a damaged file is moved aside and the records start empty.
    explicit LocalGameServices(std::filesystem::path file);

    // Makes the client the active platform; before that sign-in fails.
    void Activate(bool savedGames, bool debugLog);
    bool isActive() const { return active_; }
    bool savedGamesEnabled() const { return savedGames_; }

    bool IsAuthenticated() const { return signedIn_; }
    // Signs the local player in as the settings say; `done` gets the outcome.
    void Authenticate(const std::function<void(bool)>& done);
    void SignOut() { signedIn_ = false; }
    const std::string& playerName() const { return playerName_; }

    // Progress of an achievement by identifier; `done` gets false for an unknown achievement or when
    // signed out.
    void ReportProgress(const std::string& id, int progress, const std::function<void(bool)>& done = {});
    // A score for a leaderboard by identifier; `done` gets the outcome.
    void ReportScore(int score, const std::string& board, const std::function<void(bool)>& done = {});

    // The twelve achievements in their order, with their progress.
    std::vector<AchievementRecord> Achievements() const;
    // The kept scores of a leaderboard, best first.
    std::vector<ScoreEntry> Scores(const std::string& board) const;
    const std::filesystem::path& file() const { return file_; }
    // Waits until the records are on disk; false when a write since the last Flush failed.
    bool Flush() { return writer_.Flush(); }

private:
    void Load();
    // Hands the records to the writer.
    bool Save();
    // Rewrites the file with `text` (on the writer's thread).
    bool WriteFile(const std::string& text) const;
    // The achievement name of a configured identifier, or empty (identifiers looked up on first use).
    const std::string& NameOf(const std::string& id);

    std::filesystem::path file_;
    nlohmann::json records_;  // {"achievements": {name: {...}}, "leaderboards": {id: [{score, time}]}}
    std::string playerName_;
    bool active_ = false;
    bool savedGames_ = false;
    bool signedIn_ = false;
    std::vector<std::pair<std::string, std::string>> ids_;  // (identifier, achievement name), in order
    std::string text_;  // the records' text, kept so that it keeps its capacity
    // Writes the records' compact text into text_, which it appends to; kept, as dump() would build a
    // new string (and grow it) at every save.
    nlohmann::detail::serializer<nlohmann::json> serializer_{nlohmann::detail::output_adapter<char, std::string>(text_), ' '};
    // Last: stopped (after writing what is pending) before the members above go.
    engine::BackgroundWriter<std::string> writer_{[this](const std::string& text) { return WriteFile(text); }};
};

}  // namespace contrail
