/*
 * Links the knob to the jet: Start finds the knob under the bound visual, so SetPlayer can
 * subscribe the jet only after Start has run.
 */
#include "flight/JoyStick.h"

#include "engine/scene/GameObject.h"
#include "flight/JoyStickMovement.h"
#include "flight/PlayerFighter.h"

namespace contrail {

void JoyStick::Start() {
    Form::Start();
    moveMent = uiObject ? uiObject->GetComponentInChildren<JoyStickMovement>(true) : nullptr;
}

void JoyStick::SetPlayer(PlayerFighter* player) {
    if (!moveMent || !player) return;
    moveMent->moveEvent.Add([player](engine::Vector2 direction) { player->ChangeDirection(direction); });
}

}  // namespace contrail
