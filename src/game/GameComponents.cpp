#include "game/GameComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/ScorePlusMotion.h"

namespace contrail {

void RegisterGameComponents() { engine::ComponentRegistry::Register<ScorePlusMotion>("ScorePlusMotion"); }

}  // namespace contrail
