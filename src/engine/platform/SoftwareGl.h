#pragma once
// Whether the OpenGL a window would draw with is filled by the processor (Mesa's llvmpipe), told
// without loading any OpenGL library: asking OpenGL itself maps Mesa and LLVM into the process, some
// 50 MB that stay in its peak memory after the renderer is dropped. On a machine without a GPU the
// window then shows the pictures the game fills itself (SdlWindow::usesSurface) and OpenGL is never
// opened.
//
// What is read: the environment (LIBGL_ALWAYS_SOFTWARE makes Mesa draw on the processor whatever the
// machine has), the device nodes a GPU driver makes (/dev/dri/card*, /dev/dri/renderD*,
// /dev/nvidiactl: without any, no GPU is reachable from this process), and on X11 the server's
// extensions (OpenGL runs on a GPU only through DRI3, DRI2 or NVIDIA's own NV-GLX; an X server
// without them, such as Xvfb or Xephyr, leaves Mesa its software rasteriser). When all of these allow
// a GPU, the window opens OpenGL and still reads its renderer's name, as the last word.

#include <string>

struct SDL_Window;

namespace engine {

struct GlFacts {
    std::string alwaysSoftware;  // LIBGL_ALWAYS_SOFTWARE, empty when unset
    bool gpuDevice = false;      // a GPU's device node exists
    bool x11 = false;            // the window is on an X server
    bool directRendering = false;  // that X server offers DRI3, DRI2 or NV-GLX
};

// The facts for a window made by SDL (its video driver tells whether X11 is asked).
GlFacts ReadGlFacts(SDL_Window* window);

// Why OpenGL would be filled by the processor (every cause found, joined by "; "), or empty when a
// GPU may draw it.
std::string SoftwareGlReason(const GlFacts& facts);

}  // namespace engine
