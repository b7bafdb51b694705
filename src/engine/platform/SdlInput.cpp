/*
 * Gathers SDL events into held state and per-frame latches, which Poll merges into one InputState
 * and then clears. HandleEvent sorts the events to the mouse, key, controller and finger handlers,
 * so the events of a frame have to arrive before its Poll. Held state lasts until a release, while
 * a latch keeps a press visible even if its release came before the Poll. One controller is read
 * at a time, and fingers stay in a list until their end has been reported.
 */
#include "engine/platform/SdlInput.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Rumble.h"

namespace engine {

namespace {
// The game's key at a place on the keyboard, or COUNT for a key the game does not read.
Key GameKey(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_UP: return Key::UP;
        case SDL_SCANCODE_DOWN: return Key::DOWN;
        case SDL_SCANCODE_LEFT: return Key::LEFT;
        case SDL_SCANCODE_RIGHT: return Key::RIGHT;
        case SDL_SCANCODE_W: return Key::W;
        case SDL_SCANCODE_A: return Key::A;
        case SDL_SCANCODE_S: return Key::S;
        case SDL_SCANCODE_D: return Key::D;
        case SDL_SCANCODE_SPACE: return Key::SPACE;
        case SDL_SCANCODE_E: return Key::E;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT: return Key::SHIFT;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::ENTER;
        default: return Key::COUNT;
    }
}

PadButton GameButton(std::uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::START;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DPAD_UP;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DPAD_DOWN;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DPAD_LEFT;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DPAD_RIGHT;
        default: return PadButton::COUNT;
    }
}

// SDL's axis value as the game reads it: the stick from -1 to 1 with y up, a trigger from 0 to 1.
float AxisValue(std::uint8_t axis, std::int16_t value) {
    // SDL's range is lopsided, -32768 to 32767, so the two signs have their own divisor and both
    // ends reach exactly 1 in size: -16384 gives -0.5 and 32767 gives 1.
    float v = value >= 0 ? static_cast<float>(value) / 32767.0f : static_cast<float>(value) / 32768.0f;
    // SDL's stick y grows downwards, so a raw -32768, fully up, becomes 1.
    return axis == SDL_CONTROLLER_AXIS_LEFTY ? -v : v;
}

PadAxis GameAxis(std::uint8_t axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LEFT_X;
        case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LEFT_Y;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadAxis::LEFT_TRIGGER;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadAxis::RIGHT_TRIGGER;
        default: return PadAxis::COUNT;
    }
}
}  // namespace

SdlInput::SdlInput() { fingers_.reserve(10); }

void SdlInput::OnKey(const SDL_KeyboardEvent& e) {
    SDL_Keycode key = e.keysym.sym;
    // Handled before the key table, since back has its own flags in InputState and no Key bit.
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
        back_ = e.type == SDL_KEYDOWN;
        if (back_) backThisFrame_ = true;
        return;
    }
    Key game = GameKey(e.keysym.scancode);
    if (game == Key::COUNT) return;
    if (e.type == SDL_KEYDOWN) {
        keys_ |= KeyBit(game);
        // Auto-repeat must not set the latch: a repeat followed by the release in the same frame
        // would show the key as held for one frame too long.
        if (!e.repeat) keysThisFrame_ |= KeyBit(game);
    } else {
        keys_ &= ~KeyBit(game);
    }
}

void SdlInput::OnControllerAdded(int deviceIndex) {
    if (!pad_) {
        pad_ = SDL_GameControllerOpen(deviceIndex);
        if (pad_) {
            // SDL announces a new controller by device index, but its button, axis and removal
            // events carry the instance id, so that id is kept for matching them. If opening
            // fails, pad_ stays null and a later arrival is tried instead.
            padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
            const char* name = SDL_GameControllerName(pad_);
            Log::Debug(std::string("Game controller: ") + (name ? name : "unnamed"));
        }
    }
    Rumble::Refresh();
}

void SdlInput::OnControllerRemoved(SDL_JoystickID id) {
    if (pad_ && id == padId_) {
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
        padId_ = -1;
        // A closed controller sends no releases, so buttons and axes held at that moment would
        // otherwise stay stuck, or pass to the controller that takes over.
        padButtons_ = padThisFrame_ = 0;
        padAxes_ = {};
        Log::Debug("Game controller unplugged");
        // Another controller still plugged in takes over.
        for (int i = 0; i < SDL_NumJoysticks() && !pad_; ++i)
            if (SDL_IsGameController(i)) OnControllerAdded(i);
    }
    // Runs for a controller that isn't the one read as well, because vibration follows whatever is
    // plugged in.
    Rumble::Refresh();
}

void SdlInput::OnControllerButton(const SDL_ControllerButtonEvent& e) {
    PadButton button = GameButton(e.button);
    if (!pad_ || e.which != padId_ || button == PadButton::COUNT) return;
    if (e.state == SDL_PRESSED) {
        padButtons_ |= PadBit(button);
        padThisFrame_ |= PadBit(button);
    } else {
        padButtons_ &= ~PadBit(button);
    }
}

void SdlInput::OnControllerAxis(const SDL_ControllerAxisEvent& e) {
    PadAxis axis = GameAxis(e.axis);
    if (!pad_ || e.which != padId_ || axis == PadAxis::COUNT) return;
    // The conversion gets SDL's axis number, since the sign flip depends on it, while the slot
    // uses the game's. The value stays until the next event for that axis.
    padAxes_[static_cast<std::size_t>(axis)] = AxisValue(e.axis, e.value);
}

void SdlInput::CloseController() {
    // Unlike a removal, this looks for no replacement. Clearing the pointer makes a second call
    // harmless and lets Poll report no controller.
    if (pad_) SDL_GameControllerClose(pad_);
    pad_ = nullptr;
    padId_ = -1;
    padButtons_ = padThisFrame_ = 0;
    padAxes_ = {};
}

Vector2 SdlInput::FromLogical(float x, float y) {
    // The half moves the position to the pixel's centre before y is flipped. At a height of 720,
    // the top row 0 becomes 719.5 and the bottom row 719 becomes 0.5.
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
    // Scaling by the size less one puts a share of 1 on the last pixel: at a width of 1280 it
    // gives 1279 and then 1279.5, which Inside accepts, where a full 1280 would give 1280.5 and be
    // refused.
    Vector2 p = FromLogical(e.x * static_cast<float>(Screen::width() - 1), e.y * static_cast<float>(Screen::height() - 1));
    int i = FingerIndex(e.fingerId);
    if (down) {
        if (!Inside(p) || i >= 0) return;  // a touch in the bars is not a touch
        fingers_.push_back({e.fingerId, p, p});
        return;
    }
    // A touch that began in the bars has no entry, so its later motion and lift are dropped here
    // too.
    if (i < 0) return;
    auto& f = fingers_[static_cast<std::size_t>(i)];
    // There is no bounds check after the start, so a drag may carry on outside the picture.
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
            // A press in the bars changes neither flag, whereas the release below clears button_
            // wherever it happens, so a drag that ends outside doesn't leave the button held.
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
        case SDL_KEYUP: OnKey(event.key); break;
        case SDL_CONTROLLERDEVICEADDED: OnControllerAdded(event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: OnControllerRemoved(event.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: OnControllerButton(event.cbutton); break;
        case SDL_CONTROLLERAXISMOTION: OnControllerAxis(event.caxis); break;
        case SDL_FINGERDOWN: OnFinger(event.tfinger, true, false); break;
        case SDL_FINGERMOTION: OnFinger(event.tfinger, false, false); break;
        case SDL_FINGERUP: OnFinger(event.tfinger, false, true); break;
        default: break;
    }
}

void SdlInput::Poll(InputState& state) {
    state.pointer = pointer_;
    state.pointerInside = inside_;
    // A click that starts and ends between two Polls reads true here once, through the latch, and
    // false at the next Poll.
    state.button0 = button_ || pressedThisFrame_;
    state.back = back_ || backThisFrame_;
    pressedThisFrame_ = backThisFrame_ = false;
    state.keys = keys_ | keysThisFrame_;
    keysThisFrame_ = 0;
    state.padConnected = pad_ != nullptr;
    state.padButtons = padButtons_ | padThisFrame_;
    state.padAxes = padAxes_;
    padThisFrame_ = 0;
    state.touches.clear();
    for (auto& f : fingers_) {
        // Began is tested first, so a finger already lifted still reports its start now and its
        // end at the next Poll. Its reported position starts equal to its position, so an unmoved
        // new touch has a zero delta.
        TouchPhase phase = f.began ? TouchPhase::Began
                           : f.ended ? TouchPhase::Ended
                           : (f.position == f.reported ? TouchPhase::Stationary : TouchPhase::Moved);
        state.touches.push_back({static_cast<int>(f.id), f.position, f.position - f.reported, phase});
        f.reported = f.position;
        f.began = false;
        // Set from the phase sent and not from ended, which keeps a quick tap in the list until
        // its Ended has gone out.
        f.gone = phase == TouchPhase::Ended;
    }
    // A lifted finger is reported once as Ended (a tap inside one frame: Began, then Ended), then forgotten.
    std::erase_if(fingers_, [](const Finger& f) { return f.gone; });
}

}  // namespace engine
