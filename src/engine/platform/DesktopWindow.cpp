/*
 * Holds one shared record of the desktop window's mode and size, through which the game and the
 * window run talk without calling each other. Requests wait in it until taken, and reports
 * overwrite it. It has no lock, so both sides must use the same thread.
 */
#include "engine/platform/DesktopWindow.h"

namespace engine {

namespace {
struct State {
    bool fullscreen = false;
    bool requested = false;  // a request waits for the window
    int width = 0;           // the last windowed size reported (0: none)
    int height = 0;
};
State& S() {
    static State state;
    return state;
}
}  // namespace

void DesktopWindow::RequestFullscreen(bool on) {
    S().fullscreen = on;
    S().requested = true;
}

bool DesktopWindow::fullscreen() { return S().fullscreen; }

bool DesktopWindow::WindowedSize(int& width, int& height) {
    if (S().width <= 0 || S().height <= 0) return false;
    width = S().width;
    height = S().height;
    return true;
}

// Requests collapse into the latest: on, then off, before a take gives one request with false. The
// argument is untouched when nothing waits.
bool DesktopWindow::TakeRequest(bool& fullscreen) {
    if (!S().requested) return false;
    S().requested = false;
    fullscreen = S().fullscreen;
    return true;
}

void DesktopWindow::Report(bool fullscreen, int width, int height) {
    S().fullscreen = fullscreen;
    if (fullscreen || width <= 0 || height <= 0) return;
    S().width = width;
    S().height = height;
}

void DesktopWindow::Reset() { S() = State{}; }

}  // namespace engine
