#pragma once
// The folder one fuzzing process works in: an assets folder that shows the shipped assets (every
// top-level entry linked, "Scenes" and "Localization" as folders of links so that the bytes under
// test can sit beside the shipped files) and a data folder. Made on first use, removed at exit.

#include <filesystem>
#include <string_view>

namespace contrail::fuzz {

class FuzzScratch {
public:
    static FuzzScratch& Get();
    ~FuzzScratch();
    FuzzScratch(const FuzzScratch&) = delete;
    FuzzScratch& operator=(const FuzzScratch&) = delete;

    const std::filesystem::path& assets() const { return assets_; }
    const std::filesystem::path& data() const { return data_; }
    // The shipped assets folder the scratch assets show.
    static std::filesystem::path ShippedAssets();

    // Replaces `file` with `bytes`.
    static void Write(const std::filesystem::path& file, std::string_view bytes);
    // Removes everything in the data folder.
    void ClearData() const;

private:
    FuzzScratch();

    std::filesystem::path root_;
    std::filesystem::path assets_;
    std::filesystem::path data_;
};

}  // namespace contrail::fuzz
