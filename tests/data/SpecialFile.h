#pragma once
// What a damage test puts where the game expects one of its files: bytes, or something that is not a
// plain file at all (a huge file, a folder, a named pipe, links to a device, to nothing or in a loop,
// a file nobody may open).

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace contrail::test {

enum class FILE_KIND { BYTES, HUGE, FOLDER, FIFO, LINK_TO_ZERO, DANGLING_LINK, LINK_LOOP, MODE_000 };

// The size a HUGE file is grown to, far beyond what the game reads.
constexpr std::uintmax_t kFiftyMegabytes = std::uintmax_t{50} << 20;

// Puts `kind` at `file` (which must not exist yet), holding `bytes` where it holds anything (HUGE: its
// start; FOLDER: its file "inside.json"). The dangling link leads to "<name>.gone", the loop goes
// through "<name>.loop".
inline void PutSpecialFile(const std::filesystem::path& file, FILE_KIND kind, const std::string& bytes) {
    namespace fs = std::filesystem;
    auto write = [](const fs::path& to, const std::string& text) {
        fs::create_directories(to.parent_path());
        std::ofstream(to, std::ios::binary | std::ios::trunc) << text;
    };
    switch (kind) {
        case FILE_KIND::BYTES: write(file, bytes); break;
        case FILE_KIND::HUGE:
            write(file, bytes);
            fs::resize_file(file, kFiftyMegabytes);
            break;
        case FILE_KIND::FOLDER: write(file / "inside.json", bytes); break;
        case FILE_KIND::FIFO: ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); break;
        case FILE_KIND::LINK_TO_ZERO: fs::create_symlink("/dev/zero", file); break;
        case FILE_KIND::DANGLING_LINK: fs::create_symlink(file.filename().string() + ".gone", file); break;
        case FILE_KIND::LINK_LOOP:
            fs::create_symlink(file.filename().string() + ".loop", file);
            fs::create_symlink(file.filename(), file.string() + ".loop");
            break;
        case FILE_KIND::MODE_000:
            write(file, bytes);
            fs::permissions(file, fs::perms::none);
            break;
    }
}

}  // namespace contrail::test
