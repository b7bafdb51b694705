#pragma once
// What the game asks of the desktop window and what the window tells back: full screen on or off, and
// the window's size when it is not full screen. The window run takes a request at the start of its
// next frame and reports its state whenever it changes; without a window (a headless run) a request
// only changes the state kept here.

namespace engine {

class DesktopWindow {
public:
    // Asks for full screen on or off (the window applies it at its next frame).
    static void RequestFullscreen(bool on);
    // Full screen now: the window's own state, or the last request while none has answered.
    static bool fullscreen();
    // The window's last size out of full screen, in screen coordinates; false when no window reported one.
    static bool WindowedSize(int& width, int& height);

    // For the window run: the request not yet applied, if any (taking it clears it).
    static bool TakeRequest(bool& fullscreen);
    // For the window run: its state now; the size counts only when it is not full screen.
    static void Report(bool fullscreen, int width, int height);
    static void Reset();
};

}  // namespace engine
