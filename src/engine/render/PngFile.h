#pragma once
// Screenshots as PNG files, written straight through zlib at its fastest level: a 720 x 1280 picture
// is encoded in a few milliseconds, where a general image library's default level takes tens.

#include <cstdint>
#include <string>

namespace engine {

// Writes width x height opaque ARGB pixels (rows top to bottom) as an 8-bit RGB PNG file. Only a
// regular file (or a new one) is written: anything else at `path` is refused, with what it is in
// `error`, and left alone.
bool SavePngFile(const std::uint32_t* pixels, int width, int height, const std::string& path, std::string& error);

}  // namespace engine
