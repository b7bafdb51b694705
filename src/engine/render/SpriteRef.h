#pragma once
// A sprite named by a component, looked up on the current atlas once and remembered until the name or
// the atlas changes.

#include <cstdint>
#include <string>

namespace engine {

class Graphics;
struct Sprite;

class SpriteRef {
public:
    SpriteRef() = default;
    explicit SpriteRef(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void SetName(std::string name);
    // The sprite, or null when the name is empty or names no sprite.
    const Sprite* Resolve(Graphics& graphics);

private:
    std::string name_;
    const Sprite* sprite_ = nullptr;
    const Graphics* graphics_ = nullptr;  // where sprite_ was found
    std::uint32_t generation_ = 0;
};

}  // namespace engine
