#pragma once
// The screen the game draws to. `width` and `height` are the current resolution in pixels: the
// device's (window's) size until the game asks for a resolution of its own, then that one. The window
// back end shows the requested resolution scaled to the window, letterboxed.

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    // The device's (window's) own pixel size, whatever resolution the game asked for.
    static int deviceWidth();
    static int deviceHeight();
    static bool fullScreen();
    static void SetResolution(int width, int height, bool fullScreen);
    // The screen never dims or sleeps while the game runs.
    static void SetNeverSleep(bool neverSleep);
    static bool neverSleep();

    // Written by the back end: the device size (resets the resolution to it if none was requested).
    static void SetDeviceSize(int width, int height);
    static void Reset();
};

// Application-wide requests and facts.
class Application {
public:
    static void SetTargetFrameRate(int fps);
    static int targetFrameRate();
    // Asks the frame loop to end after the current frame.
    static void Quit();
    static bool quitRequested();
    // The system language by its English name ("Korean", "English", ...).
    static const char* systemLanguage();
    static void SetSystemLanguage(const char* englishName);
    static void Reset();
};

}  // namespace engine
