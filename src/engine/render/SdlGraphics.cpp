/*
 * Builds a Graphics that loads sprites with LoadImageFile and gives it a text engine that adds
 * glyphs to that same atlas; if none can be made, Graphics is returned without one.
 */
#include "engine/render/SdlGraphics.h"

#include "engine/core/Log.h"
#include "engine/render/SdlImage.h"
#include "engine/render/SdlTextEngine.h"

namespace engine {

std::unique_ptr<Graphics> CreateSdlGraphics(float pixelScale) {
    auto graphics = std::make_unique<Graphics>(LoadImageFile, pixelScale);
    std::string error;
    std::unique_ptr<SdlTextEngine> text = SdlTextEngine::Create(graphics->atlas(), error);
    if (text) graphics->SetTextEngine(std::move(text));
    else Log::Error("Labels will not be drawn: " + error);
    return graphics;
}

}  // namespace engine
