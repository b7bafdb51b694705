#include "replay/ReplayJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "replay/ReplayFile.h"

namespace contrail {

namespace fs = std::filesystem;

namespace {
std::string Reason(int err) { return std::strerror(err); }

fs::path Folder(const fs::path& file) { return file.parent_path().empty() ? fs::path(".") : file.parent_path(); }

// mkstemp on a pattern ending in XXXXXX: the descriptor, and the pattern made the file's name.
int MakeTemp(fs::path& name) {
    std::string pattern = name.string();
    std::vector<char> chars(pattern.begin(), pattern.end());
    chars.push_back('\0');
    const int fd = ::mkstemp(chars.data());  // created with mode 0600
    if (fd >= 0) name = chars.data();
    return fd;
}

bool SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const int rc = ::fsync(fd);
    const int err = errno;
    ::close(fd);
    errno = err;
    return rc == 0;
}
}  // namespace

ReplayJournal::~ReplayJournal() {
    Close();
    if (!temp_.empty()) ::unlink(temp_.c_str());
}

void ReplayJournal::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool ReplayJournal::OpenBeside(const fs::path& named, std::string& error) {
    // A link the player names is written through: the recording lands on the link's target, beside it.
    std::error_code ec;
    fs::path file = named;
    if (fs::is_symlink(fs::symlink_status(named, ec))) {
        file = fs::weakly_canonical(named, ec);
        if (ec) {
            error = "cannot follow the link " + named.string() + ": " + ec.message();
            return false;
        }
    }
    fs::path temp = Folder(file) / (file.filename().string() + ".tmp-XXXXXX");
    fd_ = MakeTemp(temp);
    if (fd_ < 0) {
        error = "cannot create a temporary file for " + file.string() + ": " + Reason(errno);
        return false;
    }
    file_ = file;
    temp_ = temp;
    return true;
}

bool ReplayJournal::OpenUnnamed(const fs::path& folder, std::string& error) {
    fs::path temp = folder / "Recording.tmp-XXXXXX";
    fd_ = MakeTemp(temp);
    if (fd_ < 0) {
        error = "cannot create a file for the recording in " + folder.string() + ": " + Reason(errno);
        return false;
    }
    ::unlink(temp.c_str());  // the open file stays until it is closed, and nothing is left after a crash
    return true;
}

bool ReplayJournal::Append(std::span<const std::uint8_t> bytes, std::string& error) {
    const std::span<const std::uint8_t> all = bytes;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = "cannot write the recording: " + Reason(n == 0 ? EIO : errno);
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    size_ += all.size();
    crc_ = ReplayFile::Crc32(all, crc_);
    return true;
}

bool ReplayJournal::Read(std::uint64_t at, std::span<std::uint8_t> out, std::string& error) const {
    while (!out.empty()) {
        const ssize_t n = ::pread(fd_, out.data(), out.size(), static_cast<off_t>(at));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = "cannot read the recording back: " + Reason(n == 0 ? EIO : errno);
            return false;
        }
        out = out.subspan(static_cast<std::size_t>(n));
        at += static_cast<std::uint64_t>(n);
    }
    return true;
}

bool ReplayJournal::Keep(std::string& error) {
    if (file_.empty() || fd_ < 0) {
        error = "the recording has no file to become";
        return false;
    }
    if (::fsync(fd_) != 0) {
        error = "cannot flush " + file_.string() + ": " + Reason(errno);
        return false;
    }
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) {
        error = "cannot close " + file_.string() + ": " + Reason(errno);
        return false;
    }
    // Only a file (or nothing) is ever replaced: a device, a pipe or a folder put there since stays.
    struct stat there {};
    if (::lstat(file_.c_str(), &there) == 0 && !S_ISREG(there.st_mode)) {
        error = "cannot replace " + file_.string() + ": it is not a file";
        return false;
    }
    if (::rename(temp_.c_str(), file_.c_str()) != 0) {
        error = "cannot replace " + file_.string() + ": " + Reason(errno);
        return false;
    }
    temp_.clear();
    // The new name is in place; a folder that cannot be synced leaves it there, possibly not yet on disk.
    if (!SyncFolder(Folder(file_))) {
        error = "cannot flush the folder " + Folder(file_).string() + ": " + Reason(errno);
        return false;
    }
    return true;
}

}  // namespace contrail
