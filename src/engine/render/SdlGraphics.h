#pragma once
// Graphics with the SDL back ends: sprites through SDL_image, text through SDL2_ttf and fontconfig.

#include <memory>

#include "engine/render/Graphics.h"

namespace engine {

// Text is left out (and the reason logged) when no font can be found.
std::unique_ptr<Graphics> CreateSdlGraphics(float pixelScale);

}  // namespace engine
