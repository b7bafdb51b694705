#pragma once
// The preference store: a few named texts kept between runs in one small JSON file of the data folder
// (mode 0600, since what it keeps identifies the player to outside services). Reads come from memory;
// each change is written in the background, atomically, so the frame never waits on the disk. A file
// that cannot be read, is not JSON or is not one object is kept aside as "<name>.broken-<time>" with an
// error line, and the store starts from what can be recovered of it (its text entries) or empty.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/storage/BackgroundWriter.h"

namespace engine {

class PreferenceStore {
public:
    // Reads `file` (which need not exist).
    explicit PreferenceStore(std::filesystem::path file);
    ~PreferenceStore();  // writes what is pending
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The stored text, or empty when there is none.
    std::string GetString(std::string_view key) const;
    void SetString(std::string_view key, std::string_view value);
    // Waits for the disk; true when every write since the last Flush went well.
    bool Flush();
    const std::filesystem::path& file() const { return file_; }

private:
    void Load();

    std::filesystem::path file_;
    std::map<std::string, std::string, std::less<>> values_;
    std::unique_ptr<BackgroundWriter<std::string>> writer_;  // writes the file's text
};

}  // namespace engine
