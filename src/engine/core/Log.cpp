#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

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

void Write(LogLevel level, std::string_view line) {
    LogState& s = State();
    if (!s.quiet) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.file) {
        std::fwrite(line.data(), 1, line.size(), s.file);
        std::fputc('\n', s.file);
        std::fflush(s.file);
    }
    if (s.sink) s.sink(level, line);
}
}  // namespace

void Log::Debug(std::string_view line) { Write(LogLevel::Debug, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

bool Log::OpenFile(const std::string& path) {
    CloseFile();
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
