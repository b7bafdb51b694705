#pragma once
// The assets a template names in its fields (sprites, sounds, texts by localisation key) and the
// assets the code asks for by name. While a recorder lives, every such name read from a template is
// noted with the place that names it, so the data check can look each one up; during a run nothing is
// noted and nothing is kept.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ASSET_KIND { TEMPLATE, SPRITE, SOUND, TEXT };

struct AssetUse {
    ASSET_KIND kind;
    std::string name;   // resource path (templates, sounds), sprite name, or localisation key
    std::string where;  // who asks for it: "file: /json/path" or a place in the code
};

class AssetUseRecorder {
public:
    // Notes every use into `uses` until destroyed; one recorder at a time.
    explicit AssetUseRecorder(std::vector<AssetUse>& uses);
    AssetUseRecorder(const AssetUseRecorder&) = delete;
    AssetUseRecorder& operator=(const AssetUseRecorder&) = delete;
    ~AssetUseRecorder();

    // Notes a use while a recorder lives; does nothing otherwise. Empty names are not uses.
    static void Note(ASSET_KIND kind, std::string_view name, std::string_view where);

private:
    std::vector<AssetUse>* previous_;  // the recorder this one interrupted, restored at its end
};

}  // namespace engine
