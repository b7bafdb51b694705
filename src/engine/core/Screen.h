#pragma once
// The screen the game draws to. `width` and `height` are the current resolution in pixels: the
// device's (window's) size until the game asks for a resolution of its own, then that one. The window
// back end shows the requested resolution scaled to the window, letterboxed.

#include <cstdint>
#include <string>

namespace engine {

// The screens the game takes (flags, a replay's header, a screenshot): sides of kMinScreenSide to
// kMaxScreenSide pixels, at most kMaxScreenPixels in all (an 8K display has 33.2 million), and
// neither side more than kMaxScreenAspect times the other (the tallest phone is under 3). Every
// picture drawn for a screen then stays within a few hundred MB, however the game fits itself to it.
inline constexpr int kMinScreenSide = 16;
inline constexpr int kMaxScreenSide = 8192;
inline constexpr std::int64_t kMaxScreenPixels = std::int64_t{8192} * 4096;
inline constexpr int kMaxScreenAspect = 8;

// Empty when a screen of width x height pixels is one the game takes; else what is wrong with it, for
// a message ("its sides must be 16 to 8192 pixels").
std::string ScreenSizeProblem(std::int64_t width, std::int64_t height);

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
