#pragma once
// A pool of copies of one object template. Copies are made up front under a holder object, handed out
// last-returned-first, returned explicitly or on a timer, and grow by tripling when the pool runs dry.
// Copies are never destroyed during a scene: Destroy only forgets them and the scene unload frees them.
//
// Containers: the free list, the active list and the pending timers are vectors whose capacity is
// reserved up to the pool's capacity whenever it grows. The free list is used as a stack (its back is
// handed out next), the active list keeps hand-out order, and the timers are (copy, timer) pairs kept
// in insertion order, so the walks by position behave as over a linked list and a map in insertion
// order, but handing out and returning never allocates once the pool has been filled. Removing from
// the middle shifts the tail; the lists are a few hundred pointers at most.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/ObjectTimer.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine

namespace contrail {

class ObjectPool {
public:
    ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    virtual ~ObjectPool() = default;

    // Finds or makes the group object, makes the "<template name>Parent" holder under it and fills the
    // pool with poolCount copies. With no parent the group is a new root object.
    virtual void Initialize(int poolCount, std::shared_ptr<const engine::Template> objTemplate,
                            const std::string& groupName, engine::GameObject* parent = nullptr);
    // Makes one more free copy under the holder, inactive (capacity is not counted here).
    virtual void AddObject();
    // Hands out the most recently returned free copy, active; grows the pool first when none is free.
    virtual engine::GameObject* PopObject();
    // Returns a handed-out copy now: inactive, free again, any pending timed return dropped. A copy
    // that is not handed out by this pool only loses its timer (returning twice is harmless).
    virtual void PushObject(engine::GameObject* outObject);
    // The per-frame pass: timed returns.
    virtual void PoolUpdate();
    // The per-physics-step pass: nothing for a plain pool.
    virtual void PoolFixedUpdate();
    // Returns every handed-out copy and drops every pending timer.
    virtual void PushAll();
    // Forgets every copy and timer; the scene objects go away with the scene.
    virtual void Destroy();

    // Schedules a timed return: the copy stays active for `time` more seconds of frame time.
    void PushObject(engine::GameObject* outObject, float time);
    // Makes `size` more free copies.
    void AddCapacity(int size);

    int capacity() const { return capacity_; }
    std::size_t freeCount() const { return objectList_.size(); }
    // Copies handed out and not yet returned.
    virtual std::size_t activeCount() const { return activeList_.size(); }
    std::size_t pendingTimerCount() const { return destroyObjectPairs_.size(); }
    // True while a timed return of that copy is pending.
    bool HasTimer(const engine::GameObject* object) const;
    engine::GameObject* parentObject() const { return parentObject_; }
    const std::shared_ptr<const engine::Template>& objectTemplate() const { return template_; }

protected:
    using TimerPair = std::pair<engine::GameObject*, ObjectTimer>;

    // The growth of one exhaustion: twice the capacity, at least one copy.
    int GrowthSize() const;
    // Reserves every list up to the capacity so that later hand-outs and returns do not allocate.
    void ReserveLists();
    // Reserves the active list this pool hands out into; a pool with its own list reserves that one.
    virtual void ReserveActive(std::size_t n);
    // Drops the pending timed return of that copy, if any.
    void DropTimer(const engine::GameObject* object);
    // Runs the timed returns: each timer found at zero or less returns its copy, the others count down.
    void RunTimers();

    std::vector<engine::GameObject*> objectList_;  // free copies, inactive; the back is handed out next
    std::vector<TimerPair> destroyObjectPairs_;     // pending timed returns, in the order requested
    std::vector<engine::GameObject*> activeList_;   // copies handed out by the plain pool, in hand-out order
    std::shared_ptr<const engine::Template> template_;  // what the pool copies
    engine::GameObject* parentObject_ = nullptr;        // the holder every copy lives under
    int capacity_ = 0;                                  // copies made so far
};

}  // namespace contrail
