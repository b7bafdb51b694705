#pragma once
// Analytics events by name. No analytics client exists on the desktop, so each event is appended as one
// JSON object per line, with its UTC time, to Analytics.jsonl in the data folder. Sending never fails
// toward the game and never waits on the disk: the line is formatted into a kept buffer and queued for
// a kept writer thread of the manager's own, which appends what is queued in one write. Lives for the
// whole run; releasing it writes whatever is still queued. A build without threads (the browser's)
// appends each line as it is sent.

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "app/Singleton.h"

namespace contrail {

class AnalyticsManager : public Singleton<AnalyticsManager> {
public:
    static constexpr const char* kFileName = "Analytics.jsonl";
    // Past this size the log moves to Analytics.jsonl.1 (replacing an older one) and starts again.
    static constexpr long long kMaxBytes = 4 * 1024 * 1024;

    AnalyticsManager();
    ~AnalyticsManager();
    AnalyticsManager(const AnalyticsManager&) = delete;
    AnalyticsManager& operator=(const AnalyticsManager&) = delete;

    // Logs the event {"time":...,"event":name}.
    void SendMessage(const std::string& eventName);
    // Logs the event with one text parameter under the "method" parameter.
    void SendMessage(const std::string& eventName, const std::string& id);
    // Waits until every event sent so far is in the file (tests and anyone reading the log).
    void Flush();

    std::filesystem::path LogPath() const { return path_; }

private:
    void Queue(const std::string& eventName, const std::string* id);
    void Run();
    void Append(const std::string& lines);

    const std::filesystem::path path_;  // taken from the data folder when the manager is made
    std::string line_;                  // the line being formatted (frame thread only)
    std::mutex lock_;
    std::condition_variable wake_;  // lines were queued, or the manager is stopping
    std::condition_variable idle_;  // a write ended
    std::string queued_;            // lines not yet taken by the writer
    std::string writing_;           // the lines the writer appends now (writer thread only)
    bool busy_ = false;             // the writer holds lines it has not finished appending
    bool stopping_ = false;
    bool reportedFailure_ = false;  // a failure to write is logged once per run (writer thread only)
    std::thread thread_;            // started once everything above is in place; none without threads
};

}  // namespace contrail
