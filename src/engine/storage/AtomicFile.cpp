#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/UtcTime.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr std::string_view kTempMark = ".tmp-";
constexpr std::size_t kTempRandomChars = 6;  // the XXXXXX of mkstemp

AtomicFile::FAULT gFault = AtomicFile::FAULT::NONE;

std::string Reason(int err) { return std::strerror(err); }

// True (with errno set) when a test asked for this step to fail; the step is then not taken.
bool Injected(AtomicFile::FAULT step) {
    if (gFault != step) return false;
    errno = EIO;
    return true;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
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
    errno = err;
    return rc == 0;
}

}  // namespace

bool AtomicFile::Write(const fs::path& file, std::string_view bytes, std::string& error) {
    fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::string pattern = (folder / (file.filename().string() + std::string(kTempMark) + "XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');

    int fd = Injected(FAULT::CREATE) ? -1 : ::mkstemp(name.data());  // created with mode 0600
    if (fd < 0) {
        error = "cannot create a temporary file for " + file.string() + ": " + Reason(errno);
        return false;
    }
    auto abandon = [&](const char* step) {
        int err = errno;
        ::close(fd);
        ::unlink(name.data());
        error = std::string("cannot ") + step + " " + file.string() + ": " + Reason(err);
        return false;
    };
    if (Injected(FAULT::WRITE) || !WriteAll(fd, bytes)) return abandon("write");
    if (Injected(FAULT::SYNC) || ::fsync(fd) != 0) return abandon("flush");
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(name.data());
        error = "cannot close " + file.string() + ": " + Reason(err);
        return false;
    }
    if (Injected(FAULT::RENAME) || ::rename(name.data(), file.c_str()) != 0) {
        int err = errno;
        ::unlink(name.data());
        error = "cannot replace " + file.string() + ": " + Reason(err);
        return false;
    }
    // The new name is in place; a folder that cannot be synced leaves it there, possibly not yet on disk.
    if (!SyncFolder(folder)) {
        error = "cannot flush the folder " + folder.string() + ": " + Reason(errno);
        return false;
    }
    return true;
}

AtomicFile::READ_RESULT AtomicFile::Read(const fs::path& file, std::string& bytes, std::string& error) {
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        error = file.filename().string() + " does not exist";
        return READ_RESULT::MISSING;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string() + ": " + Reason(errno);
        return READ_RESULT::UNREADABLE;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = "cannot read " + file.string();
        return READ_RESULT::UNREADABLE;
    }
    bytes = std::move(text).str();
    return READ_RESULT::OK;
}

fs::path AtomicFile::KeepAside(const fs::path& file, std::string_view tag, std::string& error) {
    std::string base = file.string() + "." + std::string(tag) + "-" + UtcCompactTime();
    fs::path target = base;
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    fs::rename(file, target, ec);
    if (ec) {
        error = "cannot move " + file.string() + " aside: " + ec.message();
        return {};
    }
    SyncFolder(file.parent_path().empty() ? fs::path(".") : file.parent_path());
    return target;
}

void AtomicFile::RemoveStaleTemporaries(const fs::path& file) {
    fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::string prefix = file.filename().string() + std::string(kTempMark);
    std::error_code ec;
    std::vector<fs::path> stale;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        if (name.size() == prefix.size() + kTempRandomChars && name.compare(0, prefix.size(), prefix) == 0)
            stale.push_back(entry.path());
    }
    for (const fs::path& p : stale) fs::remove(p, ec);
}

void AtomicFile::InjectFault(FAULT fault) { gFault = fault; }

}  // namespace engine
