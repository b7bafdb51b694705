#pragma once
// A picture of the world as its cameras see it, drawn by SDL's software renderer on a surface (the
// same drawing code a window uses) and written as a PNG.

#include <string>

namespace engine {

class Graphics;
class World;

// Draws a width x height frame and writes it to `path`; false (with the reason) when it cannot.
bool WriteScreenshot(World& world, Graphics& graphics, int width, int height, const std::string& path, std::string& error);

}  // namespace engine
