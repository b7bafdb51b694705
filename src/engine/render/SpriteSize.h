#pragma once
// The natural size of a sprite in UI units, read from its file without drawing anything: an SVG's
// width and height (or its viewBox), a PNG's pixels. Widgets size themselves by it, so layouts and
// button areas are the same whether or not a frame is ever drawn.

#include <string_view>

#include "engine/core/Vector.h"

namespace engine {

// (0, 0) when there is no such sprite or its size cannot be read. Answers are cached per assets root.
Vector2 SpriteNaturalSize(std::string_view name);

}  // namespace engine
