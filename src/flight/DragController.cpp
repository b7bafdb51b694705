/*
 * Joins the drag steering component, looked up in Start, to the jet through a handler on its
 * moveEvent.
 */
#include "flight/DragController.h"

#include "engine/scene/GameObject.h"
#include "flight/DragMovement.h"
#include "flight/PlayerFighter.h"

namespace contrail {

void DragController::Start() {
    Form::Start();
    dragMovement = uiObject ? uiObject->GetComponentInChildren<DragMovement>(true) : nullptr;
}

void DragController::SetPlayer(PlayerFighter* player) {
    if (!dragMovement || !player) return;
    // The handler captures a bare pointer, so the jet must stay alive until DragMovement::OnEnable
    // clears moveEvent.
    dragMovement->moveEvent.Add([player](engine::Vector2 direction) { player->ChangeDirection(direction); });
}

}  // namespace contrail
