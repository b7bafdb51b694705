#include "bot/BotHand.h"

#include <cmath>

namespace contrail::bot {

namespace {
// A mouse reports whole pixels; so does the finger (which keeps its recordings short).
engine::Vector2 Whole(engine::Vector2 pixels) { return {std::round(pixels.x), std::round(pixels.y)}; }
}  // namespace

void BotHand::Tap(engine::Vector2 pixels) {
    if (Tapping()) return;
    queued_ = next_ = 0;
    if (down_) frames_[static_cast<std::size_t>(queued_++)] = {pointer_, false};  // the drag ends first
    frames_[static_cast<std::size_t>(queued_++)] = {Whole(pixels), true};
    frames_[static_cast<std::size_t>(queued_++)] = {Whole(pixels), false};
    holding_ = false;
}

void BotHand::Hold(engine::Vector2 pixels) {
    holding_ = true;
    holdAt_ = Whole(pixels);
}

void BotHand::Lift() { holding_ = false; }

void BotHand::Fill(engine::InputState& state) {
    if (Tapping()) {
        const Frame& f = frames_[static_cast<std::size_t>(next_++)];
        pointer_ = f.pointer;
        down_ = f.down;
    } else if (holding_) {
        // A press goes down where the drag is wanted; later frames move the held finger there.
        pointer_ = holdAt_;
        down_ = true;
    } else {
        down_ = false;
    }
    state.pointer = pointer_;
    state.button0 = down_;
    state.pointerInside = true;
    state.touches.clear();  // the finger is the mouse; a person's touches on the window do not steer
}

}  // namespace contrail::bot
