/*
 * Ties the type names used by templates and forms to the flight classes: one function fills the
 * component registry, the other the form factory. Both only make entries, so they have to run
 * before anything is built by one of these names.
 */
#include "flight/FlightComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "flight/CameraController.h"
#include "flight/DragController.h"
#include "flight/DragGuide.h"
#include "flight/DragMovement.h"
#include "flight/EnemyFighter.h"
#include "flight/EnemyMissile.h"
#include "flight/JoyStick.h"
#include "flight/JoyStickMovement.h"
#include "flight/PlayerFighter.h"
#include "flight/SelfDestruct.h"
#include "flight/SpawnStraight.h"
#include "flight/ViewFollower.h"
#include "flight/WarningUI.h"
#include "ui/FormFactory.h"

namespace contrail {

void RegisterFlightComponents() {
    using engine::ComponentRegistry;
    // Templates refer to these strings, so renaming a class must leave its string alone, and a new
    // component needs its own entry here.
    ComponentRegistry::Register<PlayerFighter>("PlayerFighter");
    ComponentRegistry::Register<EnemyMissile>("EnemyMissile");
    ComponentRegistry::Register<EnemyFighter>("EnemyFighter");
    ComponentRegistry::Register<SpawnStraight>("SpawnStraight");
    ComponentRegistry::Register<WarningUI>("WarningUI");
    ComponentRegistry::Register<DragMovement>("DragMovement");
    ComponentRegistry::Register<DragGuide>("DragGuide");
    ComponentRegistry::Register<JoyStickMovement>("JoyStickMovement");
    ComponentRegistry::Register<CameraController>("CameraController");
    ComponentRegistry::Register<SelfDestruct>("SelfDestruct");
    ComponentRegistry::Register<ViewFollower>("ViewFollower");
}

void RegisterFlightForms() {
    // Forms go to FormFactory under a "UIForm." name; the DragMovement that DragController looks
    // for is registered separately, as a component.
    FormFactory::Register<DragController>("UIForm.DragController");
    FormFactory::Register<JoyStick>("UIForm.JoyStick");
}

}  // namespace contrail
