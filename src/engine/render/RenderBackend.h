#pragma once
// Where a frame's draw list goes: an SDL renderer (a window, or a software renderer on a surface for
// headless screenshots), or nothing at all.

#include "engine/core/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureAtlas.h"

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Starts a frame filled with the colour.
    virtual void Clear(Color color) = 0;
    // Draws the list's batches in order, uploading the atlas pages that changed first.
    virtual void Draw(const DrawList& list, const TextureAtlas& atlas) = 0;
    // Shows the frame.
    virtual void Present() = 0;
    // Draw calls made since the last Clear.
    int drawCalls() const { return drawCalls_; }

protected:
    int drawCalls_ = 0;
};

// Draws nothing; counts what a real back end would draw.
class NullRenderBackend : public RenderBackend {
public:
    void Clear(Color) override { drawCalls_ = 0; }
    void Draw(const DrawList& list, const TextureAtlas&) override { drawCalls_ += static_cast<int>(list.batches().size()); }
    void Present() override {}
};

}  // namespace engine
