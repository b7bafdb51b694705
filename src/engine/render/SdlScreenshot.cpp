#include "engine/render/SdlScreenshot.h"

#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderBackend.h"

namespace engine {

bool WriteScreenshot(World& world, Graphics& graphics, int width, int height, const std::string& path, std::string& error) {
    std::unique_ptr<SdlRenderBackend> backend = SdlRenderBackend::CreateOffscreen(width, height, error);
    if (!backend) return false;
    Renderer renderer;
    renderer.Build(world, graphics, static_cast<float>(width), static_cast<float>(height));
    backend->Clear(renderer.clearColor());
    backend->Draw(renderer.drawList(), graphics.atlas());
    return backend->SavePng(path, error);
}

}  // namespace engine
