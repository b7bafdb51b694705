#include "engine/core/Log.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/UtcTime.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
struct LogState {
    std::FILE* file = nullptr;
    bool quiet = false;
    Log::Sink sink;
};
LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) { return level == LogLevel::Error ? "ERROR" : "DEBUG"; }

void WriteFileLine(std::FILE* file, LogLevel level, std::string_view line) {
    char stamp[kUtcIsoTimeSize];
    std::size_t n = WriteUtcIsoTime(stamp, sizeof stamp);
    std::fwrite(stamp, 1, n, file);
    std::fputc(' ', file);
    std::fputs(LevelName(level), file);
    std::fputc(' ', file);
    std::fwrite(line.data(), 1, line.size(), file);
    std::fputc('\n', file);
    std::fflush(file);
}

void Write(LogLevel level, std::string_view line) {
    LogState& s = State();
    if (!s.quiet) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.file) WriteFileLine(s.file, level, line);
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
}  // namespace

void Log::Debug(std::string_view line) { Write(LogLevel::Debug, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

bool Log::OpenFile(const std::string& path, const LogRotation& rotation) {
    CloseFile();
    Rotate(path, rotation);
    State().file = std::fopen(path.c_str(), "a");
    return State().file != nullptr;
}

void Log::CloseFile() {
    if (State().file) std::fclose(State().file);
    State().file = nullptr;
}

void Log::SetQuiet(bool quiet) { State().quiet = quiet; }

Log::Sink Log::SetSink(Sink sink) {
    Sink old = std::move(State().sink);
    State().sink = std::move(sink);
    return old;
}

}  // namespace engine
