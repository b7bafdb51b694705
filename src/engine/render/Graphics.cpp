/*
 * Ties the atlas, sprites and text back end together so that they are reset as one, and keeps a
 * list of living instances whose newest is the current one.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {
std::vector<Graphics*>& Live() {
    static std::vector<Graphics*> live;
    return live;
}
}  // namespace

Graphics::Graphics(ImageLoader loader, float pixelScale)
    : sprites_(atlas_, std::move(loader), pixelScale) {
    Live().push_back(this);
}

Graphics::~Graphics() { std::erase(Live(), this); }

Graphics* Graphics::Current() { return Live().empty() ? nullptr : Live().back(); }

void Graphics::SetPixelScale(float pixelScale) {
    if (std::fabs(pixelScale - sprites_.pixelScale()) < 1e-3f) return;
    // Sprites and glyphs hold places on the atlas, so all three start over together.
    atlas_.Reset();
    sprites_.Reset(pixelScale);
    if (text_) text_->Reset();
}

void Graphics::Reload() {
    atlas_.Reset();
    sprites_.Reset(sprites_.pixelScale());
    if (text_) text_->Reset();
}

}  // namespace engine
