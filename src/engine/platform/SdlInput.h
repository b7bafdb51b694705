#pragma once
// The desktop's input for the engine: SDL mouse, touch and key events become the frame's InputState.
// Positions are pixels of the current resolution (the renderer's logical size) with the origin at the
// bottom-left corner; a press that starts in the letterbox bars is ignored. A press and release inside
// one frame still shows as held for that frame. Escape (or Android's back key) is the back key. The
// arrows, WASD, Space, E, Shift and Enter are the game's keys; the first game controller plugged in
// (SDL's game-controller interface, opened and closed as controllers come and go) gives its buttons,
// stick and triggers, and the vibration follows the controllers plugged in.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

class SdlInput : public InputSource {
public:
    SdlInput();
    // Takes one SDL event (mouse positions already in logical pixels, top-left origin; finger
    // positions as shares of the logical picture, as SDL's renderer reports them).
    void HandleEvent(const SDL_Event& event);
    void Poll(InputState& state) override;
    // Closes the controller it reads (before SDL's controller subsystem stops).
    void CloseController();

private:
    struct Finger {
        SDL_FingerID id;
        Vector2 position;
        Vector2 reported;  // position at the last Poll
        bool began = true;
        bool ended = false;  // lifted; reported as Ended at the next Poll
        bool gone = false;   // Ended has been reported
    };
    // A logical pixel position (top-left origin) in the game's bottom-left convention.
    static Vector2 FromLogical(float x, float y);
    static bool Inside(Vector2 p);
    void OnFinger(const SDL_TouchFingerEvent& e, bool down, bool up);
    int FingerIndex(SDL_FingerID id) const;
    void OnKey(const SDL_KeyboardEvent& e);
    // Opens the controller at a device index when none is read yet.
    void OnControllerAdded(int deviceIndex);
    void OnControllerRemoved(SDL_JoystickID id);
    void OnControllerButton(const SDL_ControllerButtonEvent& e);
    void OnControllerAxis(const SDL_ControllerAxisEvent& e);

    Vector2 pointer_;
    bool inside_ = true;
    bool button_ = false;
    bool pressedThisFrame_ = false;  // went down since the last Poll
    bool back_ = false;
    bool backThisFrame_ = false;
    std::uint32_t keys_ = 0;             // keys held (KeyBit)
    std::uint32_t keysThisFrame_ = 0;    // went down since the last Poll
    SDL_GameController* pad_ = nullptr;  // the controller read, null when none is plugged in
    SDL_JoystickID padId_ = -1;          // its instance id
    std::uint32_t padButtons_ = 0;       // its buttons held (PadBit)
    std::uint32_t padThisFrame_ = 0;     // went down since the last Poll
    std::array<float, static_cast<std::size_t>(PadAxis::COUNT)> padAxes_{};
    std::vector<Finger> fingers_;
};

}  // namespace engine
