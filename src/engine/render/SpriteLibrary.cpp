/*
 * Turns sprite names into atlas regions through a map that remembers failures as well as
 * successes. Find loads one missing name on the calling thread, while Preload runs the image
 * loader in parallel and then packs the results one after another. Both end in Store, which is
 * where map entries are made and the atlas is written. Reset empties the map but leaves the atlas
 * alone.
 */
#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/WorkerPool.h"
#include "engine/scene/Resources.h"

namespace engine {

SpriteLibrary::SpriteLibrary(TextureAtlas& atlas, ImageLoader loader, float pixelScale)
    : atlas_(atlas), loader_(std::move(loader)), pixelScale_(pixelScale) {}

const Sprite* SpriteLibrary::Find(std::string_view name) {
    auto it = sprites_.find(name);
    const Sprite* sprite = it != sprites_.end() ? &it->second : Load(name);
    // A name that failed keeps an entry with an invalid region, so later calls return null without
    // touching the disk or logging again.
    return sprite->region.valid() ? sprite : nullptr;
}

std::filesystem::path SpriteLibrary::FileOf(std::string_view name) {
    return Resources::Locate("Sprites/" + std::string(name), {".svg", ".png"});
}

const Sprite* SpriteLibrary::Store(const std::string& name, Image& image, bool found, bool ok, const std::string& error) {
    // Map nodes do not move on insertion, so pointers handed out earlier survive later loads.
    Sprite& sprite = sprites_[name];
    sprite.name = name;
    if (!found) Log::Error("Sprite not found: " + name);
    else if (!ok) Log::Error("Sprite " + name + " cannot be read: " + error);
    if (!ok) return &sprite;
    sprite.size = image.naturalSize;
    sprite.region = atlas_.Add(image.width, image.height, image.pixels.data(), image.width);
    if (!sprite.region.valid()) Log::Error("Sprite " + name + " does not fit the atlas");
    return &sprite;
}

const Sprite* SpriteLibrary::Load(std::string_view name) {
    std::string key(name);
    std::filesystem::path file = FileOf(key);
    Image image;
    std::string error = "no image loader";
    bool ok = !file.empty() && loader_ && loader_(file, pixelScale_, image, error);
    return Store(key, image, !file.empty(), ok, error);
}

int SpriteLibrary::Preload(const std::vector<std::string>& names) {
    std::vector<std::string> wanted;
    // Repeats within the list are dropped here, since a name stored twice would be packed onto the
    // atlas twice.
    for (const std::string& n : names)
        if (!n.empty() && !sprites_.count(n) && std::find(wanted.begin(), wanted.end(), n) == wanted.end()) wanted.push_back(n);
    if (wanted.empty() || !loader_) return 0;
    std::vector<std::filesystem::path> files;
    for (const std::string& n : wanted) files.push_back(FileOf(n));
    std::vector<Image> images(wanted.size());
    std::vector<std::string> errors(wanted.size());
    // Bytes rather than vector<bool>, whose packed bits would make neighbouring writes from
    // different workers a data race.
    std::vector<char> ok(wanted.size(), 0);
    auto load = [&](int piece) {  // sprites are rasterised side by side on the shared workers
        const auto i = static_cast<std::size_t>(piece);
        ok[i] = !files[i].empty() && loader_(files[i], pixelScale_, images[i], errors[i]);
    };
    // Each piece writes only its own slots, and the results are read right after this call, so
    // every piece must have finished by then.
    WorkerPool::Shared().ForEach(static_cast<int>(wanted.size()), load);
    int loaded = 0;
    // Packing in list order on this thread keeps the atlas layout independent of which worker
    // finished first.
    for (std::size_t i = 0; i < wanted.size(); ++i)
        loaded += Store(wanted[i], images[i], !files[i].empty(), ok[i] != 0, errors[i])->region.valid();
    return loaded;
}

void SpriteLibrary::Reset(float pixelScale) {
    sprites_.clear();
    pixelScale_ = pixelScale;
}

}  // namespace engine
