#include "engine/platform/SoftwareGl.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace engine {

namespace {
// Mesa reads LIBGL_ALWAYS_SOFTWARE as a boolean: "1", "true", "y" or "yes", in any case.
bool MesaTrue(std::string value) {
    std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return value == "1" || value == "true" || value == "y" || value == "yes";
}

bool GpuDeviceExists() {
#if !defined(__linux__)
    return true;  // the device nodes are Linux's: elsewhere OpenGL tells
#endif
    std::error_code ec;
    if (std::filesystem::exists("/dev/nvidiactl", ec)) return true;
    for (std::filesystem::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
    }
    return false;
}

// Whether the window's X server offers one of the extensions OpenGL reaches a GPU through. Asked
// through the Xlib SDL has loaded already (its own handle is shared), so the game links no X library.
bool XServerRendersDirectly(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display) return true;
    void* xlib = SDL_LoadObject("libX11.so.6");
    if (!xlib) return true;  // cannot ask: let OpenGL tell
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(xlib, "XQueryExtension"));
    bool direct = !query;
    for (const char* name : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0, event = 0, error = 0;
        if (query && query(info.info.x11.display, name, &opcode, &event, &error)) direct = true;
    }
    SDL_UnloadObject(xlib);
    return direct;
#else
    (void)window;
    return true;
#endif
}
}  // namespace

GlFacts ReadGlFacts(SDL_Window* window) {
    GlFacts facts;
    if (const char* value = std::getenv("LIBGL_ALWAYS_SOFTWARE")) facts.alwaysSoftware = value;
    facts.gpuDevice = GpuDeviceExists();
    const char* driver = SDL_GetCurrentVideoDriver();
    facts.x11 = driver && std::string_view(driver) == "x11";
    facts.directRendering = !facts.x11 || XServerRendersDirectly(window);
    return facts;
}

std::string SoftwareGlReason(const GlFacts& facts) {
    std::string reason;
    auto add = [&reason](const char* why) { reason += (reason.empty() ? "" : "; ") + std::string(why); };
    if (MesaTrue(facts.alwaysSoftware)) add("LIBGL_ALWAYS_SOFTWARE asks for Mesa's software rasteriser");
    if (!facts.gpuDevice) add("no GPU device (/dev/dri, /dev/nvidiactl)");
    if (facts.x11 && !facts.directRendering) add("the X server offers no direct rendering (DRI3, DRI2, NV-GLX)");
    return reason;
}

}  // namespace engine
