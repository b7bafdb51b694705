#include "services/AnalyticsManager.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/core/UtcTime.h"
#include "engine/storage/BackgroundIo.h"
#include "engine/storage/DataPath.h"

namespace contrail {

namespace {
constexpr std::size_t kLineCapacity = 256;        // an event line with room to spare
constexpr std::size_t kQueueCapacity = 16 * 1024;  // many events queued before the buffer grows

// The bytes of the UTF-8 sequence at text[i]: its length when it is well formed; otherwise, as a
// negative count, the longest start of one that could still have been (at least the one byte), which
// stands for one U+FFFD.
int Utf8Length(const std::string& text, std::size_t i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) return 1;
    int length = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (length == 0) return -1;
    // The second byte's range excludes overlong forms, surrogates and code points past U+10FFFF.
    unsigned char low = c == 0xE0 ? 0xA0 : c == 0xF0 ? 0x90 : 0x80;
    unsigned char high = c == 0xED ? 0x9F : c == 0xF4 ? 0x8F : 0xBF;
    for (int k = 1; k < length; ++k) {
        if (i + static_cast<std::size_t>(k) >= text.size()) return -k;
        unsigned char next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return -k;
    }
    return length;
}

// Appends `text` as a JSON string: quotes, backslashes and control characters escaped, and
// each broken UTF-8 sequence replaced by one U+FFFD (as JSON libraries do).
void AppendJsonString(std::string& out, const std::string& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        char c = text[i];
        int length = Utf8Length(text, i);
        if (length < 0) {
            out += "\xEF\xBF\xBD";
            i += static_cast<std::size_t>(-length);
            continue;
        }
        if (length > 1) {
            out.append(text, i, static_cast<std::size_t>(length));
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\b') {
            out += "\\b";
        } else if (c == '\f') {
            out += "\\f";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out += "\\u00";
            out += kHex[(c >> 4) & 0xF];
            out += kHex[c & 0xF];
        } else {
            out += c;
        }
        i += static_cast<std::size_t>(length);
    }
    out += '"';
}
}  // namespace

AnalyticsManager::AnalyticsManager() : path_(engine::DataPath::Get() / kFileName) {
    line_.reserve(kLineCapacity);
    {
        std::lock_guard<std::mutex> hold(lock_);
        // The two buffers trade places at every write, so both are made large: a queue that took the
        // writer's buffer would otherwise grow again line by line.
        queued_.reserve(kQueueCapacity);
        writing_.reserve(kQueueCapacity);
    }
    if (engine::BackgroundIo::kThreads) thread_ = std::thread([this] { Run(); });
}

AnalyticsManager::~AnalyticsManager() {
    if (!thread_.joinable()) return;  // without threads every line was appended as it came
    {
        std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();  // the writer appends what is queued before it stops
}

void AnalyticsManager::SendMessage(const std::string& eventName) { Queue(eventName, nullptr); }

void AnalyticsManager::SendMessage(const std::string& eventName, const std::string& id) { Queue(eventName, &id); }

void AnalyticsManager::Queue(const std::string& eventName, const std::string* id) {
    char time[engine::kUtcIsoTimeSize];
    std::size_t timeLength = engine::WriteUtcIsoTime(time, sizeof time);
    line_.clear();
    line_ += "{\"time\":\"";
    line_.append(time, timeLength);
    line_ += "\",\"event\":";
    AppendJsonString(line_, eventName);
    if (id) {
        line_ += ",\"method\":";
        AppendJsonString(line_, *id);
    }
    line_ += "}\n";
    if (!thread_.joinable()) {  // a build without threads appends the line here and now
        Append(line_);
        return;
    }
    {
        std::lock_guard<std::mutex> hold(lock_);
        queued_ += line_;
    }
    wake_.notify_one();
}

void AnalyticsManager::Flush() {
    std::unique_lock<std::mutex> hold(lock_);
    idle_.wait(hold, [this] { return queued_.empty() && !busy_; });
}

void AnalyticsManager::Run() {
    engine::BackgroundIo::MarkThisThread();
    std::unique_lock<std::mutex> hold(lock_);
    while (true) {
        wake_.wait(hold, [this] { return !queued_.empty() || stopping_; });
        if (queued_.empty()) return;  // stopping with nothing left to write
        std::swap(queued_, writing_);  // both keep their capacity
        busy_ = true;
        hold.unlock();
        Append(writing_);
        writing_.clear();
        hold.lock();
        busy_ = false;
        idle_.notify_all();
    }
}

void AnalyticsManager::Append(const std::string& lines) {
    // Only a regular file (or a new one) is appended to: a named pipe there is never waited on.
    std::string why;
    int fd = engine::OpenRegularFile(path_, engine::FILE_ACCESS::APPEND, why, true, 0600);
    // One write for the lines queued together: each line is either in the log whole or not at all.
    bool written = fd >= 0 && ::write(fd, lines.data(), lines.size()) == static_cast<ssize_t>(lines.size());
    if (fd >= 0 && !written) why = std::strerror(errno);
    struct stat info {};
    bool full = fd >= 0 && ::fstat(fd, &info) == 0 && info.st_size > kMaxBytes;
    if (fd >= 0) ::close(fd);
    if (full) {
        std::filesystem::path old = path_;
        old += ".1";
        std::error_code ec;
        std::filesystem::rename(path_, old, ec);
    }
    if (!written && !reportedFailure_) {
        reportedFailure_ = true;
        engine::Log::Debug("Analytics: cannot write " + engine::PrintablePath(path_) + ": " + why);
    }
}

}  // namespace contrail
