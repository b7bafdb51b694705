#include "engine/platform/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/SoftwareGl.h"
#include "engine/platform/WindowManager.h"

namespace engine {

namespace {
// "opengl", "opengles2": renderers whose vertical sync is the GL context's swap interval.
bool UsesGl(const std::string& driver) { return driver.rfind("opengl", 0) == 0; }

// The OpenGL of the current context is filled by the processor: Mesa's llvmpipe or softpipe, or
// another "Software Rasterizer".
bool GlIsSoftware() {
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString || !SDL_GL_GetCurrentContext()) return false;
    const unsigned char* name = getString(0x1F01);  // GL_RENDERER
    if (!name) return false;
    std::string renderer(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (renderer.find(soft) != std::string::npos) return true;
    return false;
}

// Why the renderer SDL would make draws on the processor, read before making any: SDL's software
// renderer asked for by name, or OpenGL without a GPU. Empty when it may be a GPU's.
std::string SoftwareReason(SDL_Window* window) {
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    std::string driver = asked ? asked : "";
    if (driver == "software") return "SDL_RENDER_DRIVER asks for SDL's software renderer";
    if (!driver.empty() && !UsesGl(driver)) return {};
    return SoftwareGlReason(ReadGlFacts(window));
}

bool FlagsSayInSync(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}
}  // namespace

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
    // A window surface (SDL's software renderer draws on one, and so does ShowPicture) is plain memory
    // shown by the window system, not a texture of another renderer that SDL would make for it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    w->window_ = SDL_CreateWindow("Contrail", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w->window_) {
        error = SDL_GetError();
        return nullptr;
    }
    // Without a GPU no renderer is made at all: OpenGL is not even loaded to learn it draws on the
    // processor. Where a GPU may be there, the renderer is made and its name has the last word.
    std::string software = SoftwareReason(w->window_);
    if (!software.empty() && SDL_GetWindowSurface(w->window_)) {
        w->surfaceReason_ = software;
    } else {
        if (!w->CreateRenderer(error)) return nullptr;
        w->PreferSurface();
    }
    // After the renderer, which may have made the window again for OpenGL.
    if (fullscreen && !WindowManagerDoesFullscreen(w->window_)) {
        // SDL asked a window manager that is not there and takes the window to be as large as the
        // display: back to the size it really has, then over the display by itself.
        SDL_SetWindowFullscreen(w->window_, 0);
        SDL_SetWindowSize(w->window_, width, height);
        w->CoverDisplay();
    }
    return w;
}

void SdlWindow::SetIcon(const std::uint32_t* pixels, int width, int height) {
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels), width, height, 32,
                                                           width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    SDL_SetWindowIcon(window_, icon);  // SDL keeps its own copy
    SDL_FreeSurface(icon);
}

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

void SdlWindow::PreferSurface() {
    std::string driver = rendererName();
    bool software = driver == "software" || (UsesGl(driver) && GlIsSoftware());
    if (!software) return;
    surfaceReason_ = driver == "software" ? "SDL's only renderer is its software one" : "OpenGL's renderer is the processor's";
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    vsync_ = false;
    if (!SDL_GetWindowSurface(window_)) {  // no surface after all: back to a renderer
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
    }
}

namespace {
// Where a picture of width x height lands, as large as fits, centred, in a target of tw x th.
SDL_Rect Letterbox(int tw, int th, int width, int height) {
    if (static_cast<long long>(tw) * height <= static_cast<long long>(th) * width) {
        int h = static_cast<int>(static_cast<long long>(tw) * height / width);
        return SDL_Rect{0, (th - h) / 2, tw, h};
    }
    int w = static_cast<int>(static_cast<long long>(th) * width / height);
    return SDL_Rect{(tw - w) / 2, 0, w, th};
}
}  // namespace

bool SdlWindow::Source(const std::uint32_t* pixels, int width, int height) {
    if (!source_ || source_->w != width || source_->h != height || source_->pixels != pixels) {
        if (source_) SDL_FreeSurface(source_);
        source_ = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels), width, height, 32, width * 4,
                                                     SDL_PIXELFORMAT_ARGB8888);
        if (!source_) return false;
        SDL_SetSurfaceBlendMode(source_, SDL_BLENDMODE_NONE);  // the picture is opaque: a plain copy
    }
    return true;
}

bool SdlWindow::ShowPictureRows(const std::uint32_t* pixels, int width, int height, int top, int bottom) {
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target || width <= 0 || height <= 0) return false;
    SDL_Rect dst = Letterbox(target->w, target->h, width, height);
    if (dst.w != width || dst.h != height) return ShowPicture(pixels, width, height);
    top = std::clamp(top, 0, height);
    bottom = std::clamp(bottom, top, height);
    if (bottom == top) return true;
    if (!Source(pixels, width, height)) return false;
    SDL_Rect from{0, top, width, bottom - top}, to{dst.x, dst.y + top, width, bottom - top};
    return SDL_BlitSurface(source_, &from, target, &to) == 0 && SDL_UpdateWindowSurfaceRects(window_, &to, 1) == 0;
}

bool SdlWindow::ShowPicture(const std::uint32_t* pixels, int width, int height) {
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target || width <= 0 || height <= 0) return false;
    if (!Source(pixels, width, height)) return false;
    SDL_Rect dst = Letterbox(target->w, target->h, width, height);
    const Uint32 black = SDL_MapRGB(target->format, 0, 0, 0);
    if (dst.x > 0) {
        SDL_Rect left{0, 0, dst.x, target->h}, right{dst.x + dst.w, 0, target->w - dst.x - dst.w, target->h};
        SDL_FillRect(target, &left, black);
        SDL_FillRect(target, &right, black);
    }
    if (dst.y > 0) {
        SDL_Rect top{0, 0, target->w, dst.y}, bottom{0, dst.y + dst.h, target->w, target->h - dst.y - dst.h};
        SDL_FillRect(target, &top, black);
        SDL_FillRect(target, &bottom, black);
    }
    int rc = dst.w == width && dst.h == height ? SDL_BlitSurface(source_, nullptr, target, &dst)
                                               : SDL_BlitScaled(source_, nullptr, target, &dst);
    return rc == 0 && SDL_UpdateWindowSurface(window_) == 0;
}

bool SdlWindow::StopPresentSync() {
    if (!vsync_) return true;
    if (!renderer_ || SDL_RenderSetVSync(renderer_, 0) != 0 || FlagsSayInSync(renderer_)) return false;
    vsync_ = false;
    return true;
}

int SdlWindow::refreshRate() const {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_);
    return display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
}

SdlWindow::~SdlWindow() {
    if (source_) SDL_FreeSurface(source_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

bool SdlWindow::SetFullscreen(bool on) {
    refusal_.clear();
    if (on == fullscreen()) return true;
    if (!on) {
        if (covering_) Uncover();
        else SDL_SetWindowFullscreen(window_, 0);
        return true;
    }
    if (!WindowManagerDoesFullscreen(window_)) return CoverDisplay();
    if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) return true;
    refusal_ = SDL_GetError();
    return false;
}

bool SdlWindow::fullscreen() const {
    return covering_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

namespace {
std::string SizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }
}  // namespace

bool SdlWindow::CoverDisplay() {
    const int display = SDL_GetWindowDisplayIndex(window_);
    SDL_Rect bounds{};
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) {
        refusal_ = std::string("the display's size is not known: ") + SDL_GetError();
        return false;
    }
    SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
    SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
    covering_ = true;
    // Without a window manager the X server moves and sizes the window at once; one that does not do
    // full screen may still refuse, so the server's own size is what counts.
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
    int w = 0, h = 0;
    if (!RealWindowSize(window_, w, h)) SDL_GetWindowSize(window_, &w, &h);
    if (w >= bounds.w && h >= bounds.h) return true;
    refusal_ = "no window manager makes the window full screen and it could not be made " + SizeText(bounds.w, bounds.h) +
               " (it stayed " + SizeText(w, h) + ")";
    Uncover();
    return false;
}

void SdlWindow::Uncover() {
    covering_ = false;
    SDL_SetWindowSize(window_, windowedW_, windowedH_);
    SDL_SetWindowPosition(window_, windowedX_, windowedY_);
}

void SdlWindow::Size(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

float SdlWindow::ApplyLogicalSize(int width, int height) {
    logicalWidth_ = width;
    logicalHeight_ = height;
    int ow = width, oh = height;
    if (renderer_) {
        SDL_RenderSetLogicalSize(renderer_, width, height);
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    } else {
        SDL_GetWindowSizeInPixels(window_, &ow, &oh);
    }
    return std::max(0.25f, std::min(static_cast<float>(ow) / static_cast<float>(width), static_cast<float>(oh) / static_cast<float>(height)));
}

void SdlWindow::ToLogical(SDL_Event& event) const {
    if (renderer_ || logicalWidth_ <= 0 || logicalHeight_ <= 0) return;
    int tw = 0, th = 0;
    SDL_GetWindowSize(window_, &tw, &th);
    if (tw <= 0 || th <= 0) return;
    const SDL_Rect dst = Letterbox(tw, th, logicalWidth_, logicalHeight_);
    if (dst.w <= 0 || dst.h <= 0) return;
    auto mapX = [&](float x) { return (x - static_cast<float>(dst.x)) * static_cast<float>(logicalWidth_) / static_cast<float>(dst.w); };
    auto mapY = [&](float y) { return (y - static_cast<float>(dst.y)) * static_cast<float>(logicalHeight_) / static_cast<float>(dst.h); };
    auto toInt = [](float v) { return static_cast<Sint32>(std::floor(v)); };
    switch (event.type) {
        case SDL_MOUSEMOTION:
            event.motion.x = toInt(mapX(static_cast<float>(event.motion.x)));
            event.motion.y = toInt(mapY(static_cast<float>(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            event.button.x = toInt(mapX(static_cast<float>(event.button.x)));
            event.button.y = toInt(mapY(static_cast<float>(event.button.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            // Shares of the window become shares of the picture (outside 0..1 in the bars).
            event.tfinger.x = mapX(event.tfinger.x * static_cast<float>(tw)) / static_cast<float>(logicalWidth_);
            event.tfinger.y = mapY(event.tfinger.y * static_cast<float>(th)) / static_cast<float>(logicalHeight_);
            break;
        default: break;
    }
}

std::string SdlWindow::rendererName() const {
    if (!renderer_) return "window surface";
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "unknown";
}

}  // namespace engine
