/*
 * Draws one frame of a world in memory and saves it as a PNG, needing no window or SDL renderer.
 */
#include "engine/render/SdlScreenshot.h"

#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/SoftwareRenderBackend.h"

namespace engine {

bool WriteScreenshot(World& world, Graphics& graphics, int width, int height, const std::string& path, std::string& error) {
    SoftwareRenderBackend backend(width, height);
    Renderer renderer;
    // Build comes first, since the clear colour and draw list are read from the renderer
    // afterwards.
    renderer.Build(world, graphics, static_cast<float>(width), static_cast<float>(height));
    backend.Clear(renderer.clearColor());
    backend.Draw(renderer.drawList(), graphics.atlas());
    return SavePngFile(backend.pixels(), width, height, path, error);
}

}  // namespace engine
