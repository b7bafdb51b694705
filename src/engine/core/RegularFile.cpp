#include "engine/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/TextFormat.h"

namespace engine {

namespace {
constexpr std::size_t kLongestPath = 4096;  // PATH_MAX on Linux

std::string Reason(int err) { return std::strerror(err); }

int OpenFlags(FILE_ACCESS access, bool followLinks) {
    int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;  // a pipe or a device is never waited on
    if (!followLinks) flags |= O_NOFOLLOW;
    switch (access) {
        case FILE_ACCESS::READ: return flags | O_RDONLY;
        case FILE_ACCESS::REPLACE: return flags | O_WRONLY | O_CREAT;  // emptied only once known to be a file
        case FILE_ACCESS::APPEND: return flags | O_WRONLY | O_CREAT | O_APPEND;
    }
    return flags | O_RDONLY;
}

// What is at `fd`, when it is not a regular file; empty for one.
std::string NotARegularFd(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return "cannot be looked at (" + Reason(errno) + ")";
    return NotARegularFile(info.st_mode);
}

// A look at what stands at `path` without opening it for reading or writing (so a device is not
// opened at all): empty when it is a regular file, or nothing, or cannot be looked at this way.
std::string LookWithoutOpening([[maybe_unused]] const std::filesystem::path& path, [[maybe_unused]] bool followLinks) {
#ifdef O_PATH
    int fd = ::open(path.c_str(), O_PATH | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0) return {};
    struct stat info {};
    std::string what = ::fstat(fd, &info) == 0 && !S_ISLNK(info.st_mode) ? NotARegularFile(info.st_mode) : std::string();
    ::close(fd);
    return what;
#else
    return {};
#endif
}

// Why `path` could not be opened: what stands there when that is the cause (a named pipe with no
// reader refuses a writer that will not wait, a folder refuses a writer), else the system's words.
std::string OpenFailure(const std::filesystem::path& path, int err, bool followLinks) {
    struct stat info {};
    int looked = followLinks ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
    if (looked == 0 && S_ISLNK(info.st_mode)) return "a link, which is not followed here";
    if (looked == 0 && !S_ISREG(info.st_mode)) return NotARegularFile(info.st_mode);
    return Reason(err);
}
}  // namespace

std::string NotARegularFile(unsigned mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return "a folder, not a file";
    if (S_ISFIFO(mode)) return "a named pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a file";
    if (S_ISSOCK(mode)) return "a socket, not a file";
    return "not a regular file";
}

int OpenRegularFile(const std::filesystem::path& path, FILE_ACCESS access, std::string& error, bool followLinks, unsigned createMode) {
    if (std::string what = LookWithoutOpening(path, followLinks); !what.empty()) {
        error = what;
        return -1;
    }
    int fd = -1;
    do fd = ::open(path.c_str(), OpenFlags(access, followLinks), static_cast<mode_t>(createMode));
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error = OpenFailure(path, errno, followLinks);
        return -1;
    }
    // The look before opening may be out of date: only the open descriptor tells what was opened.
    if (std::string what = NotARegularFd(fd); !what.empty()) {
        ::close(fd);
        error = what;
        return -1;
    }
    // A regular file's reads and writes never wait anyway; they go back to the usual kind.
    if (int flags = ::fcntl(fd, F_GETFL); flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (access == FILE_ACCESS::REPLACE && ::ftruncate(fd, 0) != 0) {
        error = "cannot be emptied (" + Reason(errno) + ")";
        ::close(fd);
        return -1;
    }
    return fd;
}

std::FILE* OpenRegularStream(const std::filesystem::path& path, FILE_ACCESS access, std::string& error) {
    int fd = OpenRegularFile(path, access, error);
    if (fd < 0) return nullptr;
    const char* mode = access == FILE_ACCESS::READ ? "rb" : access == FILE_ACCESS::REPLACE ? "wb" : "ab";
    std::FILE* stream = ::fdopen(fd, mode);
    if (!stream) {
        error = Reason(errno);
        ::close(fd);
    }
    return stream;
}

bool ReadToEnd(int fd, std::size_t maxBytes, std::string& bytes, std::string& error) {
    struct stat info {};
    std::size_t expected = ::fstat(fd, &info) == 0 && info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
    if (expected > maxBytes) {
        error = TooLargeText(expected, maxBytes);
        return false;
    }
    std::string text(std::min(expected, maxBytes) + 1, '\0');  // one more byte than expected to see the end
    std::size_t used = 0;
    while (true) {
        if (used == text.size()) text.resize(std::min(std::max<std::size_t>(text.size() * 2, 4096), maxBytes + 1));
        ssize_t n = ::read(fd, text.data() + used, text.size() - used);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot be read (" + Reason(errno) + ")";
            return false;
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
        if (used > maxBytes) {
            error = TooLargeText(used, maxBytes);
            return false;
        }
    }
    text.resize(used);
    bytes = std::move(text);
    return true;
}

bool ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& bytes, std::string& error) {
    int fd = OpenRegularFile(path, FILE_ACCESS::READ, error);
    if (fd < 0) return false;
    bool read = ReadToEnd(fd, maxBytes, bytes, error);
    ::close(fd);
    return read;
}

std::string TooLargeText(std::uintmax_t size, std::size_t maxBytes) {
    return "larger than a file of ours can be (" + std::to_string(size) + " bytes, at most " + std::to_string(maxBytes) + ")";
}

std::string PrintablePath(const std::filesystem::path& path) { return PrintableText(path.string(), kLongestPath); }

}  // namespace engine
