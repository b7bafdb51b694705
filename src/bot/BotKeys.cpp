/*
 * Taps and held keys are only requests here: nothing reaches the engine until Fill, called once a
 * frame, merges them into the input state.
 */
#include "bot/BotKeys.h"

#include <cmath>

#include "engine/core/FloatMath.h"

namespace contrail::bot {

void BotKeys::Tap(engine::Key key) {
    if (Tapping()) return;
    tap_ = engine::KeyBit(key);
    back_ = false;
    frames_ = 2;
}

void BotKeys::TapBack() {
    if (Tapping()) return;
    tap_ = 0;
    back_ = true;
    frames_ = 2;
}

void BotKeys::Fill(engine::InputState& state) {
    state.keys |= held_;
    if (frames_ == 2) {
        state.keys |= tap_;
        state.back = state.back || back_;
    }
    // A tap spans two calls: at 2 the key is added, at 1 nothing is, which is the release, and
    // Tapping stays true until then.
    if (frames_ > 0) --frames_;
}

std::uint32_t BotKeys::ArrowsToward(engine::Vector2 direction) {
    if (direction.x == 0.0f && direction.y == 0.0f) return 0;
    // The nearest of the eight directions: each axis counts once it is within 67.5 degrees of it.
    const float length = direction.Magnitude();
    // The limit is about 0.383 of the length: (3, 1) gives 1.21, so RIGHT alone; (3, 2) gives
    // 1.38, so RIGHT and UP.
    const float limit = engine::Sin(22.5f * 3.14159265f / 180.0f) * length;
    std::uint32_t keys = 0;
    if (direction.x > limit) keys |= engine::KeyBit(engine::Key::RIGHT);
    if (direction.x < -limit) keys |= engine::KeyBit(engine::Key::LEFT);
    if (direction.y > limit) keys |= engine::KeyBit(engine::Key::UP);
    if (direction.y < -limit) keys |= engine::KeyBit(engine::Key::DOWN);
    return keys;
}

}  // namespace contrail::bot
