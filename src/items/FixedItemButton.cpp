/*
 * Turns key, pad and trigger input into presses of a HUD button. The name of the item held decides
 * which inputs count, and Update runs the press: down and click on the first input, up once none
 * is held. keyPressed carries that state between frames, so one hold gives one click.
 */
#include "items/FixedItemButton.h"

#include <string_view>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/FocusNavigator.h"
#include "engine/widgets/SpriteWidget.h"
#include "items/Emp.h"
#include "items/Flare.h"
#include "items/Item.h"

namespace contrail {

namespace {
using engine::Input;
using engine::Key;
using engine::PadAxis;
using engine::PadButton;

enum class ItemKeys { NONE, FLARE, EMP };

// A null item or another name gives NONE; both key tests are then false, and a button still held
// down is let go at the next Update.
ItemKeys KeysOf(const Item* item) {
    if (!item) return ItemKeys::NONE;
    if (item->itemName == Flare::kItemName) return ItemKeys::FLARE;
    if (item->itemName == Emp::kItemName) return ItemKeys::EMP;
    return ItemKeys::NONE;
}
}  // namespace

bool FixedItemButton::KeyDown() const {
    switch (KeysOf(item)) {
        case ItemKeys::FLARE:
            return Input::GetKeyDown(Key::SPACE) || Input::GetPadButtonDown(PadButton::A) || Input::GetPadAxisDown(PadAxis::RIGHT_TRIGGER);
        case ItemKeys::EMP:
            return Input::GetKeyDown(Key::E) || Input::GetKeyDown(Key::SHIFT) || Input::GetPadButtonDown(PadButton::X) ||
                   Input::GetPadAxisDown(PadAxis::LEFT_TRIGGER);
        case ItemKeys::NONE: break;
    }
    return false;
}

bool FixedItemButton::KeyHeld() const {
    // A trigger is analogue, so it counts as held from kTriggerPress upwards, while keys and pad
    // buttons are simply on or off.
    const float press = Input::kTriggerPress;
    switch (KeysOf(item)) {
        case ItemKeys::FLARE:
            return Input::GetKey(Key::SPACE) || Input::GetPadButton(PadButton::A) || Input::GetPadAxis(PadAxis::RIGHT_TRIGGER) >= press;
        case ItemKeys::EMP:
            return Input::GetKey(Key::E) || Input::GetKey(Key::SHIFT) || Input::GetPadButton(PadButton::X) ||
                   Input::GetPadAxis(PadAxis::LEFT_TRIGGER) >= press;
        case ItemKeys::NONE: break;
    }
    return false;
}

void FixedItemButton::Update() {
    engine::Button* button = gameObject().GetComponent<engine::Button>();
    if (!button) return;
    // The release comes before the pause and focus checks, so a key let go while time stands still
    // does not leave the button down.
    if (keyPressed && !KeyHeld()) {
        keyPressed = false;
        button->OnPointerPress(false);
    }
    // With Space held, pressing A fires nothing more, and letting go of Space while A is down
    // keeps the button pressed.
    if (keyPressed || !KeyDown() || engine::Time::timeScale() <= 0.0f || engine::FocusNavigator::Instance().actedThisFrame()) return;
    keyPressed = true;
    button->OnPointerPress(true);
    button->OnPointerClick();
}

void FixedItemButton::Awake() { uiSprite = gameObject().GetComponentInChildren<engine::SpriteWidget>(true); }

void FixedItemButton::SetItem(Item* value) {
    item = value;
    if (item && uiSprite && !item->itemName.empty()) uiSprite->SetSpriteName(item->itemName);
}

}  // namespace contrail
