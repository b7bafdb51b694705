/*
 * Keeps at most one open SDL controller, the first found with rumble, and sends vibration to it.
 * Open starts SDL's controller subsystem once and searches; Refresh repeats the search after a
 * device change, and Close undoes both. Play and Stop never open a controller themselves, so Open
 * has to come first for anything to be felt.
 */
#include "engine/input/Rumble.h"

#include <SDL.h>

namespace engine {

namespace {
struct RumbleState {
    SDL_GameController* controller = nullptr;
    bool subsystem = false;
    int plays = 0;
    std::uint32_t lastMilliseconds = 0;  // the length of the last Play
};
RumbleState& S() {
    static RumbleState s;
    return s;
}
}  // namespace

bool Rumble::Open() {
    RumbleState& s = S();
    if (s.controller) return true;
    if (!s.subsystem) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
        // Stays set even if no controller is found, so Refresh can search again later and Close
        // knows to shut the subsystem down.
        s.subsystem = true;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (!c) continue;
        if (SDL_GameControllerHasRumble(c)) {
            s.controller = c;
            return true;
        }
        SDL_GameControllerClose(c);
    }
    return false;
}

void Rumble::Refresh() {
    RumbleState& s = S();
    if (!s.subsystem) return;
    if (s.controller && !SDL_GameControllerGetAttached(s.controller)) {
        SDL_GameControllerClose(s.controller);
        s.controller = nullptr;
    }
    // Returns at once if the current controller is still attached.
    Open();
}

void Rumble::Close() {
    RumbleState& s = S();
    // The controller is closed before the subsystem it belongs to is shut down.
    if (s.controller) SDL_GameControllerClose(s.controller);
    s.controller = nullptr;
    if (s.subsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    s.subsystem = false;
}

bool Rumble::available() { return S().controller != nullptr; }

void Rumble::Play(std::uint32_t milliseconds) {
    // Counted before the controller check; Close does not reset the count.
    ++S().plays;
    S().lastMilliseconds = milliseconds;
    if (S().controller) SDL_GameControllerRumble(S().controller, 0xFFFF, 0xFFFF, milliseconds);
}

void Rumble::Stop() {
    if (S().controller) SDL_GameControllerRumble(S().controller, 0, 0, 0);
}

int Rumble::playCount() { return S().plays; }

std::uint32_t Rumble::lastMilliseconds() { return S().lastMilliseconds; }

}  // namespace engine
