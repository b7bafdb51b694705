#pragma once
// The natural size of a sprite in UI units, read from its file without drawing anything: an SVG's
// width and height (or its viewBox), a PNG's pixels. Widgets size themselves by it, so layouts and
// button areas are the same whether or not a frame is ever drawn.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Vector.h"

namespace engine {

// The largest sprite decoded: at most kMaxSpriteSide pixels a side and kMaxSpritePixels in all, as its
// file declares them (our largest is 680 x 360). A larger one is refused before anything is decoded.
inline constexpr float kMaxSpriteSide = 8192.0f;
inline constexpr double kMaxSpritePixels = 4096.0 * 4096.0;
// The largest sprite file read.
inline constexpr std::size_t kMaxSpriteFileBytes = std::size_t{16} << 20;

// The size an SVG's text declares on its <svg> element (its width and height, else its viewBox), or
// (0, 0) when it declares none this reader understands.
Vector2 SvgDeclaredSize(std::string_view text);
// The size in a PNG file's header, or (0, 0) when the bytes do not start as a PNG file.
Vector2 PngDeclaredSize(std::string_view bytes);
// Empty when a sprite of `size` may be decoded; else why not, for a message.
std::string SpriteSizeProblem(Vector2 size);

// (0, 0) when there is no such sprite or its size cannot be read. Answers are cached per assets root.
Vector2 SpriteNaturalSize(std::string_view name);

}  // namespace engine
