#pragma once
// A picture of the world as its cameras see it: the draw list a window draws, filled in memory by the
// software back end, written as a PNG file.

#include <string>

namespace engine {

class Graphics;
class World;

// Draws a width x height frame and writes it to `path`; false (with the reason) when it cannot.
bool WriteScreenshot(World& world, Graphics& graphics, int width, int height, const std::string& path, std::string& error);

}  // namespace engine
