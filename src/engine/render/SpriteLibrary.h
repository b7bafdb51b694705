#pragma once
// Sprites by name: "Warning" is assets/Sprites/Warning.svg (or .png), rasterised once for the current
// pixel scale and packed onto the atlas the first time it is asked for.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/TextureAtlas.h"

namespace engine {

struct Sprite {
    std::string name;
    AtlasRegion region;  // invalid when the file is missing or unreadable
    Vector2 size;        // natural size in UI units
};

class SpriteLibrary {
public:
    SpriteLibrary(TextureAtlas& atlas, ImageLoader loader, float pixelScale);

    // The sprite of that name, or null when there is no such sprite (reported once per name). The
    // pointer stays valid until Reset.
    const Sprite* Find(std::string_view name);
    // Loads the named sprites that are not loaded yet, rasterising them on several threads at once
    // (packed in the order named); returns how many it loaded.
    int Preload(const std::vector<std::string>& names);
    // Forgets every sprite; the next Find rasterises at the new scale.
    void Reset(float pixelScale);
    float pixelScale() const { return pixelScale_; }
    // The file a sprite name is loaded from (Sprites/<name>.svg, else .png), or empty when none exists.
    static std::filesystem::path FileOf(std::string_view name);
    std::size_t loadedCount() const { return sprites_.size(); }

private:
    const Sprite* Load(std::string_view name);
    // Packs a rasterised image as the named sprite, or reports why there is none.
    const Sprite* Store(const std::string& name, Image& image, bool found, bool ok, const std::string& error);

    TextureAtlas& atlas_;
    ImageLoader loader_;
    float pixelScale_;
    std::map<std::string, Sprite, std::less<>> sprites_;  // missing names stay listed, with no region
};

}  // namespace engine
