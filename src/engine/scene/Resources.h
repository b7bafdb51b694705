#pragma once
// The resource store: assets are found by path under the assets folder without extension
// ("Prefab/GameObject/Missile/Missile" -> assets/Prefab/GameObject/Missile/Missile.json). Templates
// are parsed and checked once and cached.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Template.h"

namespace engine {

class Resources {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    // The file of a resource with one of the given extensions (first that exists), or empty.
    static std::filesystem::path Locate(std::string_view resourcePath, std::initializer_list<std::string_view> extensions);
    // A checked template; throws AssetError naming the path when it is missing or broken.
    static std::shared_ptr<const Template> LoadTemplate(std::string_view resourcePath);
    // A text asset (".json" or ".txt"); throws AssetError when missing.
    static std::string LoadText(std::string_view resourcePath);
    // A JSON document (".json"); throws AssetError naming the file when missing, malformed or holding
    // a repeated key (named by its JSON pointer). The file read is written to `file` when given.
    static nlohmann::json LoadJson(std::string_view resourcePath, std::string* file = nullptr);
    static void ClearCache();
};

}  // namespace engine
