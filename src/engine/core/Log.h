#pragma once
// The game's log: plain lines without prefixes at two levels, written to stderr and to a log file.
// Tests can capture the lines through a sink.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view line);
    static void Error(std::string_view line);

    // Appends every line to this file from now on (the file is created or extended). False if it
    // cannot be opened; the log then keeps writing to stderr only.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    // Lines still go to stderr unless quiet (tests silence it).
    static void SetQuiet(bool quiet);
    // An extra receiver of every line, or none. Returns the previous one.
    static Sink SetSink(Sink sink);
};

}  // namespace engine
