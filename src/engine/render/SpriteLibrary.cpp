#include "engine/render/SpriteLibrary.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace engine {

SpriteLibrary::SpriteLibrary(TextureAtlas& atlas, ImageLoader loader, float pixelScale)
    : atlas_(atlas), loader_(std::move(loader)), pixelScale_(pixelScale) {}

const Sprite* SpriteLibrary::Find(std::string_view name) {
    auto it = sprites_.find(name);
    const Sprite* sprite = it != sprites_.end() ? &it->second : Load(name);
    return sprite->region.valid() ? sprite : nullptr;
}

const Sprite* SpriteLibrary::Load(std::string_view name) {
    Sprite& sprite = sprites_[std::string(name)];
    sprite.name = std::string(name);
    std::string resource = "Sprites/" + sprite.name;
    std::filesystem::path file = Resources::Locate(resource, {".svg", ".png"});
    if (file.empty()) {
        Log::Error("Sprite not found: " + sprite.name);
        return &sprite;
    }
    Image image;
    std::string error;
    if (!loader_ || !loader_(file, pixelScale_, image, error)) {
        Log::Error("Sprite " + sprite.name + " cannot be read: " + error);
        return &sprite;
    }
    sprite.size = image.naturalSize;
    sprite.region = atlas_.Add(image.width, image.height, image.pixels.data(), image.width);
    if (!sprite.region.valid()) Log::Error("Sprite " + sprite.name + " does not fit the atlas");
    return &sprite;
}

int SpriteLibrary::LoadAll() {
    std::error_code ec;
    std::filesystem::path dir = Resources::Root() / "Sprites";
    int loaded = 0;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const auto& path = it->path();
        if (!it->is_regular_file(ec) || (path.extension() != ".svg" && path.extension() != ".png")) continue;
        std::string name = std::filesystem::relative(path, dir, ec).replace_extension().generic_string();
        loaded += Find(name) != nullptr;
    }
    return loaded;
}

void SpriteLibrary::Reset(float pixelScale) {
    sprites_.clear();
    pixelScale_ = pixelScale;
}

}  // namespace engine
