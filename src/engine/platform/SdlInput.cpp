#include "engine/platform/SdlInput.h"

#include <algorithm>

#include "engine/core/Screen.h"

namespace engine {

SdlInput::SdlInput() { fingers_.reserve(10); }

Vector2 SdlInput::FromLogical(float x, float y) {
    return {x + 0.5f, static_cast<float>(Screen::height()) - (y + 0.5f)};
}

bool SdlInput::Inside(Vector2 p) {
    return p.x >= 0.0f && p.y >= 0.0f && p.x < static_cast<float>(Screen::width()) && p.y < static_cast<float>(Screen::height());
}

int SdlInput::FingerIndex(SDL_FingerID id) const {
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i].id == id) return static_cast<int>(i);
    return -1;
}

void SdlInput::OnFinger(const SDL_TouchFingerEvent& e, bool down, bool up) {
    Vector2 p = FromLogical(e.x * static_cast<float>(Screen::width() - 1), e.y * static_cast<float>(Screen::height() - 1));
    int i = FingerIndex(e.fingerId);
    if (down) {
        if (!Inside(p) || i >= 0) return;  // a touch in the bars is not a touch
        fingers_.push_back({e.fingerId, p, p});
        return;
    }
    if (i < 0) return;
    auto& f = fingers_[static_cast<std::size_t>(i)];
    f.position = p;
    if (up) f.ended = true;
}

void SdlInput::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            pointer_ = FromLogical(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            inside_ = Inside(pointer_);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            pointer_ = FromLogical(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            inside_ = Inside(pointer_);
            if (inside_) button_ = pressedThisFrame_ = true;
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            pointer_ = FromLogical(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            inside_ = Inside(pointer_);
            button_ = false;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) inside_ = false;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            SDL_Keycode key = event.key.keysym.sym;
            if (key != SDLK_ESCAPE && key != SDLK_AC_BACK) break;
            back_ = event.type == SDL_KEYDOWN;
            if (back_) backThisFrame_ = true;
            break;
        }
        case SDL_FINGERDOWN: OnFinger(event.tfinger, true, false); break;
        case SDL_FINGERMOTION: OnFinger(event.tfinger, false, false); break;
        case SDL_FINGERUP: OnFinger(event.tfinger, false, true); break;
        default: break;
    }
}

void SdlInput::Poll(InputState& state) {
    state.pointer = pointer_;
    state.pointerInside = inside_;
    state.button0 = button_ || pressedThisFrame_;
    state.back = back_ || backThisFrame_;
    pressedThisFrame_ = backThisFrame_ = false;
    state.touches.clear();
    for (auto& f : fingers_) {
        TouchPhase phase = f.began ? TouchPhase::Began
                           : f.ended ? TouchPhase::Ended
                           : (f.position == f.reported ? TouchPhase::Stationary : TouchPhase::Moved);
        state.touches.push_back({static_cast<int>(f.id), f.position, f.position - f.reported, phase});
        f.reported = f.position;
        f.began = false;
        f.gone = phase == TouchPhase::Ended;
    }
    // A lifted finger is reported once as Ended (a tap inside one frame: Began, then Ended), then forgotten.
    std::erase_if(fingers_, [](const Finger& f) { return f.gone; });
}

}  // namespace engine
