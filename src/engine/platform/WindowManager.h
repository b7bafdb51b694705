#pragma once
// What the desktop's window manager does for the game's window. On X11 a full-screen request is a
// message to the window manager, which no one answers when none runs (a bare X server, a kiosk) or
// when the one running does not do full screen; SDL takes the window to be as large as the display
// all the same. Elsewhere the window system answers such requests itself.

struct SDL_Window;

namespace engine {

// The window system makes a window full screen when asked: true off X11; on X11 when a window manager
// runs (it names its own window, which names itself back) and lists _NET_WM_STATE_FULLSCREEN among the
// states it supports.
bool WindowManagerDoesFullscreen(SDL_Window* window);

// The window's size as the window system has it (on X11 the server's, once it has applied what was
// asked of it), which differs from SDL's while a request SDL took for granted was not carried out.
// False where the window system is not asked (not X11).
bool RealWindowSize(SDL_Window* window, int& width, int& height);

}  // namespace engine
