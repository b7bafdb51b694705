/*
 * Lends a pooled film to the jet for as long as the shield lasts. The constructor takes it hidden,
 * ActiveItem hangs it on the jet and shows it, and Release returns it. Without a film the shield
 * still works, only unseen.
 */
#include "items/Shield.h"

#include "app/ObjectManager.h"
#include "engine/scene/GameObject.h"
#include "flight/PlayField.h"
#include "flight/PlayerFighter.h"

namespace contrail {

namespace {
ObjectPool* FilmPool() {
    if (!ObjectManager::HasInstance() || !ObjectManager::Instance().HasPool(Shield::kFilmPool)) return nullptr;
    return &ObjectManager::Instance().GetPoolValue(Shield::kFilmPool);
}
}  // namespace

Shield::Shield() {
    itemName = "Shield";
    ObjectPool* pool = FilmPool();
    if (!pool) return;
    engine::GameObject* film = pool->PopObject();
    film->SetActive(false);
    shieldFilm = film->handle();
}

void Shield::ActiveItem() {
    Item::ActiveItem();
    PlayField* field = PlayField::Current();
    PlayerFighter* jet = field ? field->Player() : nullptr;
    engine::GameObject* film = shieldFilm.Get();
    if (!film || !jet) return;
    film->transform().SetParent(&jet->transform(), false);
    // Scale and position are reset after the parent is set, so they are relative to the jet and
    // the film sits centred on it.
    film->transform().SetLocalScale(engine::Vector3::One());
    film->transform().SetLocalPosition({});
    film->SetActive(true);
}

void Shield::Release() {
    engine::GameObject* film = shieldFilm.Get();
    // The handle is emptied before any early return, so a second Release finds no film and cannot
    // push it twice.
    shieldFilm = {};
    ObjectPool* pool = FilmPool();
    if (!film || film->isDestroyed() || !pool) return;
    // Off the jet and back under the pool's holder, where the pool keeps its copies.
    if (engine::GameObject* holder = pool->parentObject()) film->transform().SetParent(&holder->transform(), false);
    pool->PushObject(film);
}

void Shield::PlusItem() {
    if (PlayField* field = PlayField::Current()) field->AddMissileScore(kExtraShieldScore);
}

}  // namespace contrail
