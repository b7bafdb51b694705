#pragma once
// The SDL back end: draws each batch of a draw list with one SDL_RenderGeometryRaw call, from one
// texture per atlas page, into a window's renderer (or, for comparisons, SDL's software renderer on a
// surface). Headless pictures are filled by SoftwareRenderBackend instead, from the same draw list.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class SdlRenderBackend : public RenderBackend {
public:
    // Draws with a renderer it does not own (a window's).
    explicit SdlRenderBackend(SDL_Renderer* renderer);
    // A software renderer on a width x height ARGB surface, owned by the back end; null (with the
    // reason) when SDL cannot make one.
    static std::unique_ptr<SdlRenderBackend> CreateOffscreen(int width, int height, std::string& error);
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;
    ~SdlRenderBackend() override;

    void Clear(Color color) override;
    void Draw(const DrawList& list, const TextureAtlas& atlas) override;
    void Present() override;

    // Draws every quad of the list with its own copy call (SDL_RenderCopyExF): the way a renderer
    // without batching would, for the benchmark to compare against.
    void DrawPerQuad(const DrawList& list, const TextureAtlas& atlas);
    // Shows a picture filled elsewhere (by the software back end) over the whole logical area: a
    // window on SDL's own software renderer draws faster this way.
    void ShowPicture(const std::uint32_t* pixels, int width, int height);
    // The renderer lost its textures (SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET): upload again.
    // Pages whose pixels were released cannot be: their atlas must be filled again (Graphics::Reload).
    void InvalidateTextures();
    // Frees the pixels of every atlas page this back end holds whole in a texture, so an atlas drawn
    // only here is not kept twice; what is added to those pages later is uploaded as it comes.
    void ReleaseUploaded(TextureAtlas& atlas) const;
    SDL_Renderer* renderer() const { return renderer_; }

private:
    struct PageTexture {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;  // the page version last uploaded
    };

    void Upload(const TextureAtlas& atlas);
    void ApplyClip(const DrawList& list, int clip);
    void DestroyTextures();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // the offscreen target, when the back end owns its renderer
    bool ownsRenderer_ = false;
    std::vector<PageTexture> pages_;
    SDL_Texture* picture_ = nullptr;  // for ShowPicture
    int pictureW_ = 0, pictureH_ = 0;
    std::uint32_t generation_ = 0;  // atlas generation the textures belong to
    int appliedClip_ = -2;          // clip index set on the renderer, -2: unknown
};

}  // namespace engine
