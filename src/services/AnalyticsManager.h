#pragma once
// Analytics events by name. No analytics client exists on the desktop, so each event is appended as one
// JSON object per line, with its UTC time, to Analytics.jsonl in the data folder. Sending never fails
// toward the game. Lives for the whole run.

#include <filesystem>
#include <string>

#include "app/Singleton.h"

namespace contrail {

class AnalyticsManager : public Singleton<AnalyticsManager> {
public:
    static constexpr const char* kFileName = "Analytics.jsonl";
    // Past this size the log moves to Analytics.jsonl.1 (replacing an older one) and starts again.
    static constexpr long long kMaxBytes = 4 * 1024 * 1024;

    // Logs the event {"time":...,"event":name}.
    void SendMessage(const std::string& eventName);
    // Logs the event with one text parameter under the "method" parameter.
    void SendMessage(const std::string& eventName, const std::string& id);

    std::filesystem::path LogPath() const;

private:
    void Append(const std::string& line);
    bool reportedFailure_ = false;  // a failure to write is logged once per run
};

}  // namespace contrail
