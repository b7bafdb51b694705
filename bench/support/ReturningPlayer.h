#pragma once
// A bench plays as a returning player: the terms were accepted on an earlier start (so no terms window
// freezes the game), and the company splash is over before anything is measured.

#include "data/DataManager.h"
#include "engine/scene/GameObject.h"
#include "game/CompanyIcon.h"
#include "game/InGameManager.h"

namespace contrail::bench {

// Before the scenes load: the save record says the terms were accepted.
inline void AcceptTerms() {
    SaveData save = DataManager::Instance().CurrentData();
    save.isAgreement = true;
    DataManager::Instance().WriteDataJson(save);
}

// Once the in-game scene runs: the splash ends as its animation's end would end it.
inline void EndSplash() {
    if (engine::GameObject* splash = InGameManager::Instance().CompanyIconObject())
        if (auto* icon = splash->GetComponentInChildren<CompanyIcon>(true)) icon->DestroyObject();
}

}  // namespace contrail::bench
