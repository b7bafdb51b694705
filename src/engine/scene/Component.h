#pragma once
// The base of everything attached to a scene object. Life cycle (see docs/architecture.md):
// Awake once, when the object is first active in the hierarchy; OnEnable each time it becomes active
// and enabled; Start once, before its first step or frame call; FixedUpdate every physics step,
// Update every frame, LateUpdate after the routines; OnDisable when it stops being active and enabled;
// OnDestroy once, when its object is destroyed (only if it was awoken).

#include <string>

#include "engine/scene/Routine.h"

namespace engine {

class Collider;
class FieldReader;
class GameObject;
class Transform;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // What the renderer looks for on an object: the drawing base classes name themselves, so the walk
    // over the scene each frame needs no run-time type checks.
    enum class DrawRole : unsigned char { NONE, RENDERABLE, GROUP };
    DrawRole drawRole() const { return drawRole_; }

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Reads the fields of a template entry. Unknown keys are reported by the caller.
    virtual void Read(FieldReader& fields);

    // Starts a frame-stepped routine owned by this component: it runs at once up to its first wait,
    // then is resumed once per frame after Update, and ends with its owner (destroyed or deactivated).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // A trigger contact with another collider began in this physics step.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

protected:
    explicit Component(DrawRole role) : drawRole_(role) {}

private:
    friend class GameObject;
    friend class World;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
    DrawRole drawRole_ = DrawRole::NONE;
};

}  // namespace engine
