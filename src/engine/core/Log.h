#pragma once
// The game's log at two levels, written to stderr and to a log file. Stderr and the sink get the plain
// line; each line of the file starts with its UTC time and level ("2026-12-23T07:11:19.123Z ERROR ...").
// The file is rotated by size when it is opened and whenever it fills, so it never grows past a few MB.
// Tests can capture the lines through a sink.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Error };

// How large a log file may grow across runs before it is set aside, and how many set-aside files
// ("Contrail.log.1" the newest, up to ".keep") are kept.
struct LogRotation {
    std::uintmax_t maxBytes = 4u << 20;
    int keep = 3;
};

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view line);
    static void Error(std::string_view line);

    // Appends every line to this file from now on (the file is created or extended). A file already
    // at rotation.maxBytes or more is first renamed to "<path>.1" (older ones move up a number, the
    // oldest beyond rotation.keep is removed) and a new one is started; a file that fills during the
    // run is set aside the same way after the line that fills it. Only a regular file is written (a
    // named pipe or a device there is refused, never waited on). False if it cannot be opened; the
    // log then keeps writing to stderr only. A file that refuses a line later (a full disk) is closed
    // with one error line that says so, on stderr and to the sink.
    static bool OpenFile(const std::string& path, const LogRotation& rotation = {});
    static void CloseFile();
    // Why the last file asked for was not opened, or stopped being written; empty while it is written.
    static std::string FileError();
    // Lines still go to stderr unless quiet (tests silence it).
    static void SetQuiet(bool quiet);
    // An extra receiver of every line, or none. Returns the previous one.
    static Sink SetSink(Sink sink);
};

}  // namespace engine
