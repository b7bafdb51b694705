/*
 * Picks the data folder once at start: the caller's if given, else SDL's. Until Init succeeds, Get
 * answers with the directory that was current at the first call.
 */
#include "engine/storage/DataPath.h"

#include <SDL.h>

#include "engine/core/RegularFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
fs::path& Current() {
    static fs::path path = fs::current_path();
    return path;
}
}  // namespace

bool DataPath::Init(const std::string& overrideDir, std::string& error) {
    fs::path dir;
    if (!overrideDir.empty()) {
        dir = overrideDir;
    } else {
        char* pref = SDL_GetPrefPath("", "Contrail");
        if (!pref) {
            error = std::string("no per-user data folder: ") + SDL_GetError();
            return false;
        }
        dir = pref;
        // SDL leaves freeing the string to the caller; `dir` holds its own copy by now.
        SDL_free(pref);
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
        error = "cannot create the data folder " + PrintablePath(dir) + ": " + ec.message();
        return false;
    }
    // Absolute, so that a later change of working directory does not move the folder.
    Current() = fs::absolute(dir, ec);
    return true;
}

const fs::path& DataPath::Get() { return Current(); }

}  // namespace engine
