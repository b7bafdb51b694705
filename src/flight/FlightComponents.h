#pragma once

namespace contrail {

// Registers the flight objects' component types for templates: PlayerFighter, EnemyMissile,
// EnemyFighter, SpawnStraight, WarningUI, DragMovement, DragGuide, JoyStickMovement, CameraController,
// SelfDestruct and ViewFollower.
void RegisterFlightComponents();

}  // namespace contrail

namespace contrail {

// Registers the steering forms with the form factory: "UIForm.DragController" and "UIForm.JoyStick".
void RegisterFlightForms();

}  // namespace contrail
