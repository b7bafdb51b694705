/*
 * Maps the names that templates use to the component classes behind them, so the call has to come
 * before those names are looked up.
 */
#include "game/GameComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/CompanyIcon.h"
#include "game/ScorePlusMotion.h"
#include "game/SplashAnimation.h"

namespace contrail {

void RegisterGameComponents() {
    engine::ComponentRegistry::Register<ScorePlusMotion>("ScorePlusMotion");
    engine::ComponentRegistry::Register<CompanyIcon>("CompanyIcon");
    engine::ComponentRegistry::Register<SplashAnimation>("SplashAnimation");
}

}  // namespace contrail
