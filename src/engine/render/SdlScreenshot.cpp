#include "engine/render/SdlScreenshot.h"

#include <cstdint>

#include "engine/core/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/SoftwareRenderBackend.h"

namespace engine {

bool WriteScreenshot(World& world, Graphics& graphics, int width, int height, const std::string& path, std::string& error) {
    // The pixels, their rows and the packed rows are all held at once: only a picture of a screen the
    // game takes is drawn.
    if (static_cast<std::int64_t>(width) * height > kMaxScreenPixels) {
        error = "a picture of " + std::to_string(width) + "x" + std::to_string(height) +
                " pixels is larger than any screen the game takes";
        return false;
    }
    SoftwareRenderBackend backend(width, height);
    Renderer renderer;
    renderer.Build(world, graphics, static_cast<float>(width), static_cast<float>(height));
    backend.Clear(renderer.clearColor());
    backend.Draw(renderer.drawList(), graphics.atlas());
    return SavePngFile(backend.pixels(), width, height, path, error);
}

}  // namespace engine
