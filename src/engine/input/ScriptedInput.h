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

    // A keyboard key is held (or let go) from the next frame on.
    void SetKey(Key key, bool down) { Set(state_.keys, KeyBit(key), down); }
    // The key is held for exactly the next frame.
    void TapKey(Key key) { tapKeys_ |= KeyBit(key); }
    // Lets go of every key.
    void ReleaseKeys() { state_.keys = 0; }
    // A controller is plugged in (or unplugged: its buttons and axes read as released) from the next frame on.
    void SetPadConnected(bool connected) {
        state_.padConnected = connected;
        if (!connected) state_.padButtons = 0, state_.padAxes = {};
    }
    void SetPadButton(PadButton button, bool down) { Set(state_.padButtons, PadBit(button), down); }
    // The controller button is held for exactly the next frame.
    void TapPadButton(PadButton button) { tapPad_ |= PadBit(button); }
    void SetPadAxis(PadAxis axis, float value) { state_.padAxes[static_cast<std::size_t>(axis)] = value; }

    void Poll(InputState& state) override {
        state.pointer = state_.pointer;
        state.button0 = state_.button0;
        state.back = state_.back || tapBack_;
        state.touches = state_.touches;
        state.pointerInside = true;
        state.keys = state_.keys | tapKeys_;
        state.padButtons = state_.padConnected ? state_.padButtons | tapPad_ : 0;
        state.padAxes = state_.padAxes;
        state.padConnected = state_.padConnected;
        tapBack_ = false;
        tapKeys_ = tapPad_ = 0;
    }

private:
    static void Set(std::uint32_t& bits, std::uint32_t bit, bool on) { bits = on ? bits | bit : bits & ~bit; }

    InputState state_;
    bool tapBack_ = false;
    std::uint32_t tapKeys_ = 0, tapPad_ = 0;  // held for the next frame only
};

}  // namespace engine
