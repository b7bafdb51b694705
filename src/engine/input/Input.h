#pragma once
// Pointer, touch and back-key input as a snapshot of this frame and the previous one, so "went down
// this frame" is a pure query. Screen positions are pixels of the current resolution with the origin
// at the bottom-left corner, y up. A source (the SDL window, or a script in tests and the autopilot)
// fills the snapshot once per frame.

#include <vector>

#include "engine/core/Vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // pixels, bottom-left origin
    Vector2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// What a source reports for one frame.
struct InputState {
    Vector2 pointer;          // pixels, bottom-left origin
    bool button0 = false;     // primary mouse button held
    bool back = false;        // the back key (Escape on the desktop) held
    std::vector<Touch> touches;
    bool pointerInside = true;  // false when the pointer is over the letterbox bars or outside
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Writes the state of the frame about to run.
    virtual void Poll(InputState& state) = 0;
    // A window's own source (null when the window closes), offered to a source set before the window
    // opened: one that drives the game (the autopilot) polls it first and keeps what it does not
    // drive, such as the back key. False: the source ignores it.
    virtual bool Wrap(InputSource* /*platform*/) { return false; }
};

class Input {
public:
    static Vector3 mousePosition();
    // Only button 0 exists; other buttons read as never pressed.
    static bool GetMouseButton(int button);
    // True if the button went down this frame.
    static bool GetMouseButtonDown(int button);
    // True if the button went up this frame.
    static bool GetMouseButtonUp(int button);
    static int touchCount();
    static Touch GetTouch(int index);
    // The back key is held this frame.
    static bool GetBackKey();
    // The back key went down this frame.
    static bool GetBackKeyDown();
    static bool pointerInside();

    // The frame loop: take the next state from the source (none: nothing pressed).
    static void SetSource(InputSource* source);
    static InputSource* source();
    static void Poll();
    static void Reset();
};

}  // namespace engine
