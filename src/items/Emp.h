#pragma once
// The EMP, fired from its HUD button: each press with one left spends it (written to the save at
// once) and sets off a blast around the jet that lives 0.1 s: missiles touching it run out of fuel
// and fighters touching it fall away. Its shock wave follows the jet for 2 s. The blast and the wave
// come from their pools and go back there on their timers, or with everything else when the play is
// torn down, so a press builds nothing and no blast outlives its play.

#include "engine/scene/ObjectHandle.h"
#include "items/Item.h"

namespace engine {
class GameObject;
}

namespace contrail {

class Emp : public Item {
public:
    static constexpr const char* kItemName = "EmpUI";  // also the sprite of its HUD button
    static constexpr float kBlastSeconds = 0.1f;
    static constexpr float kParticleSeconds = 2.0f;
    // The pools of the blast (its collider is tagged "EmpEffect") and of the shock wave.
    static constexpr const char* kBlastPool = "EmpEffect";
    static constexpr const char* kBlastTemplate = "Prefab/GameObject/Effect/EmpEffect";
    static constexpr const char* kWavePool = "EmpParticle";
    static constexpr const char* kWaveTemplate = "Prefab/GameObject/Particle/EmpParticle";

    // The count comes from the save.
    Emp();
    // A press: nothing without one left.
    void ActiveItem() override;
    // The shock wave follows the jet.
    void Update() override;

    // The shock wave and the blast of the last press while they are out, else null.
    engine::GameObject* Particle() const { return Out(particle); }
    engine::GameObject* Blast() const { return Out(blast); }

private:
    static engine::GameObject* Out(const engine::ObjectHandle& taken);

    engine::ObjectHandle particle;  // the shock wave of the last press
    engine::ObjectHandle blast;     // the blast of the last press
};

}  // namespace contrail
