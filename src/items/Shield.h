#pragma once
// A shield: a bubble around the jet until a hit spends it (the jet releases it) or the play is torn
// down. A pick-up while one is held is worth 30 points instead. The bubble's look (the film) comes
// from its pool and goes back there when the shield ends, so a pick-up builds nothing.

#include "engine/scene/ObjectHandle.h"
#include "items/Item.h"

namespace contrail {

class Shield : public Item {
public:
    static constexpr int kExtraShieldScore = 30;
    static constexpr const char* kFilmPool = "ShieldFilm";
    static constexpr const char* kFilmTemplate = "Prefab/GameObject/Effect/ShieldFilm";

    // Takes a film from its pool, hidden (none when there is no such pool).
    Shield();
    // The film goes onto the jet.
    void ActiveItem() override;
    // The film goes back to its pool, hidden.
    void Release() override;
    void PlusItem() override;

    // The film while the shield holds it (null once released).
    engine::GameObject* ShieldFilm() const { return shieldFilm.Get(); }

private:
    engine::ObjectHandle shieldFilm;  // the shield's look around the jet
};

}  // namespace contrail
