#pragma once
// The file a run's recording is written into while the run goes on. For --record it is a temporary
// file beside the replay file it becomes ("<name>.tmp-XXXXXX", as the game's other rewrites name
// theirs), flushed and renamed over that file once the recording is closed; otherwise it is a file
// without a name in the data folder, which the "save replay" copies are taken from and which is gone
// with the run, however the run ends. It keeps its length and the CRC-32 of all that is in it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace contrail {

class ReplayJournal {
public:
    ReplayJournal() = default;
    ~ReplayJournal();  // closes it; a temporary that was not put in place is removed
    ReplayJournal(const ReplayJournal&) = delete;
    ReplayJournal& operator=(const ReplayJournal&) = delete;

    // A journal that becomes `file` when kept. False with a message naming `file`.
    bool OpenBeside(const std::filesystem::path& file, std::string& error);
    // A journal that is never kept, in `folder`. False with a message naming the folder.
    bool OpenUnnamed(const std::filesystem::path& folder, std::string& error);
    bool isOpen() const { return fd_ >= 0; }

    bool Append(std::span<const std::uint8_t> bytes, std::string& error);
    std::uint64_t size() const { return size_; }
    std::uint32_t crc() const { return crc_; }
    // Reads `out.size()` bytes from `at`, which with them lie within what was appended.
    bool Read(std::uint64_t at, std::span<std::uint8_t> out, std::string& error) const;

    // Flushes it to disk and renames it over its file (a journal opened beside one).
    bool Keep(std::string& error);

private:
    void Close();

    int fd_ = -1;
    std::filesystem::path file_;  // the file it becomes; empty for an unnamed one
    std::filesystem::path temp_;  // its name until then
    std::uint64_t size_ = 0;
    std::uint32_t crc_ = 0;
};

}  // namespace contrail
