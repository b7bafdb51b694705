#pragma once
// Writes the replays the pause form saves, on a thread of its own and one after another, so the
// frame never waits on the disk: the frame hands over a copy of the recording and gets a number back,
// and reads that save's outcome on a later frame. Each file gets a name of its own in the folder,
// "Replay-<UTC time>.ctreplay", with "-2", "-3" ... added when that name is taken.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "replay/ReplayFile.h"

namespace contrail {

class ReplaySaver {
public:
    enum class STATE { SAVING, SAVED, FAILED };

    explicit ReplaySaver(std::filesystem::path folder);
    ~ReplaySaver();  // finishes the saves handed over before the thread stops
    ReplaySaver(const ReplaySaver&) = delete;
    ReplaySaver& operator=(const ReplaySaver&) = delete;

    // Hands a recording over to be written; the save's number (from 1).
    int Save(ReplayData data);
    // How save `id` stands; once it is SAVED or FAILED, `text` is the file's name or why it failed.
    STATE Outcome(int id, std::string& text) const;

    // The first name of the form above not taken in `folder`.
    static std::filesystem::path FreeName(const std::filesystem::path& folder, const std::string& stamp);

private:
    struct Done {
        bool saved = false;
        std::string text;  // the file's name, or why not
    };
    void Run();
    Done Write(const ReplayData& data) const;

    const std::filesystem::path folder_;
    mutable std::mutex lock_;
    std::condition_variable wake_;
    std::deque<ReplayData> pending_;  // handed over and not yet written, oldest first
    std::vector<Done> done_;          // by save number - 1, in the order written
    int handed_ = 0;                  // saves handed over
    bool stopping_ = false;
    std::thread thread_;  // last: starts once the rest is made
};

}  // namespace contrail
