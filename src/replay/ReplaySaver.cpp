/*
 * Saves recordings on one worker thread, in the order they were handed over. Save queues the data
 * and numbers it; Run takes the oldest, writes it and appends the result; Outcome finds a result
 * by its save's number. The queue, the results, the counter and the stop flag are shared between
 * the threads under lock_.
 */
#include "replay/ReplaySaver.h"

#include "engine/core/Log.h"
#include "engine/core/UtcTime.h"
#include "engine/storage/AtomicFile.h"

namespace contrail {

namespace fs = std::filesystem;

ReplaySaver::ReplaySaver(fs::path folder) : folder_(std::move(folder)), thread_([this] { Run(); }) {}

ReplaySaver::~ReplaySaver() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

int ReplaySaver::Save(ReplayData data) {
    int id = 0;
    {
        std::lock_guard<std::mutex> hold(lock_);
        pending_.push_back(std::move(data));
        id = ++handed_;
    }
    wake_.notify_one();
    return id;
}

ReplaySaver::STATE ReplaySaver::Outcome(int id, std::string& text) const {
    std::lock_guard<std::mutex> hold(lock_);
    if (id <= 0 || id > handed_) {
        text = "no such save";
        return STATE::FAILED;
    }
    // With three saves handed over and one finished, 1 has its outcome, 2 and 3 are SAVING and 4
    // is no save. `text` is left alone while SAVING.
    if (static_cast<std::size_t>(id) > done_.size()) return STATE::SAVING;
    const Done& done = done_[static_cast<std::size_t>(id) - 1];
    text = done.text;
    return done.saved ? STATE::SAVED : STATE::FAILED;
}

fs::path ReplaySaver::FreeName(const fs::path& folder, const std::string& stamp) {
    fs::path file = folder / ("Replay-" + stamp + ".ctreplay");
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone still counts as a taken
    // name.
    for (int n = 2; fs::exists(fs::symlink_status(file, ec)); ++n)
        file = folder / ("Replay-" + stamp + "-" + std::to_string(n) + ".ctreplay");
    return file;
}

void ReplaySaver::Run() {
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
        wake_.wait(hold, [this] { return stopping_ || !pending_.empty(); });
        if (pending_.empty()) return;  // stopping, with nothing left to write
        ReplayData data = std::move(pending_.front());
        pending_.pop_front();
        // The disk work runs unlocked, so Save and Outcome do not wait for it.
        hold.unlock();
        Done done = Write(data);
        hold.lock();
        done_.push_back(std::move(done));
    }
}

ReplaySaver::Done ReplaySaver::Write(const ReplayData& data) const {
    std::error_code ec;
    // A folder that cannot be made shows as the failure of the write below.
    fs::create_directories(folder_, ec);
    const fs::path file = FreeName(folder_, engine::UtcCompactTime());
    std::string why;
    if (engine::AtomicFile::Write(file, ReplayFile::Encode(data), why)) {
        engine::Log::Debug("Replay saved: " + file.string());
        return {true, file.filename().string()};
    }
    engine::Log::Error("Cannot save the replay " + file.string() + ": " + why);
    return {false, why};
}

}  // namespace contrail
