/*
 * Builds a private folder tree for the process, where loaders read assets and write data. The
 * constructor makes the tree, Write puts input bytes into it, ClearData empties the data half
 * between inputs, and the destructor deletes it all. Shipped files appear as links, so new bytes
 * must replace a link and not follow it.
 */
#include "FuzzScratch.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace contrail::fuzz {

namespace fs = std::filesystem;

namespace {
// Scratch files live in memory when the system offers it: the loaders under test write and rename.
fs::path TempBase() {
    // A variable that is set but empty counts as unset.
    if (const char* dir = std::getenv("CONTRAIL_FUZZ_TMP"); dir && *dir) return dir;
    std::error_code ec;
    if (fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return fs::temp_directory_path();
}

// A folder of links to each file of `from`.
void LinkFolder(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const fs::directory_entry& entry : fs::directory_iterator(from))
        fs::create_symlink(entry.path(), to / entry.path().filename());
}
}  // namespace

// The path must be absolute because a relative link target would resolve against the link's own
// folder.
fs::path FuzzScratch::ShippedAssets() { return fs::absolute(CONTRAIL_ASSETS); }

FuzzScratch::FuzzScratch() {
    // mkdtemp overwrites the X's in place, so pattern holds the real folder name afterwards.
    std::string pattern = (TempBase() / "contrail-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder from " + pattern);
    root_ = pattern;
    assets_ = root_ / "assets";
    data_ = root_ / "data";
    fs::create_directories(assets_);
    fs::create_directories(data_);
    for (const fs::directory_entry& entry : fs::directory_iterator(ShippedAssets())) {
        std::string name = entry.path().filename().string();
        // Linking these two folders whole would send a new file such as Scenes/Fuzz.json into the
        // shipped assets.
        if (name == "Scenes" || name == "Localization") LinkFolder(entry.path(), assets_ / name);
        else fs::create_symlink(entry.path(), assets_ / name);
    }
    fs::create_directories(assets_ / "Fuzz");
}

FuzzScratch::~FuzzScratch() {
    std::error_code ec;
    // remove_all deletes links without following them, and the error code keeps a failure from
    // throwing out of the destructor.
    fs::remove_all(root_, ec);
}

FuzzScratch& FuzzScratch::Get() {
    static FuzzScratch scratch;
    return scratch;
}

void FuzzScratch::Write(const fs::path& file, std::string_view bytes) {
    std::error_code ec;
    fs::remove(file, ec);  // never write through a link to a shipped file
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write the scratch file " + file.string());
}

void FuzzScratch::ClearData() const {
    for (const fs::directory_entry& entry : fs::directory_iterator(data_)) fs::remove_all(entry.path());
}

}  // namespace contrail::fuzz
