#include "engine/render/SdlImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/core/RegularFile.h"
#include "engine/render/SpriteSize.h"

namespace engine {

namespace {
struct RwCloser {
    SDL_RWops* rw;
    ~RwCloser() {
        if (rw) SDL_RWclose(rw);
    }
};

// Gives every clear pixel next to a visible one the visible colour (alpha stays 0), so filtering that
// blends a sprite's edge with its clear surroundings does not darken the edge.
void BleedEdges(Image& image) {
    const int w = image.width, h = image.height;
    std::vector<std::uint32_t> source = image.pixels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t& p = image.pixels[static_cast<std::size_t>(y * w + x)];
            if (p >> 24) continue;
            std::uint32_t r = 0, g = 0, b = 0, n = 0;
            for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                std::uint32_t q = source[static_cast<std::size_t>(ny * w + nx)];
                if (!(q >> 24)) continue;
                r += (q >> 16) & 255u, g += (q >> 8) & 255u, b += q & 255u, ++n;
            }
            if (n) p = ((r / n) << 16) | ((g / n) << 8) | (b / n);
        }
}

bool CopyPixels(SDL_Surface* surface, Image& out, std::string& error) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!argb) {
        error = SDL_GetError();
        return false;
    }
    out.width = argb->w;
    out.height = argb->h;
    out.pixels.resize(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h));
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(out.pixels.data() + static_cast<std::ptrdiff_t>(y) * argb->w,
                    static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch,
                    static_cast<std::size_t>(argb->w) * 4);
    SDL_FreeSurface(argb);
    BleedEdges(out);
    return true;
}
}  // namespace

bool LoadImageFile(const std::filesystem::path& file, float scale, Image& out, std::string& error) {
    // Sprites load on several threads at once. SDL shares one pixel format record per format among
    // all surfaces and frees it with the last: held here for the whole run, those records are never
    // made and freed by two threads at once.
    static SDL_PixelFormat* const kept[] = {SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888), SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32),
                                            SDL_AllocFormat(SDL_PIXELFORMAT_RGB24), SDL_AllocFormat(SDL_PIXELFORMAT_BGR24)};
    (void)kept;
    // The file is read whole first (only a regular file, never waiting on a pipe), and the size it
    // declares bounds every picture decoded from it.
    std::string bytes;
    if (!ReadRegularFile(file, kMaxSpriteFileBytes, bytes, error)) return false;
    const bool svg = file.extension() == ".svg";
    out.naturalSize = svg ? SvgDeclaredSize(bytes) : PngDeclaredSize(bytes);
    if (!svg && out.naturalSize.x <= 0.0f) {
        error = "not a PNG picture";
        return false;
    }
    // SDL_image does not free its parse of text that is not an SVG picture, so such a file never
    // reaches it.
    if (svg && bytes.find("<svg") == std::string::npos) {
        error = "not an SVG picture";
        return false;
    }
    if (std::string problem = SpriteSizeProblem(out.naturalSize); !problem.empty()) {
        error = problem;
        return false;
    }
    RwCloser rw{SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()))};
    if (!rw.rw) {
        error = SDL_GetError();
        return false;
    }
    if (!svg) {
        SDL_Surface* surface = IMG_Load_RW(rw.rw, 0);
        if (!surface) {
            error = IMG_GetError();
            return false;
        }
        out.naturalSize = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
        return CopyPixels(surface, out, error);
    }
    // Rasterised straight at the size drawn, never at a size of the file's choosing. No texture side
    // beyond kMaxSide pixels: very large pictures (sky, clouds) are soft anyway.
    constexpr float kMaxSide = 2048.0f;
    scale = std::min(scale, kMaxSide / std::max(out.naturalSize.x, out.naturalSize.y));
    int w = std::max(1, static_cast<int>(std::lround(out.naturalSize.x * scale)));
    int h = std::max(1, static_cast<int>(std::lround(out.naturalSize.y * scale)));
    SDL_Surface* sized = IMG_LoadSizedSVG_RW(rw.rw, w, h);
    if (!sized) {
        error = IMG_GetError();
        return false;
    }
    return CopyPixels(sized, out, error);
}

}  // namespace engine
