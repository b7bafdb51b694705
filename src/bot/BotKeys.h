#pragma once
// The autopilot's hands on the keyboard: keys held for steering, and taps of one key (down in one
// frame, up in the next, as a person's press), one tap at a time. The keys of each frame are added
// to the engine's input state, so a keyboard's own keys in a window still count.

#include <cstdint>

#include "engine/input/Input.h"

namespace contrail::bot {

class BotKeys {
public:
    // The key goes down in the next frame and up in the one after; ignored while a tap is under way.
    void Tap(engine::Key key);
    // The back key, the same way.
    void TapBack();
    // These keys (KeyBit) are held from the next frame on, replacing the ones held before.
    void Hold(std::uint32_t keys) { held_ = keys; }
    void Lift() { held_ = 0; }
    // A tap has frames left to play.
    bool Tapping() const { return frames_ > 0; }
    std::uint32_t Held() const { return held_; }

    // The keys of the frame about to run.
    void Fill(engine::InputState& state);

    // The arrow keys nearest to a direction (eight ways); none for a zero direction.
    static std::uint32_t ArrowsToward(engine::Vector2 direction);

private:
    std::uint32_t held_ = 0;  // keys held until changed
    std::uint32_t tap_ = 0;   // the key of the tap under way
    bool back_ = false;       // the tap under way is the back key
    int frames_ = 0;          // frames of it left: 2 down, 1 up
};

}  // namespace contrail::bot
