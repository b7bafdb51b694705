#include "engine/platform/WindowManager.h"

#include <SDL.h>
#include <SDL_syswm.h>  // with SDL's X11 driver, Xlib too

#include <vector>

#if defined(CONTRAIL_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#define CONTRAIL_ASK_X11 1
#endif

namespace engine {

#ifdef CONTRAIL_ASK_X11
namespace {
// The X connection and the X window of an SDL window on X11.
bool X11Of(SDL_Window* window, Display*& display, ::Window& xwindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return display != nullptr && xwindow != 0;
}

int IgnoreError(Display*, XErrorEvent*) { return 0; }

// While it lives, a failed X request (a window named by a property that has gone) fails the call that
// made it instead of ending the program in Xlib's default handler.
class ErrorTrap {
public:
    explicit ErrorTrap(Display* display) : display_(display) {
        XSync(display_, False);
        previous_ = XSetErrorHandler(IgnoreError);
    }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;
    ~ErrorTrap() {
        XSync(display_, False);
        XSetErrorHandler(previous_);
    }

private:
    Display* display_;
    int (*previous_)(Display*, XErrorEvent*) = nullptr;
};

// The 32-bit items of a property of `type` (XA_WINDOW, XA_ATOM) on `window`; empty when it has none.
std::vector<unsigned long> Items(Display* display, ::Window window, Atom property, Atom type) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(display, window, property, 0, 4096, False, type, &actual, &format, &count, &after, &data) == Success &&
        data) {
        if (actual == type && format == 32) {  // Xlib hands 32-bit items over as longs
            const auto* values = reinterpret_cast<const unsigned long*>(data);
            items.assign(values, values + count);
        }
        XFree(data);
    }
    return items;
}

::Window RootOf(Display* display, ::Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) != 0 ? attributes.root : DefaultRootWindow(display);
}
}  // namespace

bool WindowManagerDoesFullscreen(SDL_Window* window) {
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!X11Of(window, display, xwindow)) return true;
    ErrorTrap trap(display);
    const ::Window root = RootOf(display, xwindow);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    std::vector<unsigned long> manager = Items(display, root, check, XA_WINDOW);
    if (manager.empty()) return false;
    // A window manager that has quit leaves the root's property naming a window that is gone.
    std::vector<unsigned long> self = Items(display, static_cast<::Window>(manager[0]), check, XA_WINDOW);
    if (self.empty() || self[0] != manager[0]) return false;
    const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    for (unsigned long state : Items(display, root, XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM))
        if (state == fullscreen) return true;
    return false;
}

bool RealWindowSize(SDL_Window* window, int& width, int& height) {
    Display* display = nullptr;
    ::Window xwindow = 0;
    if (!X11Of(window, display, xwindow)) return false;
    XSync(display, False);  // the server has carried out what SDL sent
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned int w = 0, h = 0, border = 0, depth = 0;
    if (XGetGeometry(display, xwindow, &root, &x, &y, &w, &h, &border, &depth) == 0) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

#else

bool WindowManagerDoesFullscreen(SDL_Window*) { return true; }
bool RealWindowSize(SDL_Window*, int&, int&) { return false; }

#endif

}  // namespace engine
