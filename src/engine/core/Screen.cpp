/*
 * Keeps the screen's and the application's settings in two function-local statics that the static
 * methods read and write. The current size follows the device's size until SetResolution is
 * called, then stays as requested until Screen::Reset. ScreenSizeProblem uses none of this state
 * and only judges the size passed in.
 */
#include "engine/core/Screen.h"

#include <string>

namespace engine {

namespace {
struct ScreenState {
    int deviceW = 720, deviceH = 1280;
    int w = 720, h = 1280;
    bool requested = false;
    bool fullScreen = false;
    bool neverSleep = false;
};
ScreenState& S() {
    static ScreenState s;
    return s;
}
struct AppState {
    int fps = -1;
    bool quit = false;
    std::string language = "English";
};
AppState& A() {
    static AppState a;
    return a;
}
}  // namespace

int Screen::width() { return S().w; }
int Screen::height() { return S().h; }
int Screen::deviceWidth() { return S().deviceW; }
int Screen::deviceHeight() { return S().deviceH; }
bool Screen::fullScreen() { return S().fullScreen; }
void Screen::SetResolution(int width, int height, bool fullScreen) {
    S().w = width;
    S().h = height;
    S().fullScreen = fullScreen;
    S().requested = true;
}
void Screen::SetNeverSleep(bool neverSleep) { S().neverSleep = neverSleep; }
bool Screen::neverSleep() { return S().neverSleep; }
void Screen::SetDeviceSize(int width, int height) {
    S().deviceW = width;
    S().deviceH = height;
    if (!S().requested) {
        S().w = width;
        S().h = height;
    }
}
// Also forgets that a resolution was requested, so the size follows the device again.
void Screen::Reset() { S() = ScreenState{}; }

std::string ScreenSizeProblem(std::int64_t width, std::int64_t height) {
    if (width < kMinScreenSide || height < kMinScreenSide || width > kMaxScreenSide || height > kMaxScreenSide)
        return "its sides must be " + std::to_string(kMinScreenSide) + " to " + std::to_string(kMaxScreenSide) + " pixels";
    if (width * height > kMaxScreenPixels)
        return "it has more than " + std::to_string(kMaxScreenPixels) + " pixels";
    // Multiplying keeps the test exact: with a limit of 2, 5 by 2 is refused because 5 > 4, where
    // integer division would give 2 and let it pass.
    if (width > height * kMaxScreenAspect || height > width * kMaxScreenAspect)
        return "one side is more than " + std::to_string(kMaxScreenAspect) + " times the other";
    return {};
}

void Application::SetTargetFrameRate(int fps) { A().fps = fps; }
int Application::targetFrameRate() { return A().fps; }
void Application::Quit() { A().quit = true; }
bool Application::quitRequested() { return A().quit; }
// The pointer belongs to the stored string, so it must not be kept across SetSystemLanguage or
// Reset.
const char* Application::systemLanguage() { return A().language.c_str(); }
void Application::SetSystemLanguage(const char* englishName) { A().language = englishName ? englishName : "English"; }
void Application::Reset() { A() = AppState{}; }

}  // namespace engine
