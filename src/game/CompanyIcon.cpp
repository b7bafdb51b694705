/*
 * Asks for the splash's destruction first and then sets the closed flag, skipping the flag when no
 * manager instance exists.
 */
#include "game/CompanyIcon.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/InGameManager.h"

namespace contrail {

void CompanyIcon::DestroyObject() {
    engine::GameObject* splash = gameObject().parent();
    engine::Destroy(splash ? splash : &gameObject());
    if (InGameManager::HasInstance()) InGameManager::Instance().SetIsCIClose(true);
}

}  // namespace contrail
