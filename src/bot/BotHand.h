#pragma once
// The autopilot's finger: one mouse pointer that holds a drag or taps a widget. A tap is a press in
// one frame and the release in the next, as the widgets need to see a click; a tap asked for while a
// drag is held lifts the finger for a frame first, so the drag ends before the press. The finger
// writes the pointer and button of each frame into the engine's input state.

#include <array>

#include "engine/core/Vector.h"
#include "engine/input/Input.h"

namespace contrail::bot {

class BotHand {
public:
    // Presses at `pixels` (bottom-left origin) in the next frame and lets go in the one after.
    // Ignored while another tap is under way.
    void Tap(engine::Vector2 pixels);
    // Holds the finger down at `pixels`: a new press when it was up (or tapping), else a move.
    void Hold(engine::Vector2 pixels);
    // Lifts the finger (a tap under way still finishes).
    void Lift();
    // A tap has frames left to play.
    bool Tapping() const { return queued_ > next_; }
    bool Down() const { return down_; }
    engine::Vector2 Position() const { return pointer_; }

    // The state of the frame about to run: the next frame of a tap, or the held drag.
    void Fill(engine::InputState& state);

private:
    struct Frame {
        engine::Vector2 pointer;
        bool down = false;
    };
    std::array<Frame, 3> frames_{};  // the frames of a tap still to play
    int queued_ = 0;                 // frames in frames_
    int next_ = 0;                   // the next of them to play
    engine::Vector2 pointer_;        // where the finger is
    bool down_ = false;              // held in the frame last written
    bool holding_ = false;           // a drag is wanted once no tap is under way
    engine::Vector2 holdAt_;         // where the drag wants the finger
};

}  // namespace contrail::bot
