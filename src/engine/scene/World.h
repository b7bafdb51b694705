#pragma once
// The objects of the loaded scene (and the ones that survive scene loads), their life cycle and the
// per-frame passes over their components. One World is current at a time; the engine owns it.
//
// Changes made during a pass are safe: components added during a pass first take part in the next
// pass, destroyed objects stop receiving calls at once and are freed at the end of the frame.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"

namespace engine {

class World {
public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // The world the engine is running; null when none exists.
    static World* Current();

    // A new active object under parent (null: a root object).
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Removes the object and its descendants at the end of the frame (or after a delay in scaled
    // seconds); from the call on they receive no calls. Destroying twice is harmless.
    void Destroy(GameObject* object, float delaySeconds = 0.0f);
    // Removes the object at once (OnDisable and OnDestroy run now).
    void DestroyImmediate(GameObject* object);
    // Marks a root object (or the root above it) to survive scene loads.
    void DontDestroyOnLoad(GameObject* object);
    bool IsPersistent(const GameObject* object) const;
    // Destroys every root object that does not survive scene loads.
    void UnloadSceneObjects();

    // Moves an object under a new parent (null: to the roots), refreshing its active state.
    void SetParent(GameObject* object, GameObject* parent);

    GameObject* Resolve(ObjectHandle handle) const;
    // The first active object with that name, or with a path of names from a root ("A/B/C").
    GameObject* Find(std::string_view nameOrPath) const;
    const std::vector<GameObject*>& roots() const { return roots_; }

    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && Visible(c, includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && Visible(c, includeInactive)) out.push_back(t);
        return out;
    }

    // Building a tree (template instantiation): components attached meanwhile are awoken together
    // when the outermost construction ends.
    void BeginConstruction() { ++constructing_; }
    void EndConstruction(GameObject* root);

    // The passes, called by the frame loop.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void ResumeRoutines();
    // Delayed destroys count down; destroyed objects are freed.
    void EndFrame();
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);

    // For the component and object implementation.
    void OnComponentAttached(Component* c);
    void OnActiveChanged(GameObject* object, bool nowActive);
    void OnComponentEnabledChanged(Component* c);
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(Component* owner, RoutineHandle handle);
    void StopRoutines(Component* owner);
    std::size_t liveRoutineCount() const;
    std::size_t objectCount() const { return liveObjects_; }

private:
    struct Slot {
        std::unique_ptr<GameObject> object;
        std::uint32_t generation = 1;
    };
    struct RoutineRecord {
        RoutineHandle id;
        Routine::Handle handle;
        Component* owner;
        bool dead;
    };
    struct DelayedDestroy {
        ObjectHandle object;
        float remaining;
    };

    static bool Visible(const Component* c, bool includeInactive);
    void Activate(Component* c);
    void Deactivate(Component* c);
    void QueueStart(Component* c);
    void MarkDestroyed(GameObject* object);
    void Free(GameObject* object);
    void CollectRoutines();
    template <typename F>
    void Pass(F&& call);
    template <typename F>
    void Broadcast(F&& call);

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_;     // every attached component, null once destroyed
    std::vector<Component*> pendingStarts_;
    std::vector<ObjectHandle> destroyQueue_;  // marked, waiting to be freed at the end of the frame
    std::vector<DelayedDestroy> delayed_;
    std::vector<RoutineRecord> routines_;
    RoutineHandle lastRoutine_ = 0;
    std::size_t liveObjects_ = 0;
    int constructing_ = 0;
    bool componentsDirty_ = false;  // components_ holds null entries
};

// Shorthands on the current world.
void Destroy(GameObject* object, float delaySeconds = 0.0f);
GameObject* FindObject(std::string_view nameOrPath);

}  // namespace engine
