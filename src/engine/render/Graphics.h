#pragma once
// What drawing needs besides the scene: the atlas, the sprites on it, the text back end and the pixel
// scale (drawable pixels per screen pixel; sprites and glyphs are rasterised for it). One Graphics is
// current while a window or a screenshot draws; widgets ask it for sprite sizes.

#include <memory>

#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextEngine.h"
#include "engine/render/TextureAtlas.h"

namespace engine {

class Graphics {
public:
    Graphics(ImageLoader loader, float pixelScale);
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;
    ~Graphics();
    // The Graphics made last that still exists, or null.
    static Graphics* Current();

    TextureAtlas& atlas() { return atlas_; }
    SpriteLibrary& sprites() { return sprites_; }
    // Null until one is set: labels then draw nothing.
    TextEngine* text() { return text_.get(); }
    void SetTextEngine(std::unique_ptr<TextEngine> text) { text_ = std::move(text); }
    float pixelScale() const { return sprites_.pixelScale(); }
    // A new pixel scale: sprites and glyphs are rasterised again as they are next drawn.
    void SetPixelScale(float pixelScale);
    // Sprites and glyphs are rasterised again at the same scale as they are next drawn (a back end
    // lost pixels the atlas had freed).
    void Reload();
    // Changes with every reset of the atlas; widgets that keep sprite pointers check it.
    std::uint32_t generation() const { return atlas_.generation(); }

private:
    TextureAtlas atlas_;
    SpriteLibrary sprites_;
    std::unique_ptr<TextEngine> text_;
};

}  // namespace engine
