#include "engine/core/Log.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>

#include "engine/core/RegularFile.h"
#include "engine/core/UtcTime.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
struct LogState {
    std::FILE* file = nullptr;
    std::string path;            // of the open file, for setting it aside when it fills
    LogRotation rotation;
    std::uintmax_t written = 0;  // bytes in the open file
    std::string fileError;       // why the file was not opened or stopped being written; empty while it is
    bool quiet = false;
    Log::Sink sink;
};
// Lines come from the frame thread and from the save writer's thread; one at a time. Recursive so
// that a sink may log.
std::recursive_mutex& Lock() {
    static std::recursive_mutex lock;
    return lock;
}
LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) { return level == LogLevel::Error ? "ERROR" : "DEBUG"; }

// Appends one stamped line; the bytes it added, or -1 when the file refused them (a full disk).
long long WriteFileLine(std::FILE* file, LogLevel level, std::string_view line) {
    char stamp[kUtcIsoTimeSize];
    std::size_t n = WriteUtcIsoTime(stamp, sizeof stamp);
    const char* name = LevelName(level);
    std::fwrite(stamp, 1, n, file);
    std::fputc(' ', file);
    std::fputs(name, file);
    std::fputc(' ', file);
    std::fwrite(line.data(), 1, line.size(), file);
    std::fputc('\n', file);
    if (std::fflush(file) != 0 || std::ferror(file)) return -1;
    return static_cast<long long>(n + std::char_traits<char>::length(name) + line.size() + 3);
}

void RotateOpenFile();

void Emit(LogState& s, LogLevel level, std::string_view line) {
    if (!s.quiet) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.sink) s.sink(level, line);
}

// The file refused a line: it is closed, and the log says so once, on stderr and to the sink.
void GiveUpFile(LogState& s, int err) {
    std::fclose(s.file);
    s.file = nullptr;
    s.fileError = std::strerror(err);
    Emit(s, LogLevel::Error, "Cannot write the log file " + PrintablePath(s.path) + " (" + s.fileError +
                                 "); the log goes on on stderr only");
}

void Write(LogLevel level, std::string_view line) {
    std::lock_guard<std::recursive_mutex> hold(Lock());
    LogState& s = State();
    if (s.file) {
        errno = 0;
        long long added = WriteFileLine(s.file, level, line);
        if (added < 0) {
            Emit(s, level, line);
            GiveUpFile(s, errno != 0 ? errno : EIO);
            return;
        }
        s.written += static_cast<std::uintmax_t>(added);
        if (s.written >= s.rotation.maxBytes) RotateOpenFile();  // a long run sets its own log aside too
    }
    Emit(s, level, line);
}

fs::path Numbered(const std::string& path, int n) { return fs::path(path + "." + std::to_string(n)); }

// Sets a full log file aside as "<path>.1", moving the older ones up and dropping the oldest.
// Failures leave the files where they are: the log is then only appended to.
void Rotate(const std::string& path, const LogRotation& rotation) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) < rotation.maxBytes || ec) return;
    if (rotation.keep <= 0) {
        fs::remove(path, ec);
        return;
    }
    fs::remove(Numbered(path, rotation.keep), ec);
    for (int n = rotation.keep - 1; n >= 1; --n) {
        if (fs::exists(Numbered(path, n), ec)) fs::rename(Numbered(path, n), Numbered(path, n + 1), ec);
    }
    fs::rename(path, Numbered(path, 1), ec);
}

// Opens the log for appending: only a regular file (or a new one), never waiting on a pipe.
bool Open(LogState& s) {
    s.file = OpenRegularStream(s.path, FILE_ACCESS::APPEND, s.fileError);
    struct stat info {};
    s.written = s.file && ::fstat(::fileno(s.file), &info) == 0 ? static_cast<std::uintmax_t>(info.st_size) : 0;
    if (s.file) s.fileError.clear();
    return s.file != nullptr;
}

void RotateOpenFile() {
    LogState& s = State();
    std::fclose(s.file);
    s.file = nullptr;
    Rotate(s.path, s.rotation);
    // A file that could not be set aside is tried again only after another full measure.
    if (Open(s) && s.written >= s.rotation.maxBytes) s.written = 0;
}
}  // namespace

void Log::Debug(std::string_view line) { Write(LogLevel::Debug, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

bool Log::OpenFile(const std::string& path, const LogRotation& rotation) {
    CloseFile();
    std::lock_guard<std::recursive_mutex> hold(Lock());
    Rotate(path, rotation);
    LogState& s = State();
    s.path = path;
    s.rotation = rotation;
    return Open(s);
}

void Log::CloseFile() {
    std::lock_guard<std::recursive_mutex> hold(Lock());
    if (State().file) std::fclose(State().file);
    State().file = nullptr;
}

std::string Log::FileError() {
    std::lock_guard<std::recursive_mutex> hold(Lock());
    return State().fileError;
}

void Log::SetQuiet(bool quiet) { State().quiet = quiet; }

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard<std::recursive_mutex> hold(Lock());
    Sink old = std::move(State().sink);
    State().sink = std::move(sink);
    return old;
}

}  // namespace engine
