#pragma once
// Pointer, touch, keyboard, game-controller and back-key input as a snapshot of this frame and the
// previous one, so "went down this frame" is a pure query. Screen positions are pixels of the current
// resolution with the origin at the bottom-left corner, y up. A source (the SDL window, or a script in
// tests and the autopilot) fills the snapshot once per frame; everything in it is a plain value, so a
// frame's input can be recorded and played back as it is.

#include <array>
#include <cstdint>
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

// The keyboard keys the game reads, each a bit of InputState::keys (bit 1 << key). Keys are by their
// place on the keyboard, so W, A, S and D sit where they do on a QWERTY board whatever the layout.
enum class Key : std::uint8_t { UP, DOWN, LEFT, RIGHT, W, A, S, D, SPACE, E, SHIFT, ENTER, COUNT };
// The game controller's buttons (SDL's standard layout: A bottom, B right, X left, Y top), each a bit
// of InputState::padButtons.
enum class PadButton : std::uint8_t { A, B, X, Y, START, DPAD_UP, DPAD_DOWN, DPAD_LEFT, DPAD_RIGHT, COUNT };
// The controller's axes in InputState::padAxes: the left stick from -1 to 1 with y up, the triggers
// from 0 (released) to 1.
enum class PadAxis : std::uint8_t { LEFT_X, LEFT_Y, LEFT_TRIGGER, RIGHT_TRIGGER, COUNT };

constexpr std::uint32_t KeyBit(Key key) { return 1u << static_cast<unsigned>(key); }
constexpr std::uint32_t PadBit(PadButton button) { return 1u << static_cast<unsigned>(button); }

// What a source reports for one frame.
struct InputState {
    Vector2 pointer;          // pixels, bottom-left origin
    bool button0 = false;     // primary mouse button held
    bool back = false;        // the back key (Escape on the desktop) held
    std::vector<Touch> touches;
    bool pointerInside = true;  // false when the pointer is over the letterbox bars or outside
    std::uint32_t keys = 0;        // keyboard keys held (KeyBit); a key pressed and let go within the frame counts as held
    std::uint32_t padButtons = 0;  // controller buttons held (PadBit), 0 without a controller
    std::array<float, static_cast<std::size_t>(PadAxis::COUNT)> padAxes{};  // by PadAxis, 0 without a controller
    bool padConnected = false;     // a game controller is plugged in and read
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
    // The back key (Escape, or the controller's B) is held this frame.
    static bool GetBackKey();
    // The back key went down this frame.
    static bool GetBackKeyDown();
    static bool pointerInside();
    // The pointer moved or its button went down this frame (a person reached for the mouse).
    static bool pointerUsed();
    // A keyboard key the game reads or a controller button went down this frame.
    static bool anyKeyDown();

    static bool GetKey(Key key);
    // True if the key went down this frame.
    static bool GetKeyDown(Key key);
    static bool GetPadButton(PadButton button);
    // True if the controller button went down this frame.
    static bool GetPadButtonDown(PadButton button);
    static float GetPadAxis(PadAxis axis);
    // True if a trigger (or any axis) came past `threshold` this frame, from below.
    static bool GetPadAxisDown(PadAxis axis, float threshold = kTriggerPress);
    static bool padConnected();
    // The controller was unplugged this frame.
    static bool padDisconnected();

    // The direction of the arrow keys and WASD held, one of eight unit vectors (y up), or zero when
    // none is held or opposite keys cancel out.
    static Vector2 KeyDirection();
    // The left stick's direction as a unit vector, or zero while the stick rests inside the dead zone
    // (a worn stick that rests a little off centre sends nothing).
    static Vector2 StickDirection();
    // The keys' direction, else the stick's (zero: neither is pushed).
    static Vector2 SteeringDirection();

    static constexpr float kStickDeadZone = 0.25f;  // share of the stick's travel that counts as resting
    static constexpr float kTriggerPress = 0.5f;    // share of a trigger's travel at which it counts as pressed

    // The frame loop: take the next state from the source (none: nothing pressed).
    static void SetSource(InputSource* source);
    static InputSource* source();
    static void Poll();
    static void Reset();
};

}  // namespace engine
