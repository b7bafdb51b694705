/*
 * Pairs one start of SDL's video with one stop, which is skipped when the start failed and so took
 * no hold.
 */
#include "engine/platform/SdlVideo.h"

#include <SDL.h>

#include <cstdlib>

namespace engine {

SdlVideo::SdlVideo(const std::string& desktopId) {
    if (!desktopId.empty() && SDL_WasInit(SDL_INIT_VIDEO) == 0) {  // read as the video starts
        // The final 0 leaves a variable that already exists alone, even an empty one.
        setenv("SDL_VIDEO_X11_WMCLASS", desktopId.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", desktopId.c_str(), 0);
    }
    ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!ok_) error_ = SDL_GetError();
}

SdlVideo::~SdlVideo() {
    if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace engine
