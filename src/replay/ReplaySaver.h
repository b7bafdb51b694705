#pragma once
// The replays the pause form saves: each is the run's recording so far, copied from the journal it
// is being written into and closed with its own end mark, into a file of its own in the folder,
// "Replay-<UTC time>.ctreplay", with "-2", "-3" ... added when that name is taken. The frame takes a
// save's number and reads its outcome on a later frame; the recording's writer thread does the
// copying, so the frame never waits on the disk.

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace contrail {

class ReplayJournal;

class ReplaySaver {
public:
    enum class STATE { SAVING, SAVED, FAILED };

    explicit ReplaySaver(std::filesystem::path folder);

    // A new save's number (from 1), SAVING until it is written or fails.
    int Reserve();
    // How save `id` stands; once it is SAVED or FAILED, `text` is the file's name or why it failed.
    STATE Outcome(int id, std::string& text) const;

    // Writes save `id`: all of `journal` so far, closed as a run of `frames` frames.
    void Write(int id, const ReplayJournal& journal, std::int64_t frames);
    // Save `id` cannot be written, for `why`.
    void Fail(int id, std::string why);

    // The first name of the form above not taken in `folder`.
    static std::filesystem::path FreeName(const std::filesystem::path& folder, const std::string& stamp);

private:
    struct Done {
        bool finished = false;
        bool saved = false;
        std::string text;  // the file's name, or why not
    };
    void Settle(int id, bool saved, std::string text);

    const std::filesystem::path folder_;
    mutable std::mutex lock_;
    std::vector<Done> done_;  // by save number - 1
    int handed_ = 0;          // saves reserved
};

}  // namespace contrail
