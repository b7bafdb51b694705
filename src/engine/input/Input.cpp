/*
 * Answers input questions from two snapshots in one function-local static: the current frame and
 * the one before. Poll moves the current snapshot to the previous slot, resets the current one and
 * lets the source fill it. Held queries read the current snapshot; the down and up queries compare
 * both. Poll belongs once per frame, ahead of the queries: a second call would make the previous
 * frame equal the current one and hide new presses. No lock guards the state.
 */
#include "engine/input/Input.h"

#include <cmath>

namespace engine {

namespace {
struct InputFrames {
    InputState current;
    InputState previous;
    // Not owned: the source must stay alive until SetSource replaces it or clears it with null.
    InputSource* source = nullptr;
};
InputFrames& F() {
    static InputFrames f;
    return f;
}
}  // namespace

Vector3 Input::mousePosition() { return {F().current.pointer.x, F().current.pointer.y, 0.0f}; }
bool Input::GetMouseButton(int button) { return button == 0 && F().current.button0; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && F().current.button0 && !F().previous.button0; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && !F().current.button0 && F().previous.button0; }
int Input::touchCount() { return static_cast<int>(F().current.touches.size()); }
// An index out of range gives a default Touch with finger 0 and phase Began, so check touchCount
// first.
Touch Input::GetTouch(int index) {
    const auto& t = F().current.touches;
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<std::size_t>(index)] : Touch{};
}
namespace {
// Both inputs act as one key: pressing one while the other is held is no new press for
// GetBackKeyDown.
bool Back(const InputState& s) { return s.back || (s.padButtons & PadBit(PadButton::B)) != 0; }
float Axis(const InputState& s, PadAxis axis) { return s.padAxes[static_cast<std::size_t>(axis)]; }
}  // namespace

bool Input::GetBackKey() { return Back(F().current); }
bool Input::GetBackKeyDown() { return Back(F().current) && !Back(F().previous); }
bool Input::pointerInside() { return F().current.pointerInside; }
bool Input::pointerUsed() {
    const InputFrames& f = F();
    return (f.current.button0 && !f.previous.button0) || !(f.current.pointer == f.previous.pointer);
}

bool Input::anyKeyDown() {
    const InputFrames& f = F();
    return (f.current.keys & ~f.previous.keys) != 0 || (f.current.padButtons & ~f.previous.padButtons) != 0;
}

bool Input::GetKey(Key key) { return (F().current.keys & KeyBit(key)) != 0; }
bool Input::GetKeyDown(Key key) { return GetKey(key) && (F().previous.keys & KeyBit(key)) == 0; }
bool Input::GetPadButton(PadButton button) { return (F().current.padButtons & PadBit(button)) != 0; }
bool Input::GetPadButtonDown(PadButton button) { return GetPadButton(button) && (F().previous.padButtons & PadBit(button)) == 0; }
float Input::GetPadAxis(PadAxis axis) { return Axis(F().current, axis); }
bool Input::GetPadAxisDown(PadAxis axis, float threshold) {
    return Axis(F().current, axis) >= threshold && Axis(F().previous, axis) < threshold;
}
bool Input::padConnected() { return F().current.padConnected; }
bool Input::padDisconnected() { return !F().current.padConnected && F().previous.padConnected; }

Vector2 Input::KeyDirection() {
    auto held = [](Key a, Key b) { return GetKey(a) || GetKey(b); };
    float x = (held(Key::RIGHT, Key::D) ? 1.0f : 0.0f) - (held(Key::LEFT, Key::A) ? 1.0f : 0.0f);
    float y = (held(Key::UP, Key::W) ? 1.0f : 0.0f) - (held(Key::DOWN, Key::S) ? 1.0f : 0.0f);
    if (x == 0.0f && y == 0.0f) return {};
    return Vector2{x, y}.Normalized();
}

Vector2 Input::StickDirection() {
    Vector2 stick{GetPadAxis(PadAxis::LEFT_X), GetPadAxis(PadAxis::LEFT_Y)};
    float length = stick.Magnitude();
    // The negated comparison also catches a NaN length. A stick at (0.3, 0.4) has length 0.5 and
    // gives (0.6, 0.8).
    if (!(length > kStickDeadZone) || !std::isfinite(length)) return {};
    return stick * (1.0f / length);
}

Vector2 Input::SteeringDirection() {
    Vector2 keys = KeyDirection();
    return keys == Vector2{} ? StickDirection() : keys;
}

void Input::SetSource(InputSource* source) { F().source = source; }
InputSource* Input::source() { return F().source; }

void Input::Poll() {
    InputFrames& f = F();
    std::swap(f.previous, f.current);  // keeps both vectors' storage: no allocation per frame
    // After the swap this slot holds the state from two frames back, so each field is reset. The
    // pointer and its inside flag carry over for a source that writes neither.
    f.current.pointer = f.previous.pointer;
    f.current.button0 = false;
    f.current.back = false;
    f.current.touches.clear();
    f.current.pointerInside = f.previous.pointerInside;
    f.current.keys = f.current.padButtons = 0;
    f.current.padAxes = {};
    f.current.padConnected = false;
    if (f.source) f.source->Poll(f.current);
}

// Clears both frames but keeps the source, so the next Poll can still read it.
void Input::Reset() {
    InputSource* source = F().source;
    F() = InputFrames{};
    F().source = source;
}

}  // namespace engine
