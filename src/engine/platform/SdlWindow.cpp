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
    if (!w->CreateRenderer(error)) return nullptr;
    return w;
}

namespace {
// "opengl", "opengles2": renderers whose vertical sync is the GL context's swap interval.
bool UsesGl(const std::string& driver) { return driver.rfind("opengl", 0) == 0; }

bool FlagsSayInSync(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}
}  // namespace

bool SdlWindow::CreateRenderer(std::string& error) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_) {
        std::string driver = rendererName();
        // SDL sets the flag even where the driver could not take it, and then sleeps in the present to
        // a guessed refresh. A GL renderer is in step only if its context took a swap interval; SDL's
        // software renderer never is.
        bool real = FlagsSayInSync(renderer_) && driver != "software" && (!UsesGl(driver) || SDL_GL_GetSwapInterval() != 0);
        if (real) {
            vsync_ = true;
            return true;
        }
        if (driver != "software" && SDL_RenderSetVSync(renderer_, 0) == 0 && !FlagsSayInSync(renderer_)) return true;
        SDL_DestroyRenderer(renderer_);  // the software renderer keeps sleeping once asked: make it again without
    }
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) error = SDL_GetError();
    return renderer_ != nullptr;
}

bool SdlWindow::StopPresentSync() {
    if (!vsync_) return true;
    if (SDL_RenderSetVSync(renderer_, 0) != 0 || FlagsSayInSync(renderer_)) return false;
    vsync_ = false;
    return true;
}

int SdlWindow::refreshRate() const {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_);
    return display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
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
