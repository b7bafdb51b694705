#pragma once
// A shield: a bubble around the jet until a hit spends it (the jet releases it) or the play is torn
// down. A pick-up while one is held is worth 30 points instead.

#include "engine/scene/ObjectHandle.h"
#include "items/Item.h"

namespace contrail {

class Shield : public Item {
public:
    static constexpr int kExtraShieldScore = 30;

    // Makes the film, hidden, with no parent.
    Shield();
    // The film goes onto the jet.
    void ActiveItem() override;
    // The film is destroyed.
    void Release() override;
    void PlusItem() override;

    // The film while it exists (null once released).
    engine::GameObject* ShieldFilm() const { return shieldFilm.Get(); }

private:
    engine::ObjectHandle shieldFilm;  // the shield's look around the jet
};

}  // namespace contrail
