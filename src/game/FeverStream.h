#pragma once
// The fever's missile stream and its night sky: while the jet is in fever, a guided missile every
// quarter second and the sky tinted toward night; when the fever ends its missiles still flying
// explode and the sky is let go back to day (the in-game manager whitens it frame by frame).

#include <cstdint>
#include <vector>

namespace engine {
class SpriteWidget;
}

namespace contrail {

class EnemyMissile;
class Spawner;

class FeverStream {
public:
    // A missile of the current fever, and which hand-out of its pooled copy it was.
    struct FeverMissile {
        EnemyMissile* missile;
        std::uint32_t handOut;
    };

    explicit FeverStream(Spawner& spawner);

    // The sky to tint (null: none).
    void SetBackground(engine::SpriteWidget* sky) { background = sky; }

    // One physics step of a fever.
    void FeverSpawnMissile();
    // The fever ended.
    void FeverMissileDestroy();

    bool IsFeverOn() const { return isFeverOn; }
    float FeverMissileDelay() const { return feverMissileDelay; }
    const std::vector<FeverMissile>& FeverMissiles() const { return feverMissiles; }

private:
    Spawner& spawner;
    engine::SpriteWidget* background = nullptr;  // the sky
    float feverMissileDelay = 0.0f;              // seconds since the last fever missile; kept across fevers
    std::vector<FeverMissile> feverMissiles;     // missiles of the current fever
    bool isFeverOn = false;                      // the fever tint is in effect
};

}  // namespace contrail
