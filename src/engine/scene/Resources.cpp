#include "engine/scene/Resources.h"

#include <map>

#include "engine/core/JsonText.h"
#include "engine/core/RegularFile.h"
#include "engine/core/TextFormat.h"
#include "engine/scene/AssetError.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
struct Store {
    fs::path root = "assets";
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates;
    std::vector<std::string> loading;  // templates being loaded, to catch a template that includes itself
};
Store& S() {
    static Store store;
    return store;
}

bool SafeResourcePath(std::string_view path) {
    // Resource paths are relative and stay inside the assets folder.
    if (path.empty() || path.front() == '/') return false;
    // Whole path parts are compared, so "a/../b" is refused while "a..b" passes.
    for (fs::path part : fs::path(path))
        if (part == "..") return false;
    return true;
}

// Far beyond any table or template of ours; a file past it is refused, not read in whole.
constexpr std::size_t kMaxAssetBytes = std::size_t{64} << 20;

// Only a regular file is read: a named pipe or a device in the assets is refused, never waited on.
std::string ReadFile(const fs::path& file) {
    std::string text, error;
    if (!ReadRegularFile(file, kMaxAssetBytes, text, error)) throw AssetError(file.string(), "", error);
    return text;
}
}  // namespace

void Resources::SetRoot(fs::path root) {
    S().root = std::move(root);
    // Cached templates are keyed by resource path alone, so those read under the old root would
    // otherwise still be returned.
    ClearCache();
}

const fs::path& Resources::Root() { return S().root; }

fs::path Resources::Locate(std::string_view resourcePath, std::initializer_list<std::string_view> extensions) {
    if (!SafeResourcePath(resourcePath)) return {};
    for (std::string_view ext : extensions) {
        fs::path p = S().root / (std::string(resourcePath) + std::string(ext));
        std::error_code ec;
        // With the error code, a failed file query counts as no match instead of throwing.
        if (fs::is_regular_file(p, ec)) return p;
    }
    return {};
}

nlohmann::json Resources::LoadJson(std::string_view resourcePath, std::string* fileOut) {
    fs::path file = Locate(resourcePath, {".json"});
    if (file.empty()) throw AssetError(std::string(resourcePath), "", "no such resource (looked for " +
                                       (S().root / (std::string(resourcePath) + ".json")).string() + ")");
    if (fileOut) *fileOut = file.string();
    nlohmann::json document;
    JsonProblem problem;
    const std::string text = ReadFile(file);
    if (!ParseJson(text, document, problem)) throw AssetError(file.string(), problem.where, problem.what);
    // The JSON library keeps the last of a repeated key without a word; which one was meant nobody
    // can tell.
    if (std::vector<std::string> repeated = FindJsonDuplicateKeys(text); !repeated.empty())
        throw AssetError(file.string(), PrintableText(repeated.front()), "the key is repeated");
    return document;
}

std::string Resources::LoadText(std::string_view resourcePath) {
    fs::path file = Locate(resourcePath, {".json", ".txt"});
    if (file.empty()) throw AssetError(std::string(resourcePath), "", "no such resource");
    return ReadFile(file);
}

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view resourcePath) {
    Store& s = S();
    if (auto it = s.templates.find(resourcePath); it != s.templates.end()) return it->second;
    for (const std::string& p : s.loading)
        if (p == resourcePath) throw AssetError(std::string(resourcePath), "", "template includes itself");
    std::string file;
    nlohmann::json root = LoadJson(resourcePath, &file);
    s.loading.emplace_back(resourcePath);
    std::shared_ptr<const Template> t;
    try {
        t = std::make_shared<const Template>(std::string(resourcePath), file, std::move(root));
    } catch (...) {
        // A path left in the list would make a later load of it fail as including itself.
        s.loading.pop_back();
        throw;
    }
    s.loading.pop_back();
    // Only a template that passed its check is cached; a failed one is read again on the next
    // request.
    s.templates.emplace(std::string(resourcePath), t);
    return t;
}

void Resources::ClearCache() { S().templates.clear(); }

}  // namespace engine
