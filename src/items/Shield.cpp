#include "items/Shield.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "flight/PlayField.h"
#include "flight/PlayerFighter.h"

namespace contrail {

Shield::Shield() {
    itemName = "Shield";
    engine::GameObject* film = engine::Instantiate("Prefab/GameObject/Effect/ShieldFilm");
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
    film->transform().SetLocalScale(engine::Vector3::One());
    film->transform().SetLocalPosition({});
    film->SetActive(true);
}

void Shield::Release() {
    if (engine::GameObject* film = shieldFilm.Get()) engine::Destroy(film);
    shieldFilm = {};
}

void Shield::PlusItem() {
    if (PlayField* field = PlayField::Current()) field->AddMissileScore(kExtraShieldScore);
}

}  // namespace contrail
