#pragma once
// The player's jet. It flies forward along its nose (local +x) in every physics step and turns at a
// limited rate toward the requested direction that the steering input sets. Its figures come from
// the selected fighter of the catalog, raised by a carried speed-up and by fever. Fever makes it
// immune to missiles and enemy fighters, leaves a damaging trail and starts with a sonic boom. A hit
// spends a carried shield or ends the play.

#include "data/FighterStatus.h"
#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "flight/FeverStatus.h"

namespace engine {
class GameObject;
class SpriteWidget;
class TrailRenderer;
}  // namespace engine

namespace contrail {

class PlayerFighter : public engine::Component {
public:
    static constexpr const char* kSonicBoomTemplate = "Prefab/GameObject/Particle/SonicBoom";
    // The pool the boom of each fever start is taken from, and how long one stays out.
    static constexpr const char* kSonicBoomPool = "SonicBoom";
    static constexpr float kSonicBoomSeconds = 1.0f;
    enum class PLAYER_STATE { IDLE = 0, FEVER = 1 };
    // A callback without arguments, raised by the fever.
    using OnFeverDelegate = engine::Event<>;

    // The reference figures: the fighter store shows each fighter's figures as a share above these.
    static inline const FighterStatus fixStatus{3.5f, 2.0f};

    engine::Vector2 DirVector() const { return dirVector; }
    void SetDirVector(engine::Vector2 direction) { dirVector = direction; }

    // The hidden menu state: trail and sprite hidden, children inactive, nose request up, fever over.
    void Start() override;
    // Start, then the jet shown active and pointing up (the play was torn down).
    void Initialize();
    // A play begins with this catalog fighter: its sprite and figures, the engine sound, children shown.
    void StartGame(int playerID);
    // The steering input's new requested direction.
    void ChangeDirection(engine::Vector2 direction) { dirVector = direction; }
    // One physics step: figures, fever, turning, moving.
    void FixedUpdateMe();
    void StartFever();
    void EndFever();
    // A missile or an enemy fighter touched the jet: spend a shield, or end the play.
    void HitPlayer(engine::GameObject* other);
    // The jet goes away (deactivated) and its engine sound stops.
    void PlayerDie();
    // Activates or deactivates every direct child of the jet.
    void SetChildActive(bool param);
    // Heading of a unit direction in degrees, 0 <= result < 360, counter-clockwise from +x.
    static float GetSetaDegree(engine::Vector2 direction);
    // Spherical interpolation of a rotation about z from one angle toward another by the fraction t,
    // the shorter way; the result in [0, 360).
    static float SlerpZ(float fromDegrees, float toDegrees, float t);

    PLAYER_STATE fighterState() const { return state; }
    const FighterStatus& FighterStatusNow() const { return fighterStatus; }
    const FighterStatus& BasicStatus() const { return basicStatus; }
    FeverStatus& Fever() { return feverStatus; }
    engine::SpriteWidget* Sprite() const { return sprite; }
    engine::TrailRenderer* FeverTrail() const { return feverTrail; }

    void FixedUpdate() override { FixedUpdateMe(); }
    void OnTriggerEnter(engine::Collider& other) override;

    OnFeverDelegate onFeverEvent;  // raised in every physics step of a fever
    OnFeverDelegate onFeverEnd;    // raised when a fever ends, and once by every Start

private:
    void StatusSetting();
    void FeverUpdate();
    void FighterRotation();
    void FighterMove();
    void CreateSonicBoom();
    void FindChildren();

    engine::Vector2 dirVector{0.0f, 1.0f};  // requested flight direction
    engine::TrailRenderer* feverTrail = nullptr;  // child "FeverTrail", shown only during fever
    engine::SpriteWidget* sprite = nullptr;       // child "FighterSprite", the selected fighter
    FighterStatus basicStatus{3.5f, 2.0f};        // the selected fighter's catalog figures
    FighterStatus fighterStatus{3.5f, 2.0f};      // effective figures, recomputed every physics step
    FeverStatus feverStatus{7.0f, 0.0f, 0.0f, FighterStatus(4.0f, 0.0f)};
    PLAYER_STATE state = PLAYER_STATE::IDLE;
    engine::HandlerId endFeverHandler = 0;  // the one EndFever subscription on onFeverEnd
};

}  // namespace contrail
