#include "services/AnalyticsManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/DataPath.h"
#include "engine/core/UtcTime.h"

namespace contrail {

namespace {
std::string Line(const std::string& eventName, const std::string* id) {
    nlohmann::ordered_json line;
    line["time"] = engine::UtcIsoTime();
    line["event"] = eventName;
    if (id) line["method"] = *id;
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}
}  // namespace

std::filesystem::path AnalyticsManager::LogPath() const { return engine::DataPath::Get() / kFileName; }

void AnalyticsManager::SendMessage(const std::string& eventName) { Append(Line(eventName, nullptr)); }

void AnalyticsManager::SendMessage(const std::string& eventName, const std::string& id) { Append(Line(eventName, &id)); }

void AnalyticsManager::Append(const std::string& line) {
    std::filesystem::path path = LogPath();
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    // One write per line: a line is either in the log whole or not at all.
    bool written = fd >= 0 && ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    int err = errno;
    struct stat info {};
    bool full = fd >= 0 && ::fstat(fd, &info) == 0 && info.st_size > kMaxBytes;
    if (fd >= 0) ::close(fd);
    if (full) {
        std::filesystem::path old = path;
        old += ".1";
        std::error_code ec;
        std::filesystem::rename(path, old, ec);
    }
    if (!written && !reportedFailure_) {
        reportedFailure_ = true;
        engine::Log::Debug("Analytics: cannot write " + path.string() + ": " + std::strerror(err));
    }
}

}  // namespace contrail
