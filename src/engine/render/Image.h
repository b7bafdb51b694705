#pragma once
// A decoded picture in 32-bit ARGB (0xAARRGGBB), and the loader that turns a sprite file into one.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Vector.h"

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // width * height, rows top to bottom
    Vector2 naturalSize;                // the picture's own size in UI units (an SVG's width and height)
};

// Reads a picture file; vector pictures are rasterised at `scale` times their own size. False (with a
// reason) when the file cannot be read.
using ImageLoader = std::function<bool(const std::filesystem::path& file, float scale, Image& out, std::string& error)>;

}  // namespace engine
