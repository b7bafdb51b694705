/*
 * Pairs one start of SDL's video with one stop, skipping the stop when the start failed.
 */
#include "engine/platform/SdlVideo.h"

#include <SDL.h>

namespace engine {

SdlVideo::SdlVideo() {
    ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!ok_) error_ = SDL_GetError();
}

SdlVideo::~SdlVideo() {
    if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace engine
