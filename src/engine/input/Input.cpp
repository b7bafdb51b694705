#include "engine/input/Input.h"

namespace engine {

namespace {
struct InputFrames {
    InputState current;
    InputState previous;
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
Touch Input::GetTouch(int index) {
    const auto& t = F().current.touches;
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<std::size_t>(index)] : Touch{};
}
bool Input::GetBackKey() { return F().current.back; }
bool Input::GetBackKeyDown() { return F().current.back && !F().previous.back; }
bool Input::pointerInside() { return F().current.pointerInside; }

void Input::SetSource(InputSource* source) { F().source = source; }
InputSource* Input::source() { return F().source; }

void Input::Poll() {
    InputFrames& f = F();
    std::swap(f.previous, f.current);  // keeps both vectors' storage: no allocation per frame
    f.current.pointer = f.previous.pointer;
    f.current.button0 = false;
    f.current.back = false;
    f.current.touches.clear();
    f.current.pointerInside = f.previous.pointerInside;
    if (f.source) f.source->Poll(f.current);
}

void Input::Reset() {
    InputSource* source = F().source;
    F() = InputFrames{};
    F().source = source;
}

}  // namespace engine
