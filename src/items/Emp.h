#pragma once
// The EMP, fired from its HUD button: each press with one left spends it (written to the save at
// once) and sets off a blast around the jet that lives 0.1 s: missiles touching it run out of fuel
// and fighters touching it fall away. Its shock wave follows the jet for 2 s.

#include "engine/scene/ObjectHandle.h"
#include "items/Item.h"

namespace contrail {

class Emp : public Item {
public:
    static constexpr const char* kItemName = "EmpUI";  // also the sprite of its HUD button
    static constexpr float kBlastSeconds = 0.1f;
    static constexpr float kParticleSeconds = 2.0f;

    // The count comes from the save.
    Emp();
    // A press: nothing without one left.
    void ActiveItem() override;
    // The shock wave follows the jet.
    void Update() override;

    engine::GameObject* Particle() const { return particle.Get(); }
    engine::GameObject* Blast() const { return blast.Get(); }

private:
    engine::ObjectHandle particle;  // the shock wave while it exists
    engine::ObjectHandle blast;     // the blast while it exists
};

}  // namespace contrail
