#include "engine/render/FontFiles.h"

#include <filesystem>
#include <system_error>

namespace engine {

namespace {
// Where the page puts its fonts, in the order the chain takes them.
constexpr const char* kFolder = "/fonts";
constexpr const char* kFiles[] = {"NanumGothicBold.ttf", "DejaVuSans-Bold.ttf"};
}  // namespace

const std::vector<std::string>& FontFiles() {
    static const std::vector<std::string> chain = [] {
        std::vector<std::string> files;
        for (const char* name : kFiles) {
            std::filesystem::path file = std::filesystem::path(kFolder) / name;
            std::error_code ec;
            if (std::filesystem::is_regular_file(file, ec)) files.push_back(file.string());
        }
        return files;
    }();
    return chain;
}

std::string NoFontFilesMessage() { return std::string("no font file in ") + kFolder; }

}  // namespace engine
