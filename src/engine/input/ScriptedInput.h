#pragma once
// An input source driven by a script: tests and the autopilot say what the player does, frame by
// frame, through the same path a person's input takes.

#include <deque>

#include "engine/input/Input.h"

namespace engine {

class ScriptedInput : public InputSource {
public:
    // The pointer moves to a pixel position (bottom-left origin) from the next frame on.
    void MoveTo(Vector2 pixels) { state_.pointer = pixels; }
    // The primary button is held (or released) from the next frame on.
    void SetButton(bool down) { state_.button0 = down; }
    void Press(Vector2 pixels) { MoveTo(pixels); SetButton(true); }
    void Release() { SetButton(false); }
    void SetBack(bool down) { state_.back = down; }
    // The back key is held for exactly the next frame.
    void TapBack() { tapBack_ = true; }
    void SetTouches(std::vector<Touch> touches) { state_.touches = std::move(touches); }

    void Poll(InputState& state) override {
        state.pointer = state_.pointer;
        state.button0 = state_.button0;
        state.back = state_.back || tapBack_;
        state.touches = state_.touches;
        state.pointerInside = true;
        tapBack_ = false;
    }

private:
    InputState state_;
    bool tapBack_ = false;
};

}  // namespace engine
