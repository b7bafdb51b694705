#include "engine/core/Log.h"

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>

#include "engine/core/UtcTime.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
struct LogState {
    std::FILE* file = nullptr;
    std::string path;            // of the open file, for setting it aside when it fills
    LogRotation rotation;
    std::uintmax_t written = 0;  // bytes in the open file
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

std::uintmax_t WriteFileLine(std::FILE* file, LogLevel level, std::string_view line) {
    char stamp[kUtcIsoTimeSize];
    std::size_t n = WriteUtcIsoTime(stamp, sizeof stamp);
    const char* name = LevelName(level);
    std::fwrite(stamp, 1, n, file);
    std::fputc(' ', file);
    std::fputs(name, file);
    std::fputc(' ', file);
    std::fwrite(line.data(), 1, line.size(), file);
    std::fputc('\n', file);
    std::fflush(file);
    return n + std::char_traits<char>::length(name) + line.size() + 3;
}

void RotateOpenFile();

void Write(LogLevel level, std::string_view line) {
    std::lock_guard<std::recursive_mutex> hold(Lock());
    LogState& s = State();
    if (!s.quiet) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.file) {
        s.written += WriteFileLine(s.file, level, line);
        if (s.written >= s.rotation.maxBytes) RotateOpenFile();  // a long run sets its own log aside too
    }
    if (s.sink) s.sink(level, line);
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

bool Open(LogState& s) {
    s.file = std::fopen(s.path.c_str(), "a");
    std::error_code ec;
    std::uintmax_t size = s.file ? fs::file_size(s.path, ec) : 0;
    s.written = ec ? 0 : size;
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

void Log::SetQuiet(bool quiet) { State().quiet = quiet; }

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard<std::recursive_mutex> hold(Lock());
    Sink old = std::move(State().sink);
    State().sink = std::move(sink);
    return old;
}

}  // namespace engine
