#pragma once
// The game's window and its renderer: portrait, resizable, with high-DPI drawable pixels; the game's
// resolution is letterboxed into it as the renderer's logical size.

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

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
    SDL_Renderer* renderer() const { return renderer_; }
    void ToggleFullscreen();
    bool fullscreen() const;
    // The window's size in screen coordinates.
    void Size(int& width, int& height) const;
    // Letterboxes a logical resolution into the window; returns drawable pixels per logical pixel.
    float ApplyLogicalSize(int width, int height);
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
    // Makes the renderer, with vertical sync where the driver can really do it.
    bool CreateRenderer(std::string& error);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
};

}  // namespace engine
