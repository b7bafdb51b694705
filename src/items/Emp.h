#pragma once
// The EMP, fired from its HUD button: each press with one left spends it (written to the save at
// once) and sets off a blast around the jet that lives 0.1 s: missiles touching it run out of fuel
// and fighters touching it fall away. Its shock wave follows the jet for 2 s. The blast and the wave
// are built on the first press and shown again on later ones (a press builds nothing new).

#include <string>

#include "engine/core/Vector.h"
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

    // The shock wave and the blast while they show, else null.
    engine::GameObject* Particle() const { return Showing(particle); }
    engine::GameObject* Blast() const { return Showing(blast); }

private:
    static engine::GameObject* Showing(const engine::ObjectHandle& kept);
    // The kept object shown afresh under `panel` at `at` (built when it is not there yet).
    static engine::GameObject* Show(engine::ObjectHandle& kept, const std::string& path, engine::GameObject* panel,
                                    engine::Vector3 at);
    // Counts a shown object's seconds down and hides it at 0.
    static void CountDown(const engine::ObjectHandle& kept, float& seconds);

    engine::ObjectHandle particle;  // the shock wave, kept between presses
    engine::ObjectHandle blast;     // the blast, kept between presses
    float particleLeft = 0.0f;      // seconds the wave still shows
    float blastLeft = 0.0f;         // seconds the blast still shows
};

}  // namespace contrail
