/*
 * Holds the scene's forms, pools and sounds as constant tables and walks each one once to register
 * its rows with the manager concerned. A new form, pool or clip is therefore a new row, not new
 * code. The pool rows also carry a function that makes the right kind of pool, so one loop can
 * fill them all.
 */
#include "game/InGameSetup.h"

#include "app/BaseObjectPool.h"
#include "app/ObjectManager.h"
#include "engine/scene/Resources.h"
#include "flight/EnemyFighter.h"
#include "flight/EnemyMissile.h"
#include "flight/PlayerFighter.h"
#include "flight/SpawnStraight.h"
#include "items/Emp.h"
#include "items/FieldItem.h"
#include "items/FlareEffect.h"
#include "items/Shield.h"
#include "services/SoundManager.h"
#include "ui/FormManager.h"

namespace contrail {

namespace {
// Its address goes into a pool row, and each call makes a new pool for objects of class T, handed
// over as the base type.
template <typename T>
std::unique_ptr<ObjectPool> Kind() {
    return std::make_unique<BaseObjectPool<T>>();
}
// For templates whose copies need no class of their own in the pool.
std::unique_ptr<ObjectPool> Plain() { return std::make_unique<ObjectPool>(); }
}  // namespace

// The size is written here and in the header. A surplus row does not compile, but a missing one
// leaves an entry of null pointers that the loop would still register.
const FormTemplateEntry InGameSetup::kForms[14] = {
    {"Prefab/GameObject/UI/JoyStick", "Controller"},  {"Prefab/GameObject/UI/DragController", "Controller"},
    {"Prefab/GameObject/UI/MainMenu", "Main"},        {"Prefab/GameObject/UI/RestartMenu", "RestartMenu"},
    {"Prefab/GameObject/UI/InGameMainUI", "InGame"},  {"Prefab/GameObject/UI/PauseForm", "InGame"},
    {"Prefab/GameObject/UI/ShopUIForm", "Main"},      {"Prefab/GameObject/UI/PlayerStore", "Main"},
    {"Prefab/GameObject/UI/SelectPopupForm", "Main"}, {"Prefab/GameObject/UI/IntroLogo", "InGame"},
    {"Prefab/GameObject/UI/RbOnUIForm", "Main"},      {"Prefab/GameObject/UI/RbOffUIForm", "Main"},
    {"Prefab/GameObject/UI/RbToastForm", "Main"},      {"Prefab/GameObject/UI/ControlsHint", "Main"},
};

// The copies add up to 246 objects made while the scene starts, 60 of them (WarningUI and
// ScorePlus) under the UI camera, so a larger count lengthens the start.
const PoolEntry InGameSetup::kPools[14] = {
    {"MissilePool", "Prefab/GameObject/Missile/Missile", 50, "InGameObject", false, Kind<EnemyMissile>},
    {"EnemyFighterPool", "Prefab/GameObject/Fighter/EnemyFighter", 5, "InGameObject", false, Kind<EnemyFighter>},
    {"SpawnStraight", "Prefab/GameObject/Missile/SpawnStraight", 10, "InGameObject", false, Kind<SpawnStraight>},
    {"ExplosionPool", "Prefab/GameObject/Particle/Explosion", 50, "Effect", false, Plain},
    {"FeverEffect", "Prefab/GameObject/Effect/FeverEffect", 1, "Effect", false, Plain},
    {"FlareEffect", "Prefab/GameObject/Effect/FlareEffect", 10, "Effect", false, Kind<FlareEffect>},
    {"MissileSmoke", "Prefab/GameObject/Particle/Smoke", 50, "Effect", false, Plain},
    {"FieldItem", "Prefab/GameObject/Item/FieldItem", 5, "Item", false, Kind<FieldItem>},
    {"WarningUI", "Prefab/GameObject/UI/Warning", 50, "InGame", true, Plain},
    {"ScorePlus", "Prefab/GameObject/UI/ScorePlus", 10, "InGame", true, Plain},
    {PlayerFighter::kSonicBoomPool, PlayerFighter::kSonicBoomTemplate, 1, "Effect", false, Plain},
    {Shield::kFilmPool, Shield::kFilmTemplate, 1, "Effect", false, Plain},
    {Emp::kBlastPool, Emp::kBlastTemplate, 1, "Effect", false, Plain},
    {Emp::kWavePool, Emp::kWaveTemplate, 2, "Effect", false, Plain},
};

// Key and file name can differ: "EatItem" plays the clip "pick-up". A clip can be swapped by its
// path alone, while a changed key must also change wherever it is played.
const SoundEntry InGameSetup::kSounds[13] = {
    {"EatItem", "Sound/pick-up"},   {"BGM", "Sound/BGM"},
    {"Button1", "Sound/Button1"},   {"Emp2", "Sound/emp2"},
    {"Emp3", "Sound/emp3"},         {"Fighter", "Sound/Fighter"},
    {"Fighter2", "Sound/Fighter2"}, {"Explosion_Missile", "Sound/Explosion_Missile"},
    {"Flare", "Sound/Flare"},       {"EatCoin", "Sound/coin up"},
    {"Ingame", "Sound/Ingame"},     {"AirEffect", "Sound/AirEffect"},
    {"GameOverUI", "Sound/GameOverUI"},
};

void InGameSetup::RegisterForms() {
    FormManager& forms = FormManager::Instance();
    for (const FormTemplateEntry& form : kForms) forms.AddTemplateResource(form.path, form.group);
}

// Needs the play root to exist already. Without a UI camera its pools are given a null parent.
void InGameSetup::FillPools(engine::GameObject* playRoot, engine::GameObject* uiCamera) {
    ObjectManager& objects = ObjectManager::Instance();
    for (const PoolEntry& pool : kPools)
        objects.AddPool(pool.name, pool.make(), engine::Resources::LoadTemplate(pool.path), pool.copies, pool.group,
                        pool.underUiCamera ? uiCamera : playRoot);
}

void InGameSetup::RegisterSounds() {
    SoundManager& sounds = SoundManager::Instance();
    // The path goes first here although the key comes first in the row; both have the same type,
    // so the compiler would not notice a swap.
    for (const SoundEntry& clip : kSounds) sounds.AddSound(clip.path, clip.key);
}

}  // namespace contrail
