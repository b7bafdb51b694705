#pragma once
// Files the game rewrites whole (the save record, the local game-services records). A rewrite goes to a
// temporary file beside the target, is flushed to disk and renamed over the target, so a crash or a
// full disk at any moment leaves either the old content or the new one, never a mix. A file that turns
// out to be unreadable is moved aside under a new name rather than deleted.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    enum class READ_RESULT { OK, MISSING, UNREADABLE };
    // The step of a rewrite that a test makes fail (NONE: none).
    enum class FAULT { NONE, CREATE, WRITE, SYNC, RENAME };

    // The largest file Read takes in; every file the game writes is a small fraction of it.
    static constexpr std::size_t kMaxReadBytes = std::size_t{1} << 20;
    // A temporary younger than this may be another running copy's rewrite in flight.
    static constexpr int kStaleTemporarySeconds = 60;

    // Which links Read and Write follow: only to a file in the link's own folder (the files the game
    // keeps in its data folder), or anywhere (a file the player names on the command line).
    enum class LINKS { WITHIN_FOLDER, ANYWHERE };

    // Replaces `file` with `bytes`: a temporary file (mode 0600) in the same folder is written,
    // synced, renamed over `file`, and the folder is synced. A link at `file` (one that `links`
    // follows) is written through: the file it leads to is replaced and the link stays. Only a regular
    // file or nothing is ever replaced: a folder, a named pipe, a device or a socket there is left as it
    // is and refused. False with a message when any step fails; `file` is then as it was and no
    // temporary is left behind.
    static bool Write(const std::filesystem::path& file, std::string_view bytes, std::string& error,
                      LINKS links = LINKS::WITHIN_FOLDER);
    // True when Write would take `file` on: nothing or a regular file there, or a link it follows to
    // one. False with the same message Write would give. (A look, for refusing early: Write looks
    // again.)
    static bool CheckWritable(const std::filesystem::path& file, std::string& error, LINKS links = LINKS::WITHIN_FOLDER);

    // Reads a whole regular file of at most kMaxReadBytes into `bytes`; on anything but OK, `error`
    // says why. MISSING only when nothing at all is there. Anything else in place of a file (a
    // folder, a named pipe, a device, a link to nothing, a link loop, a link `links` does not
    // follow, a larger file) is UNREADABLE, and is found without waiting on it or reading it.
    static READ_RESULT Read(const std::filesystem::path& file, std::string& bytes, std::string& error,
                            LINKS links = LINKS::WITHIN_FOLDER);

    // Moves `file` aside to "<name>.<tag>-<UTC time>" (with a number added if that name is taken).
    // The new path, or empty with a message when it cannot be moved.
    static std::filesystem::path KeepAside(const std::filesystem::path& file, std::string_view tag, std::string& error);

    // Deletes the temporaries a writer that was killed mid-way left beside `file`: only those older
    // than kStaleTemporarySeconds, so that another copy of the game writing now keeps its own.
    static void RemoveStaleTemporaries(const std::filesystem::path& file);

    // Makes every later Write fail at `fault` until reset with NONE (tests only).
    static void InjectFault(FAULT fault);

private:
    // The file Write replaces for `file`: itself, or where its link leads; false with the message when
    // it is not one Write takes on.
    static bool Target(const std::filesystem::path& file, std::filesystem::path& target, std::string& error, LINKS links);
};

}  // namespace engine
