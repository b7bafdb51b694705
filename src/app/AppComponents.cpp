/*
 * Ties two component names to their classes, so it has to run before a scene naming either is
 * built.
 */
#include "app/AppComponents.h"

#include "app/LoadingScene.h"
#include "app/MainManager.h"
#include "engine/scene/ComponentRegistry.h"

namespace contrail {

void RegisterAppComponents() {
    engine::ComponentRegistry::Register<MainManager>("MainManager");
    engine::ComponentRegistry::Register<LoadingScene>("LoadingScene");
}

}  // namespace contrail
