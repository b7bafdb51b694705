/*
 * Keeps one SDL texture per atlas page and draws a list's batches from them. Draw first runs
 * Upload, which brings the textures level with the atlas by comparing page versions, then sets
 * clip and blend mode and hands SDL the shared vertex array with the batch's range of indices. The
 * atlas generation tells whether the textures still belong to the atlas at all. The last clip set
 * is remembered to save calls, so code here that changes the renderer's clip directly must also
 * mark it unknown with -2. A frame runs Clear, Draw, Present, or ShowPicture in place of the first
 * two.
 */
#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>

#include <cmath>
#include <cstddef>

#include "engine/core/Log.h"

namespace engine {

// Draw casts a pointer to the first vertex's colour to SDL_Color. Only the size is checked here,
// so the order of the channels in Color32 has to stay red, green, blue, alpha as well.
static_assert(sizeof(Color32) == sizeof(SDL_Color), "vertex colours are handed to SDL as they are");

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer) : renderer_(renderer) {}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateOffscreen(int width, int height, std::string& error) {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        error = SDL_GetError();
        // No back end exists yet to own the surface, so it is freed by hand on this path; once the
        // fields below are set, the destructor does it.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    auto backend = std::make_unique<SdlRenderBackend>(renderer);
    backend->surface_ = surface;
    backend->ownsRenderer_ = true;
    return backend;
}

// The order matters: destroying a renderer also destroys its textures, so they go first, and the
// surface goes last because the software renderer draws into it. A borrowed renderer must
// therefore outlive the back end.
SdlRenderBackend::~SdlRenderBackend() {
    DestroyTextures();
    if (ownsRenderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SdlRenderBackend::DestroyTextures() {
    for (PageTexture& p : pages_)
        if (p.texture) SDL_DestroyTexture(p.texture);
    pages_.clear();
    if (picture_) SDL_DestroyTexture(picture_);
    picture_ = nullptr;
}

void SdlRenderBackend::ShowPicture(const std::uint32_t* pixels, int width, int height) {
    // The texture is reused while the size stays the same. If creating it fails, picture_ is left
    // null, so the next call tries again.
    if (!picture_ || pictureW_ != width || pictureH_ != height) {
        if (picture_) SDL_DestroyTexture(picture_);
        picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        pictureW_ = width;
        pictureH_ = height;
        if (!picture_) return;
    }
    SDL_UpdateTexture(picture_, nullptr, pixels, width * 4);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The clip was just changed behind ApplyClip's back; without this, a later batch with the
    // remembered index would be drawn unclipped.
    appliedClip_ = -2;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
    drawCalls_ = 1;
}

void SdlRenderBackend::InvalidateTextures() {
    // Version 0 is what a new PageTexture starts with, so the next Upload treats the page as never
    // filled, while the texture object itself is kept.
    for (PageTexture& p : pages_) p.version = 0;
}

void SdlRenderBackend::ReleaseUploaded(TextureAtlas& atlas) const {
    if (atlas.generation() != generation_) return;
    for (int i = 0; i < atlas.pageCount() && i < static_cast<int>(pages_.size()); ++i) {
        const PageTexture& page = pages_[static_cast<std::size_t>(i)];
        // A texture even one version behind keeps its page's pixels in memory, since Upload still
        // has to read them.
        if (page.texture && page.version == atlas.pageVersion(i) && atlas.pagePixels(i)) atlas.ReleasePixels(i);
    }
}


void SdlRenderBackend::Upload(const TextureAtlas& atlas) {
    if (atlas.generation() != generation_) {
        DestroyTextures();
        generation_ = atlas.generation();
    }
    while (static_cast<int>(pages_.size()) < atlas.pageCount()) {
        int i = static_cast<int>(pages_.size());
        PageTexture page;
        page.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, atlas.pageWidth(i),
                                         atlas.pageHeight(i));
        if (!page.texture) Log::Error(std::string("Cannot make an atlas texture: ") + SDL_GetError());
        else SDL_SetTextureScaleMode(page.texture, SDL_ScaleModeLinear);
        // Added even when creation failed, so that an index in pages_ stays equal to the atlas
        // page number. Draw skips such a page, and creation is not tried again until the
        // generation changes.
        pages_.push_back(page);
    }
    for (int i = 0; i < atlas.pageCount(); ++i) {
        PageTexture& page = pages_[static_cast<std::size_t>(i)];
        if (!page.texture || page.version == atlas.pageVersion(i)) continue;
        if (atlas.pageReleased(i)) {
            // Only the additions since the pixels were freed are in memory, each on its own. A
            // texture that lost what memory no longer holds waits for the atlas to be filled again.
            if (page.version < atlas.pageReleasedAt(i)) continue;
            const int width = atlas.pageWidth(i);
            for (const auto& [version, r] : atlas.Changes(i)) {
                // With the texture at version 5 and changes 4, 6 and 7 listed, 6 and 7 are
                // uploaded.
                if (version <= page.version) continue;
                SDL_Rect rect{r.x, r.y, r.w, r.h};
                SDL_UpdateTexture(page.texture, &rect, atlas.pagePixels(i) + static_cast<std::ptrdiff_t>(r.y) * width + r.x, width * 4);
            }
            page.version = atlas.pageVersion(i);
            continue;
        }
        ScreenRect r = atlas.ChangedSince(i, page.version);
        if (r.w > 0 && r.h > 0) {
            SDL_Rect rect{r.x, r.y, r.w, r.h};
            const int width = atlas.pageWidth(i);
            // The first changed pixel: on a page 1024 wide, a rectangle at x 10, y 2 starts 2 *
            // 1024 + 10 = 2058 pixels in. The pitch below is the whole page's row in bytes, 4096
            // here, not the rectangle's.
            const std::uint32_t* first = atlas.pagePixels(i) + static_cast<std::ptrdiff_t>(r.y) * width + r.x;
            SDL_UpdateTexture(page.texture, &rect, first, width * 4);
        }
        // Taken over even when the rectangle is empty, so the same versions are not looked up
        // again next frame.
        page.version = atlas.pageVersion(i);
    }
}

void SdlRenderBackend::Clear(Color color) {
    drawCalls_ = 0;
    appliedClip_ = -2;
    SDL_RenderSetClipRect(renderer_, nullptr);
    int logicalW = 0, logicalH = 0;
    SDL_RenderGetLogicalSize(renderer_, &logicalW, &logicalH);
    if (logicalW > 0) {  // the letterbox bars stay black; the picture gets the colour
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawColor(renderer_, Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b), 255);
        // Fills the logical area alone, unlike SDL_RenderClear, which covers the bars too. It
        // obeys the clip, which is why that is lifted above.
        SDL_RenderFillRect(renderer_, nullptr);
        return;
    }
    SDL_SetRenderDrawColor(renderer_, Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b), 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderBackend::ApplyClip(const DrawList& list, int clip) {
    if (clip == appliedClip_) return;
    appliedClip_ = clip;
    if (clip < 0) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const ScreenRect& r = list.clips()[static_cast<std::size_t>(clip)];
    SDL_Rect rect{r.x, r.y, std::max(0, r.w), std::max(0, r.h)};
    SDL_RenderSetClipRect(renderer_, &rect);
}

namespace {
SDL_BlendMode ToSdl(BlendMode blend) { return blend == BlendMode::ADDITIVE ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }
}  // namespace

void SdlRenderBackend::Draw(const DrawList& list, const TextureAtlas& atlas) {
    Upload(atlas);
    const std::vector<Vertex>& v = list.vertices();
    // Tested after Upload, so new sprites reach their textures even with nothing to draw; it also
    // guards v[0] below.
    if (v.empty()) return;
    const int vertexCount = static_cast<int>(v.size());
    constexpr int stride = static_cast<int>(sizeof(Vertex));
    for (const DrawBatch& batch : list.batches()) {
        if (batch.indexCount == 0 || batch.page >= static_cast<int>(pages_.size())) continue;
        SDL_Texture* texture = pages_[static_cast<std::size_t>(batch.page)].texture;
        if (!texture) continue;
        ApplyClip(list, batch.clip);
        SDL_SetTextureBlendMode(texture, ToSdl(batch.blend));
        // Position, colour and texture coordinates are read from the same interleaved vertices,
        // one stride apart. Indices count from the start of the whole array, so a batch moves only
        // the index pointer.
        SDL_RenderGeometryRaw(renderer_, texture, &v[0].x, stride, reinterpret_cast<const SDL_Color*>(&v[0].color), stride,
                              &v[0].u, stride, vertexCount, list.indices().data() + batch.firstIndex, batch.indexCount,
                              static_cast<int>(sizeof(int)));
        ++drawCalls_;
    }
}

void SdlRenderBackend::DrawPerQuad(const DrawList& list, const TextureAtlas& atlas) {
    Upload(atlas);
    const std::vector<Vertex>& v = list.vertices();
    const std::vector<int>& idx = list.indices();
    for (const DrawBatch& batch : list.batches()) {
        SDL_Texture* texture = pages_[static_cast<std::size_t>(batch.page)].texture;
        const float pw = static_cast<float>(atlas.pageWidth(batch.page)), ph = static_cast<float>(atlas.pageHeight(batch.page));
        ApplyClip(list, batch.clip);
        SDL_SetTextureBlendMode(texture, ToSdl(batch.blend));
        // Quads are written as corners 0 1 2 0 2 3: corner 0 top-left, 1 top-right, 3 bottom-left.
        for (int i = batch.firstIndex; i + 5 < batch.firstIndex + batch.indexCount; i += 6) {
            const Vertex& a = v[static_cast<std::size_t>(idx[static_cast<std::size_t>(i)])];
            const Vertex& b = v[static_cast<std::size_t>(idx[static_cast<std::size_t>(i + 1)])];
            const Vertex& d = v[static_cast<std::size_t>(idx[static_cast<std::size_t>(i + 5)])];
            float w = std::hypot(b.x - a.x, b.y - a.y), h = std::hypot(d.x - a.x, d.y - a.y);
            float angle = std::atan2(b.y - a.y, b.x - a.x) * 57.29578f;
            // The midpoint of the diagonal from corner 1 to corner 3, about which SDL turns the
            // upright rectangle. Corners 0, 1 and 3 at (100,100), (100,140) and (80,100) give w
            // 40, h 20, angle 90 and centre (90,120), so dst starts at (70,110).
            float cx = (b.x + d.x) * 0.5f, cy = (b.y + d.y) * 0.5f;
            SDL_FRect dst{cx - w * 0.5f, cy - h * 0.5f, w, h};
            float u0 = std::min(a.u, b.u), u1 = std::max(a.u, b.u), v0 = std::min(a.v, d.v), v1 = std::max(a.v, d.v);
            SDL_Rect src{static_cast<int>(u0 * pw), static_cast<int>(v0 * ph), std::max(1, static_cast<int>((u1 - u0) * pw)),
                         std::max(1, static_cast<int>((v1 - v0) * ph))};
            // A copy call takes a single tint, so corner 0's colour stands for the whole quad.
            SDL_SetTextureColorMod(texture, a.color.r, a.color.g, a.color.b);
            SDL_SetTextureAlphaMod(texture, a.color.a);
            SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle, nullptr, SDL_FLIP_NONE);
            ++drawCalls_;
        }
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
}

void SdlRenderBackend::Present() { SDL_RenderPresent(renderer_); }

}  // namespace engine
