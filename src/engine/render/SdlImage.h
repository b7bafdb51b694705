#pragma once
// Sprite files through SDL_image: SVG rasterised with IMG_LoadSizedSVG_RW, PNG decoded as it is.

#include "engine/render/Image.h"

namespace engine {

// An ImageLoader: SVGs are rasterised at `scale` times the width and height they declare (at most
// 2048 pixels a side); PNGs keep their pixels and report them as their natural size. A file that
// declares a size beyond a sprite's (SpriteSizeProblem), or none, is refused before it is decoded.
bool LoadImageFile(const std::filesystem::path& file, float scale, Image& out, std::string& error);

}  // namespace engine
