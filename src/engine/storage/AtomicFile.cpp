#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__EMSCRIPTEN__)
extern "C" void contrail_persist();  // the page's (tools/web/library.js)
#endif

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <vector>

#include "engine/core/RegularFile.h"
#include "engine/core/UtcTime.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Write builds temporary names with this and RemoveStaleTemporaries recognises them by it:
// "save.dat" gives "save.dat.tmp-" and six random characters.
constexpr std::string_view kTempMark = ".tmp-";
constexpr std::size_t kTempRandomChars = 6;  // the XXXXXX of mkstemp

// Shared by the whole process and not cleared when it fires: the chosen step fails on every Write
// until InjectFault sets another value.
AtomicFile::FAULT gFault = AtomicFile::FAULT::NONE;

std::string Reason(int err) { return std::strerror(err); }

// True (with errno set) when a test asked for this step to fail; the step is then not taken.
bool Injected(AtomicFile::FAULT step) {
    if (gFault != step) return false;
    errno = EIO;
    return true;
}

// One write may take only part of the data: of 10 bytes it may accept 4, and the loop goes on with
// the other 6. Empty input succeeds at once.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, yet the caller builds its message from it.
            if (n == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int rc = ::fsync(fd);
    int err = errno;
    ::close(fd);
#if defined(__EMSCRIPTEN__)
    // In a browser the files live in memory and the page copies them to its lasting storage
    // (IndexedDB, in the background): each rename or move aside asks for a copy.
    if (rc == 0) contrail_persist();
#endif
    errno = err;
    return rc == 0;
}

// A bare name such as "save.dat" has no parent path; "." gives the callers a folder they can open.
fs::path Folder(const fs::path& file) { return file.parent_path().empty() ? fs::path(".") : file.parent_path(); }

std::string TooLarge(std::uintmax_t size) { return TooLargeText(size, AtomicFile::kMaxReadBytes); }

// Where the link `file` leads (when `links` allows it); empty with `error` when it leads nowhere,
// round in a loop, or out of its folder when it must stay there.
fs::path FollowLink(const fs::path& file, AtomicFile::LINKS links, std::string& error) {
    std::error_code ec;
    fs::path target = fs::read_symlink(file, ec);
    fs::path resolved = fs::canonical(file, ec);
    if (ec) {
        if (ec.value() == ELOOP) error = "a link loop";
        else if (ec.value() == ENOENT) error = "a link to " + PrintablePath(target) + ", which does not exist";
        else error = "a link that cannot be followed (" + ec.message() + ")";
        return {};
    }
    if (links == AtomicFile::LINKS::ANYWHERE) return resolved;
    fs::path folder = fs::canonical(Folder(file), ec);
    if (ec || resolved.parent_path() != folder) {
        error = "a link to " + PrintablePath(target) + ", outside its folder";
        return {};
    }
    return resolved;
}

// What stands at `file` when it is not a regular file or nothing; empty otherwise.
std::string NotWritable(const fs::path& file) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0) return errno == ENOENT ? std::string() : "cannot be looked at (" + Reason(errno) + ")";
    return NotARegularFile(info.st_mode);
}

}  // namespace

bool AtomicFile::Target(const fs::path& file, fs::path& target, std::string& error, LINKS links) {
    target = file;
    struct stat info {};
    if (::lstat(file.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        std::string why;
        target = FollowLink(file, links, why);
        if (target.empty()) {
            error = "cannot replace " + PrintablePath(file) + ": " + why;
            return false;
        }
    }
    if (std::string what = NotWritable(target); !what.empty()) {
        error = "cannot replace " + PrintablePath(file) + ": " + what;
        return false;
    }
    return true;
}

bool AtomicFile::CheckWritable(const fs::path& file, std::string& error, LINKS links) {
    fs::path target;
    return Target(file, target, error, links);
}

bool AtomicFile::Write(const fs::path& file, std::string_view bytes, std::string& error, LINKS links) {
    // A link is written through (the link stays); only a regular file is ever renamed over.
    fs::path target;
    if (!Target(file, target, error, links)) return false;
    const std::string shown = PrintablePath(file);
    fs::path folder = Folder(target);
    std::string pattern = (folder / (target.filename().string() + std::string(kTempMark) + "XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');

    int fd = Injected(FAULT::CREATE) ? -1 : ::mkstemp(name.data());  // created with mode 0600
    if (fd < 0) {
        error = "cannot create a temporary file for " + shown + ": " + Reason(errno);
        return false;
    }
    auto abandon = [&](const char* step) {
        int err = errno;
        ::close(fd);
        ::unlink(name.data());
        error = std::string("cannot ") + step + " " + shown + ": " + Reason(err);
        return false;
    };
    if (Injected(FAULT::WRITE) || !WriteAll(fd, bytes)) return abandon("write");
    if (Injected(FAULT::SYNC) || ::fsync(fd) != 0) return abandon("flush");
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(name.data());
        error = "cannot close " + shown + ": " + Reason(err);
        return false;
    }
    // Looked at again just before the rename: something put there meanwhile is left as it is.
    if (std::string what = NotWritable(target); !what.empty()) {
        ::unlink(name.data());
        error = "cannot replace " + shown + ": " + what;
        return false;
    }
    if (Injected(FAULT::RENAME) || ::rename(name.data(), target.c_str()) != 0) {
        int err = errno;
        ::unlink(name.data());
        error = "cannot replace " + shown + ": " + Reason(err);
        return false;
    }
    // The new name is in place; a folder that cannot be synced leaves it there, possibly not yet on disk.
    if (!SyncFolder(folder)) {
        error = "cannot flush the folder " + PrintablePath(folder) + ": " + Reason(errno);
        return false;
    }
    return true;
}

AtomicFile::READ_RESULT AtomicFile::Read(const fs::path& file, std::string& bytes, std::string& error, LINKS links) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0) {
        int err = errno;
        error = err == ENOENT ? PrintablePath(file.filename()) + " does not exist" : "cannot be looked at (" + Reason(err) + ")";
        return err == ENOENT ? READ_RESULT::MISSING : READ_RESULT::UNREADABLE;
    }
    fs::path path = file;
    if (S_ISLNK(info.st_mode)) {
        path = FollowLink(file, links, error);
        if (path.empty()) return READ_RESULT::UNREADABLE;
        if (::lstat(path.c_str(), &info) != 0) {
            error = "a link to a file that cannot be looked at (" + Reason(errno) + ")";
            return READ_RESULT::UNREADABLE;
        }
    }
    if (std::string what = NotARegularFile(info.st_mode); !what.empty()) {
        error = what;
        return READ_RESULT::UNREADABLE;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxReadBytes) {
        error = TooLarge(static_cast<std::uintmax_t>(info.st_size));
        return READ_RESULT::UNREADABLE;
    }
    // Opened without following a link or waiting, and checked again: the path may have changed since.
    std::string why;
    int fd = OpenRegularFile(path, FILE_ACCESS::READ, why, false);
    if (fd < 0) {
        error = why.find(", not a file") != std::string::npos ? why : "cannot be opened (" + why + ")";
        return READ_RESULT::UNREADABLE;
    }
    bool read = ReadToEnd(fd, kMaxReadBytes, bytes, error);
    ::close(fd);
    return read ? READ_RESULT::OK : READ_RESULT::UNREADABLE;
}

fs::path AtomicFile::KeepAside(const fs::path& file, std::string_view tag, std::string& error) {
    std::string base = file.string() + "." + std::string(tag) + "-" + UtcCompactTime();
    fs::path target = base;
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    fs::rename(file, target, ec);
    if (ec) {
        error = "cannot move " + PrintablePath(file) + " aside: " + ec.message();
        return {};
    }
    SyncFolder(Folder(file));
    return target;
}

void AtomicFile::RemoveStaleTemporaries(const fs::path& file) {
    fs::path folder = Folder(file);
    std::string prefix = file.filename().string() + std::string(kTempMark);
    std::time_t now = std::time(nullptr);
    std::error_code ec;
    std::vector<fs::path> stale;
    // A folder that cannot be opened sets `ec` and yields no entries, so nothing is removed.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        // The length must match exactly: for "save.dat" the prefix has 13 characters, so only
        // names of 19 qualify and "save.dat.tmp-backup1" with 20 is left alone.
        if (name.size() != prefix.size() + kTempRandomChars || name.compare(0, prefix.size(), prefix) != 0) continue;
        struct stat info {};
        // The age limit spares a temporary that another Write may still be filling.
        if (::lstat(entry.path().c_str(), &info) == 0 && S_ISREG(info.st_mode) && now - info.st_mtime >= kStaleTemporarySeconds)
            stale.push_back(entry.path());
    }
    // Removed after the listing, so the folder does not change while it is being read. A file that
    // cannot be removed is passed over.
    for (const fs::path& p : stale) fs::remove(p, ec);
}

// Passing NONE ends the injected failures.
void AtomicFile::InjectFault(FAULT fault) { gFault = fault; }

}  // namespace engine
