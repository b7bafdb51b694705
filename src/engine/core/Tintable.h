#pragma once
// Something drawn with a colour and alpha that tweens and effects may change: sprite widgets, labels,
// sprite renderers. Found on an object with GameObject::GetComponent<Tintable>().

#include "engine/core/Color.h"

namespace engine {

class Tintable {
public:
    virtual ~Tintable() = default;
    virtual Color tint() const = 0;
    virtual void SetTint(Color color) = 0;
};

}  // namespace engine
