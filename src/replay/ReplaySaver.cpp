/*
 * Keeps each numbered save's state and copies the recording's journal into a file for it. A save
 * goes from Reserve, through Write or Fail, to Settle, whose result Outcome reports. The mutex
 * guards only numbers and results, so Outcome can be asked during a copy. Write reads the journal
 * without a lock, so nothing may append to it meanwhile.
 */
#include "replay/ReplaySaver.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/UtcTime.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayJournal.h"

namespace contrail {

namespace fs = std::filesystem;

namespace {
constexpr std::size_t kCopyBlock = std::size_t{64} << 10;
}

ReplaySaver::ReplaySaver(fs::path folder) : folder_(std::move(folder)) {}

int ReplaySaver::Reserve() {
    std::lock_guard<std::mutex> hold(lock_);
    return ++handed_;
}

ReplaySaver::STATE ReplaySaver::Outcome(int id, std::string& text) const {
    std::lock_guard<std::mutex> hold(lock_);
    if (id <= 0 || id > handed_) {
        text = "no such save";
        return STATE::FAILED;
    }
    const std::size_t at = static_cast<std::size_t>(id) - 1;
    if (at >= done_.size() || !done_[at].finished) return STATE::SAVING;
    text = done_[at].text;
    return done_[at].saved ? STATE::SAVED : STATE::FAILED;
}

void ReplaySaver::Settle(int id, bool saved, std::string text) {
    std::lock_guard<std::mutex> hold(lock_);
    if (id <= 0 || id > handed_) return;
    const std::size_t at = static_cast<std::size_t>(id) - 1;
    // Saves may settle out of order, a refused one failing while an older one is still being
    // copied; the entries filled in between stay unfinished and read as SAVING.
    if (done_.size() <= at) done_.resize(at + 1);
    done_[at] = {true, saved, std::move(text)};
}

void ReplaySaver::Fail(int id, std::string why) {
    engine::Log::Error("Cannot save the replay: " + why);
    Settle(id, false, std::move(why));
}

fs::path ReplaySaver::FreeName(const fs::path& folder, const std::string& stamp) {
    fs::path file = folder / ("Replay-" + stamp + ".ctreplay");
    std::error_code ec;
    // symlink_status looks at the name itself, so a link whose target is gone still counts as
    // taken.
    for (int n = 2; fs::exists(fs::symlink_status(file, ec)); ++n)
        file = folder / ("Replay-" + stamp + "-" + std::to_string(n) + ".ctreplay");
    return file;
}

void ReplaySaver::Write(int id, const ReplayJournal& journal, std::int64_t frames) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    const fs::path file = FreeName(folder_, engine::UtcCompactTime());
    std::string why;
    ReplayJournal copy;
    std::vector<std::uint8_t> block(static_cast<std::size_t>(std::min<std::uint64_t>(journal.size(), kCopyBlock)));
    bool good = copy.OpenBeside(file, why);
    for (std::uint64_t at = 0; good && at < journal.size(); at += block.size()) {
        // The loop steps by the size set here, so the short last block ends it: 150000 bytes go as
        // 65536, 65536 and 18928.
        block.resize(static_cast<std::size_t>(std::min<std::uint64_t>(journal.size() - at, kCopyBlock)));
        good = journal.Read(at, block, why) && copy.Append(block, why);
    }
    if (good) {
        block.clear();
        // The copy holds the journal's very bytes, so the journal's checksum closes it; the
        // journal itself gets no end mark and can go on growing.
        ReplayFile::EncodeEnd(frames, journal.crc(), block);
        good = copy.Append(block, why) && copy.Keep(why);
    }
    if (!good) {
        engine::Log::Error("Cannot save the replay " + file.string() + ": " + why);
        Settle(id, false, why);
        return;
    }
    engine::Log::Debug("Replay saved: " + file.string());
    Settle(id, true, file.filename().string());
}

}  // namespace contrail
