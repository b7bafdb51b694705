#pragma once
// One hold on SDL's video for as long as it lives. A windowed run takes it before it asks the display
// for the default window size and keeps it until the window has closed, so SDL's video starts once at
// launch instead of being started for the question, stopped and started again for the window.

#include <string>

namespace engine {

class SdlVideo {
public:
    // Starts SDL's video (or takes one more hold on it if it is running). A desktop id
    // ("io.github.contrail_game.Contrail") names the windows' class on X11 and their app id on
    // Wayland, so a dock matches them to the desktop entry of that id; unless the player's
    // environment already names one (SDL_VIDEO_X11_WMCLASS, SDL_VIDEO_WAYLAND_WMCLASS).
    explicit SdlVideo(const std::string& desktopId = {});
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    // Lets go of the hold; the last hold stops SDL's video.
    ~SdlVideo();

    bool ok() const { return ok_; }
    // Why SDL's video could not start, when it could not.
    const std::string& error() const { return error_; }

private:
    bool ok_ = false;
    std::string error_;
};

}  // namespace engine
