#pragma once
// The game's window and its renderer: portrait, resizable, with high-DPI drawable pixels; the game's
// resolution is letterboxed into it as the renderer's logical size. Without a GPU the window keeps no
// renderer and shows pictures the game filled itself on its surface, letterboxed the same way.

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
union SDL_Event;

namespace engine {

// The window size that fits the main display: as tall as its usable area allows (with room for the
// title bar) at 9:16, or at the display's own aspect when the display is portrait. Starts SDL's video
// for the question if it is not running.
void DefaultWindowSize(int& width, int& height);

class SdlWindow {
public:
    // A window of width x height (0: DefaultWindowSize), full screen on the desktop if asked. Null,
    // with the reason, when SDL cannot make one. SDL's video must be running.
    static std::unique_ptr<SdlWindow> Open(int width, int height, bool fullscreen, std::string& error);
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow();

    SDL_Window* window() const { return window_; }
    // Null when the window shows pictures filled in memory through its surface (usesSurface()).
    SDL_Renderer* renderer() const { return renderer_; }
    // The window has no renderer: the game fills its picture itself and ShowPicture puts it on the
    // window's surface. Chosen when the only renderer would be SDL's software one or OpenGL drawn
    // by the processor (Mesa's llvmpipe or softpipe), which would fill the picture slower; a machine
    // without a GPU is told before any renderer is made (SoftwareGl.h), so OpenGL is never loaded.
    bool usesSurface() const { return renderer_ == nullptr; }
    // Why the window shows pictures through its surface (empty when it has a renderer).
    const std::string& surfaceReason() const { return surfaceReason_; }
    // Copies a width x height 0xAARRGGBB picture onto the window's surface, letterboxed (the bars
    // black), and shows it. False when the window has no surface.
    bool ShowPicture(const std::uint32_t* pixels, int width, int height);
    // Shows rows top .. bottom - 1 of a picture the window showed whole before and that changed
    // only there (all of it when the window shows it scaled).
    bool ShowPictureRows(const std::uint32_t* pixels, int width, int height, int top, int bottom);
    // Shows a width x height 0xAARRGGBB picture (rows top to bottom) as the window's icon.
    void SetIcon(const std::uint32_t* pixels, int width, int height);
    // Full screen on the desktop, or back to the window's own size and place. Where the window
    // system makes windows full screen when asked, SDL asks it; where no one would answer (X11
    // without a window manager that does full screen) the window itself moves over the whole
    // display. False, with the reason in fullscreenRefusal(), when the window could not cover the
    // display: it then stays at its own size.
    bool SetFullscreen(bool on);
    bool fullscreen() const;
    // Why the last request for full screen was not met (empty when it was).
    const std::string& fullscreenRefusal() const { return refusal_; }
    // The window's size in screen coordinates.
    void Size(int& width, int& height) const;
    // Letterboxes a logical resolution into the window; returns drawable pixels per logical pixel.
    float ApplyLogicalSize(int width, int height);
    // Puts the positions of mouse and touch events into logical pixels, as a renderer's logical size
    // does for its own window: a window showing pictures through its surface letterboxes and scales
    // them itself, so its events arrive in window pixels and are mapped here.
    void ToLogical(SDL_Event& event) const;
    // The renderer really waits for the display's refresh at each present (vertical sync in effect).
    // SDL reports the flag for renderers that cannot wait too (it then sleeps in the present to a
    // guessed refresh): those presents are opened without it, and this stays false.
    bool presentsInSync() const { return vsync_; }
    // Stops the present waiting for the refresh (the loop sleeps instead); false if SDL refuses.
    bool StopPresentSync();
    // The refresh rate of the window's display in Hz, 0 when the display does not say.
    int refreshRate() const;
    // The SDL render driver in use ("opengl", "software", ...).
    std::string rendererName() const;

private:
    SdlWindow() = default;
    int logicalWidth_ = 0;  // the size set by ApplyLogicalSize (0: none yet)
    int logicalHeight_ = 0;
    // Makes the renderer, with vertical sync where the driver can really do it.
    bool CreateRenderer(std::string& error);
    // Drops a renderer that would fill on the processor anyway, for the window's surface.
    void PreferSurface();
    // Makes source_ wrap the picture; false when SDL cannot.
    bool Source(const std::uint32_t* pixels, int width, int height);
    // Full screen without a window manager's help: the window moved and sized over its display.
    bool CoverDisplay();
    // Back from CoverDisplay to the place and size the window had.
    void Uncover();

    SDL_Surface* source_ = nullptr;  // wraps the last picture shown, for the blit
    bool covering_ = false;          // full screen by CoverDisplay, not by the window system
    int windowedX_ = 0, windowedY_ = 0, windowedW_ = 0, windowedH_ = 0;  // the place and size it left
    std::string refusal_;
    std::string surfaceReason_;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
};

}  // namespace engine
