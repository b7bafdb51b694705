/*
 * Remembers a lookup, null results included, for one graphics object and generation. A new name
 * clears the stored graphics pointer, which makes the next Resolve search again.
 */
#include "engine/render/SpriteRef.h"

#include "engine/render/Graphics.h"

namespace engine {

void SpriteRef::SetName(std::string name) {
    if (name == name_) return;
    name_ = std::move(name);
    graphics_ = nullptr;
}

const Sprite* SpriteRef::Resolve(Graphics& graphics) {
    if (graphics_ == &graphics && generation_ == graphics.generation()) return sprite_;
    graphics_ = &graphics;
    generation_ = graphics.generation();
    sprite_ = name_.empty() ? nullptr : graphics.sprites().Find(name_);
    return sprite_;
}

}  // namespace engine
