#pragma once
// Files opened by a path the player or the folder gives (flags, the data folder, the assets): the game
// reads and writes only regular files. Opening never waits, and what stands at the path is judged by
// fstat on the descriptor opened, never by a look at the path first, which another program could
// change in between: a named pipe, a device, a folder or a socket is refused with what it is, and is
// neither read, nor written, nor emptied. Links are followed to the file they lead to.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace engine {

enum class FILE_ACCESS {
    READ,     // read from the start
    REPLACE,  // written from the start: created if missing, emptied once known to be a regular file
    APPEND,   // written at the end: created if missing
};

// What a file of this mode (st_mode) is in place of a regular file, for a message ("a named pipe, not a
// file"); empty for a regular file.
std::string NotARegularFile(unsigned mode);

// Opens `path` as a regular file: a descriptor (close-on-exec, not a controlling terminal), or -1 with
// `error` saying what stands there or why it cannot be opened ("a named pipe, not a file", "No such
// file or directory"). A missing file is created with `createMode` (less the umask) for writing.
// Without `followLinks`, a link at `path` itself is refused.
int OpenRegularFile(const std::filesystem::path& path, FILE_ACCESS access, std::string& error, bool followLinks = true,
                    unsigned createMode = 0666);

// The same as a C stream, or nullptr with `error`.
std::FILE* OpenRegularStream(const std::filesystem::path& path, FILE_ACCESS access, std::string& error);

// Reads the open file `fd` from where it stands to its end into `bytes`; false with `error` when a read
// fails or the file holds more than `maxBytes` (it is then not read further).
bool ReadToEnd(int fd, std::size_t maxBytes, std::string& bytes, std::string& error);

// Opens and reads a whole regular file of at most `maxBytes`; false with `error` otherwise.
bool ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& bytes, std::string& error);

// The words for a file of `size` bytes past its limit: "larger than a file of ours can be (N bytes, at
// most M)".
std::string TooLargeText(std::uintmax_t size, std::size_t maxBytes);

// A path as a message may print it: PrintableText of the whole path, up to the longest path the system
// takes.
std::string PrintablePath(const std::filesystem::path& path);

}  // namespace engine
