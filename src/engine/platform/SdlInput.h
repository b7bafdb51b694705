#pragma once
// The desktop's input for the engine: SDL mouse, touch and key events become the frame's InputState.
// Positions are pixels of the current resolution (the renderer's logical size) with the origin at the
// bottom-left corner; a press that starts in the letterbox bars is ignored. A press and release inside
// one frame still shows as held for that frame. Escape (or Android's back key) is the back key.

#include <SDL.h>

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

    Vector2 pointer_;
    bool inside_ = true;
    bool button_ = false;
    bool pressedThisFrame_ = false;  // went down since the last Poll
    bool back_ = false;
    bool backThisFrame_ = false;
    std::vector<Finger> fingers_;
};

}  // namespace engine
