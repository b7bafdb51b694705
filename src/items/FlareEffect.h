#pragma once
// The burning decoy a flare leaves behind the jet. When it starts it drops 70 UI units back along
// the jet's heading, then burns for its pool's timed return (3 s): missiles that touch it explode and
// enemy fighters that touch it are destroyed (they read its tag "FlareEffect"). Its flicker is its own
// short animation: the sprite pulses in size and brightness and fades over the last half second.

#include "app/BaseObject.h"

namespace engine {
class ParticleSystem;
class SpriteWidget;
}  // namespace engine

namespace contrail {

class FlareEffect : public BaseObject {
public:
    static constexpr float kDropBack = 70.0f;   // UI units behind the jet
    static constexpr float kBurnTime = 3.0f;    // seconds the decoy lives

    // The sprite and sparks of the template.
    void AwakeMe() override;
    void Initialize() override;
    // Drops back behind the jet and plays the "Flare" animation.
    void StartMe() override;
    // The flicker.
    void UpdateMe() override;
    void FixedUpdateMe() override {}
    void Release() override;

    // Seconds since the animation started.
    float AnimationTime() const { return animationTime; }

private:
    engine::SpriteWidget* sprite = nullptr;     // the burning ball
    engine::ParticleSystem* sparks = nullptr;   // sparks shed while it burns, if the template has them
    float animationTime = 0.0f;
};

}  // namespace contrail
