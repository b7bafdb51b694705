#include "engine/platform/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace engine {

void DefaultWindowSize(int& width, int& height) {
    bool started = SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_Rect usable{0, 0, 720, 1280};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 720, 1280};
    if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    height = std::max(320, usable.h - 64);  // the title bar and frame
    bool portrait = usable.h > usable.w;
    width = portrait ? height * usable.w / usable.h : height * 9 / 16;
    if (width > usable.w) {
        width = usable.w;
        height = portrait ? width * usable.h / usable.w : width * 16 / 9;
    }
    width &= ~1;
    height &= ~1;
}

std::unique_ptr<SdlWindow> SdlWindow::Open(int width, int height, bool fullscreen, std::string& error) {
    if (width <= 0 || height <= 0) DefaultWindowSize(width, height);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->window_ = SDL_CreateWindow("Contrail", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w->window_) {
        error = SDL_GetError();
        return nullptr;
    }
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, 0);
    if (!w->renderer_) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info;
    // SDL's software renderer reports the flag but does not wait for the display.
    if (SDL_GetRendererInfo(w->renderer_, &info) == 0)
        w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && std::string(info.name) != "software";
    return w;
}

SdlWindow::~SdlWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

void SdlWindow::ToggleFullscreen() { SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP); }

bool SdlWindow::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void SdlWindow::Size(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

float SdlWindow::ApplyLogicalSize(int width, int height) {
    SDL_RenderSetLogicalSize(renderer_, width, height);
    int ow = width, oh = height;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    return std::max(0.25f, std::min(static_cast<float>(ow) / static_cast<float>(width), static_cast<float>(oh) / static_cast<float>(height)));
}

std::string SdlWindow::rendererName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "unknown";
}

}  // namespace engine
