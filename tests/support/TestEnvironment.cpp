// Every test program runs SDL without a display or a sound card, unless the caller chose a driver.
#include <cstdlib>

namespace {
const bool kHeadlessSdl = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
}  // namespace
