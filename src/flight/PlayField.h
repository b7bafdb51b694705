#pragma once
// What the flight objects and the items ask of the play field they fly in: the jet, the play root and
// camera, the carried items, the field items, the score, the visible area, and firing a missile. The
// in-game manager is the play field of the in-game scene; it makes itself current when its scene
// starts. Keeping this seam here lets the flight objects and the items sit below the game play that
// owns them.

#include <string>

#include "engine/core/Vector.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace contrail {

class PlayerFighter;
struct MissileData;
struct PlayerData;

class PlayField {
public:
    virtual ~PlayField() = default;

    // The play field of the running scene, or null when none is set.
    static PlayField* Current();
    static void SetCurrent(PlayField* field);

    // The one player jet of the scene (null before it is made).
    virtual PlayerFighter* Player() const = 0;
    // The scene object of the play root ("Main Root"), which holds the jet, the pools and the clouds.
    virtual engine::GameObject* MainRootObject() const = 0;
    // The play camera ("MainCamera").
    virtual engine::Camera* MainCamera() const = 0;
    // The fighter catalog entry with that id, or null.
    virtual const PlayerData* FindFighter(int id) const = 0;

    // Activates the carried item of that class name, or adds a pick-up to the one in effect.
    virtual void AddItem(const std::string& itemName) = 0;
    // Whether the carried item of that class name is in effect.
    virtual bool ContainsItem(const std::string& itemName) const = 0;
    // Releases a carried item in effect (the caller checks ContainsItem first).
    virtual void ReleaseItem(const std::string& itemName) = 0;
    // The jet was hit without a shield: the play ends (the game switches to its end mode).
    virtual void EndPlay() = 0;
    // Adds to the running play's missile score, with its "+N" pop-up.
    virtual void AddMissileScore(int amount) = 0;
    // Adds to the running play's coin score, with its "+N" pop-up.
    virtual void AddCoinScore(int amount) = 0;
    // A field item was picked up: it leaves the list of field items on the field it was in.
    virtual void RemoveFieldItem(engine::GameObject& item) = 0;
    // A missile from the missile pool, placed 0.08 ahead of pos along dirVector (a unit vector).
    virtual void FireMissile(const MissileData& status, engine::Vector2 dirVector, engine::Vector2 pos) = 0;
    // True when a position in the play root's space lies strictly within ratio × the view size around
    // the play camera on both axes (0.5: the visible area).
    virtual bool IsInLinePanel(float ratio, engine::Vector3 localPosition) const = 0;
};

}  // namespace contrail
