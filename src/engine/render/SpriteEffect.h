#pragma once
// The base of effects drawn from one sprite many times over, particle systems and trail ribbons: the
// sprite by name (none: plain colour), read from the template field "sprite", and a tint the whole
// effect is multiplied by (white: none), which fades and colour tweens change.

#include <string>
#include <vector>

#include "engine/core/Tintable.h"
#include "engine/render/Renderable.h"
#include "engine/render/SpriteRef.h"

namespace engine {

class SpriteEffect : public Renderable, public Tintable {
public:
    const std::string& sprite() const { return sprite_.name(); }
    void SetSprite(std::string name) { sprite_.SetName(std::move(name)); }
    Color tint() const override { return tint_; }
    void SetTint(Color color) override { tint_ = color; }

    // Reads "depth" and "sprite".
    void Read(FieldReader& fields) override;
    void ListSprites(std::vector<std::string>& names) const override {
        if (!sprite_.name().empty()) names.push_back(sprite_.name());
    }

protected:
    SpriteRef sprite_;
    Color tint_;
};

}  // namespace engine
