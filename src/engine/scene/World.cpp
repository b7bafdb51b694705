/*
 * Keeps the objects of a scene in numbered slots and drives their components from waking to
 * removal. Creation and activation fill components_ and pendingStarts_; the start, update and
 * broadcast passes walk those lists and check each component again just before calling it. Removal
 * has two steps: marking runs the closing callbacks and hides the object, freeing releases its
 * memory, for queued objects in EndFrame. Freeing a slot raises its generation, so handles to the
 * old object resolve to null. Routines are likewise only marked when stopped and destroyed later
 * by CollectRoutines.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/RunError.h"

namespace engine {

namespace {
// Set by the constructor of the latest World; object handles and the free functions at the end
// reach the world through it.
World* gCurrent = nullptr;

// A component's own call failed: it is reported and the pass goes on with the next component (a
// broken asset also ends the run after this frame).
template <typename F>
void Guarded(F&& f) {
    // Only exceptions derived from std::exception stop here; another type passes on to the caller
    // of the pass.
    try {
        f();
    } catch (const std::exception& e) {
        RunError::Report(e);
    }
}

// After a routine has run: one that failed (its error is reported) or finished is marked dead.
void SettleRoutine(Routine::Handle h, bool& dead) {
    // An exception inside a routine is kept in its promise, so it has to be fetched here. It is
    // tested before done() so that a stored error is reported even if the routine also counts as
    // finished.
    if (h.promise().error) {
        dead = true;
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& e) {
            RunError::Report(e);
        }
    } else if (h.done()) {
        dead = true;
    }
}
}  // namespace

// The object is looked up anew on each call, so a handle may outlive both its object and the
// world.
GameObject* ObjectHandle::Get() const {
    World* w = World::Current();
    return w ? w->Resolve(*this) : nullptr;
}

World::World() { gCurrent = this; }

World::~World() {
    // Routine frames go first, while the components that their locals may refer to still exist.
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    // Children go with their parents; free roots last to first.
    while (!roots_.empty()) DestroyImmediate(roots_.back());
    // A world constructed later has already taken this place and must keep it.
    if (gCurrent == this) gCurrent = nullptr;
}

World* World::Current() { return gCurrent; }

// Takes the most recently freed slot before adding a new one. Slots start at generation 1: the
// first object gets handle {0, 1}; once it is freed the slot is at 2, the next object there gets
// {0, 2}, and the old {0, 1} no longer resolves.
GameObject* World::CreateObject(std::string name, GameObject* parent) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& slot = slots_[index];
    slot.object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* object = slot.object.get();
    object->handle_ = {index, slot.generation};
    ++liveObjects_;
    if (parent) {
        object->layer_ = parent->layer_;
        object->SetParentRaw(parent);
    } else {
        roots_.push_back(object);
    }
    // Copied directly, without callbacks, since the new object has no components yet. Under an
    // inactive parent it starts out inactive.
    object->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    return object;
}

// Generation 0 is the null handle. An object that is marked but not yet freed also gives null, so
// code that must reach one, as EndFrame does, reads the slot itself.
GameObject* World::Resolve(ObjectHandle h) const {
    if (h.generation == 0 || h.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[h.index];
    if (slot.generation != h.generation || !slot.object || slot.object->destroyed_) return nullptr;
    return slot.object.get();
}

// Null entries stand for freed components until EndFrame removes them. Destroyed components stay
// hidden even when inactive ones are asked for.
bool World::Visible(const Component* c, bool includeInactive) {
    return c && !c->destroyed_ && (includeInactive || c->owner_->activeInHierarchy());
}

void World::Destroy(GameObject* object, float delaySeconds) {
    if (!object || object->destroyed_) return;
    if (delaySeconds > 0.0f) {
        // Nothing is marked yet: the object keeps running until the delay is over. If it is
        // destroyed sooner, the handle stops resolving and the entry lapses.
        delayed_.push_back({object->handle(), delaySeconds});
        return;
    }
    MarkDestroyed(object);
    // A handle is queued instead of a pointer because DestroyImmediate may free the object before
    // EndFrame gets to it.
    destroyQueue_.push_back(object->handle());
}

// The pointer is invalid on return. An object already marked by Destroy is freed without running
// its callbacks again, and its queue entry goes stale with the generation. Routines are collected
// before Free so that their frames end while their owners still exist.
void World::DestroyImmediate(GameObject* object) {
    if (!object) return;
    if (!object->destroyed_) MarkDestroyed(object);
    CollectRoutines();
    Free(object);
}

void World::MarkDestroyed(GameObject* object) {
    // Set before any callback, so a handler that destroys the same object again returns at once.
    // Children are handled before the object's own components, so OnDestroy runs from the leaves
    // upwards.
    object->destroyed_ = true;
    for (GameObject* child : object->children_)
        if (!child->destroyed_) MarkDestroyed(child);
    for (auto& c : object->components_) {
        if (c->destroyed_) continue;
        Deactivate(c.get());
        StopRoutines(c.get());
        // A component that never had Awake gets no OnDestroy either. Its destroyed_ flag is set
        // only afterwards, so it still counts as alive inside its own handler.
        if (c->awoken_) Guarded([&] { c->OnDestroy(); });
        c->destroyed_ = true;
    }
}

void World::Free(GameObject* object) {
    // Children first, so every parent pointer stays valid while its subtree goes.
    while (!object->children_.empty()) Free(object->children_.back());
    // Leaving the parent's list is also what ends the child loop above: each freed child removes
    // itself from children_.
    if (object->parent_) {
        auto& siblings = object->parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), object));
    } else {
        auto it = std::find(roots_.begin(), roots_.end(), object);
        if (it != roots_.end()) roots_.erase(it);
    }
    // The entry is set to null, not erased, because Pass and Broadcast walk this list by index up
    // to a count taken at the start; erasing would shift entries under them.
    for (auto& c : object->components_) {
        auto it = std::find(components_.begin(), components_.end(), c.get());
        if (it != components_.end()) {
            *it = nullptr;
            componentsDirty_ = true;
        }
        std::erase(pendingStarts_, c.get());
    }
    // Copied out because handle_ lives inside the object that is about to be deleted.
    const std::uint32_t index = object->handle_.index;
    Slot& slot = slots_[index];
    ++slot.generation;
    slot.object.reset();  // `object` is gone from here on
    freeSlots_.push_back(index);
    --liveObjects_;
}

// A null object, an unchanged parent or a move that would form a cycle is ignored without a
// report.
void World::SetParent(GameObject* object, GameObject* parent) {
    if (!object || object->parent_ == parent || object == parent) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == object) return;  // an object cannot go under its own descendant
    if (!object->parent_) std::erase(roots_, object);
    object->SetParentRaw(parent);
    if (!parent) roots_.push_back(object);
    // Only roots carry the persistent flag. An object moved under a parent loses it, and moving it
    // back to the roots does not restore it.
    object->persistent_ = object->persistent_ && !parent;
    object->RefreshActiveInHierarchy();
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    while (object->parent_) object = object->parent_;
    // The mark goes on the root, so asking for a child makes its whole tree survive.
    object->persistent_ = true;
}

bool World::IsPersistent(const GameObject* object) const {
    while (object && object->parent_) object = object->parent_;
    return object && object->persistent_;
}

void World::UnloadSceneObjects() {
    // Collected first because DestroyImmediate removes entries from roots_ while it runs.
    std::vector<GameObject*> doomed;
    for (GameObject* root : roots_)
        if (!root->persistent_) doomed.push_back(root);
    for (GameObject* root : doomed) DestroyImmediate(root);
}

GameObject* World::Find(std::string_view path) const {
    // For "A/B/C" this is "A", and the root's transform is then asked for "B/C". Without a slash
    // it is the whole name.
    std::string_view first = path.substr(0, path.find('/'));
    for (GameObject* root : roots_) {
        if (root->destroyed_) continue;
        if (path.find('/') != std::string_view::npos) {
            if (root->name() != first || !root->activeInHierarchy()) continue;
            Transform* t = root->transform().Find(path.substr(first.size() + 1));
            if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
            // Several roots may share a name, so a failed match goes on with the next root.
            continue;
        }
        // Depth-first search of the whole tree for an active object with that name.
        std::vector<GameObject*> stack{root};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            // Everything below an inactive object is inactive too, so its subtree is skipped as a
            // whole.
            if (!o->activeInHierarchy() || o->destroyed_) continue;
            if (o->name() == path) return o;
            // Pushed in reverse so that the first child is popped first: children A, B go on as B,
            // A, and A's subtree is searched before B.
            for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
        }
    }
    return nullptr;
}

void World::EndConstruction(GameObject* root) {
    // Constructions nest: after two BeginConstruction calls the first end goes from 2 to 1 and
    // returns, the second reaches 0 and wakes the tree. Only the root passed to that last call is
    // walked, so it must contain whatever the inner ones built.
    if (--constructing_ > 0 || !root) return;
    // Parents first, each object's components in order.
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy() || o->destroyed_) continue;
        // The size is read again each turn because Awake may attach components. Those were already
        // activated on attaching, and Activate does nothing the second time.
        for (std::size_t i = 0; i < o->components_.size(); ++i) Activate(o->components_[i].get());
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
}

void World::OnComponentAttached(Component* c) {
    components_.push_back(c);
    // Otherwise waking is left to EndConstruction, or to OnActiveChanged when the object becomes
    // active.
    if (constructing_ == 0 && c->owner_->activeInHierarchy()) Activate(c);
}

// Can be called repeatedly: Awake runs once in a component's life, OnEnable once per switch-on. A
// disabled component on an active object still gets Awake.
void World::Activate(Component* c) {
    if (c->destroyed_ || !c->owner_->activeInHierarchy()) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        Guarded([&] { c->Awake(); });
        // Awake may have destroyed the component or switched its object off.
        if (c->destroyed_ || !c->owner_->activeInHierarchy()) return;
    }
    if (c->enabled_ && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        Guarded([&] { c->OnEnable(); });
        QueueStart(c);
    }
}

// enabledCalled_ pairs the callbacks: no OnDisable without an earlier OnEnable.
void World::Deactivate(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    Guarded([&] { c->OnDisable(); });
}

void World::QueueStart(Component* c) {
    // Keeps a component from being listed twice when it is switched off and on before its Start.
    if (c->started_ || c->startQueued_) return;
    c->startQueued_ = true;
    pendingStarts_.push_back(c);
}

void World::OnActiveChanged(GameObject* object, bool nowActive) {
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
        Component* c = object->components_[i].get();
        if (nowActive) {
            Activate(c);
        } else {
            Deactivate(c);
            StopRoutines(c);  // a routine ends when its owner's object goes inactive
        }
    }
}

// Switching off just the component leaves its routines running; they stop when its object goes
// inactive.
void World::OnComponentEnabledChanged(Component* c) {
    if (c->enabled_) Activate(c);
    else Deactivate(c);
}

void World::RunStarts() {
    // The size is read each turn, so components queued by a Start handler are started in the same
    // call.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i];
        c->startQueued_ = false;
        // One that is switched off by now is dropped from the list, and its next activation queues
        // it again.
        if (c->destroyed_ || c->started_ || !c->isActiveAndEnabled()) continue;
        // Set before the call, so a Start that throws is not tried again and the component still
        // takes part in the passes.
        c->started_ = true;
        Guarded([&] { c->Start(); });
    }
    pendingStarts_.clear();
}

template <typename F>
void World::Pass(F&& call) {
    std::size_t count = components_.size();  // components added during the pass wait for the next one
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        // Tested right before each call, since an earlier component in the same pass may have
        // destroyed or disabled this one.
        if (!c || c->destroyed_ || !c->started_ || !c->enabled_ || !c->owner_->activeInHierarchy()) continue;
        Guarded([&] { call(c); });
    }
}

void World::RunFixedUpdate() { Pass([](Component* c) { c->FixedUpdate(); }); }
void World::RunUpdate() { Pass([](Component* c) { c->Update(); }); }
void World::RunLateUpdate() { Pass([](Component* c) { c->LateUpdate(); }); }

template <typename F>
void World::Broadcast(F&& call) {
    // Every active component hears it, started or not.
    std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        // awoken_ leaves out components of a tree still under construction.
        if (!c || !c->isActiveAndEnabled() || !c->awoken_) continue;
        Guarded([&] { call(c); });
    }
}

void World::BroadcastPause(bool paused) {
    Broadcast([paused](Component* c) { c->OnApplicationPause(paused); });
}
void World::BroadcastFocus(bool focused) {
    Broadcast([focused](Component* c) { c->OnApplicationFocus(focused); });
}

RoutineHandle World::StartRoutine(Component* owner, Routine routine) {
    // From here on the world owns the coroutine frame and must destroy it.
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    if (owner->destroyed_ || !owner->owner_->activeInHierarchy()) {
        h.destroy();  // an inactive owner cannot run routines
        return 0;
    }
    RoutineHandle id = ++lastRoutine_;
    // Recorded before the first resume, so that a stop requested from inside the routine's own
    // body finds it.
    routines_.push_back({id, h, owner, false});
    std::size_t index = routines_.size() - 1;
    h.resume();  // runs at once up to its first wait
    // The record is looked up by index after resume, as routines started inside may have moved the
    // vector.
    SettleRoutine(h, routines_[index].dead);
    return id;
}

void World::StopRoutine(Component* owner, RoutineHandle id) {
    for (auto& r : routines_)
        if (r.id == id && r.owner == owner) r.dead = true;
}

void World::StopRoutines(Component* owner) {
    for (auto& r : routines_)
        if (r.owner == owner) r.dead = true;
}

std::size_t World::liveRoutineCount() const {
    std::size_t n = 0;
    for (const auto& r : routines_) n += !r.dead;
    return n;
}

void World::ResumeRoutines() {
    // Routines started during this loop have already run to their first wait; they are looked at
    // on the next call.
    std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (routines_[i].dead) continue;
        Routine::Handle h = routines_[i].handle;
        if (!RoutineReady(h.promise())) continue;
        h.promise().wait = WaitKind::None;
        h.resume();  // may start routines (the vector may grow): index again afterwards
        SettleRoutine(h, routines_[i].dead);
    }
    CollectRoutines();
}

void World::CollectRoutines() {
    // A routine is never destroyed while it runs: stopped ones are only marked until here.
    for (auto& r : routines_)
        if (r.dead && r.handle) {
            r.handle.destroy();
            r.handle = nullptr;
        }
    std::erase_if(routines_, [](const RoutineRecord& r) { return r.dead; });
}

void World::EndFrame() {
    float dt = Time::deltaTime();
    for (std::size_t i = 0; i < delayed_.size();) {
        // A delay of 0.05 with frames of 0.02 leaves 0.03, then 0.01, then -0.01, so the object
        // goes at the end of the third frame. It joins destroyQueue_ and is freed in this same
        // call.
        delayed_[i].remaining -= dt;
        if (delayed_[i].remaining <= 0.0f) {
            GameObject* o = delayed_[i].object.Get();
            delayed_.erase(delayed_.begin() + static_cast<std::ptrdiff_t>(i));
            if (o) Destroy(o);
        } else {
            ++i;
        }
    }
    // Frames of stopped routines must go before the components they belong to are freed below.
    CollectRoutines();
    // OnDestroy handlers may destroy more objects; free until none are left.
    while (!destroyQueue_.empty()) {
        std::vector<ObjectHandle> batch;
        batch.swap(destroyQueue_);
        for (ObjectHandle h : batch) {
            // A parent freed earlier in the batch took its children with it.
            const Slot& slot = slots_[h.index];
            // Resolve would return null for these marked objects, so the slot is compared
            // directly.
            if (slot.generation == h.generation && slot.object) Free(slot.object.get());
        }
        CollectRoutines();
    }
    if (componentsDirty_) {
        std::erase(components_, nullptr);
        componentsDirty_ = false;
    }
}

void Destroy(GameObject* object, float delaySeconds) {
    if (World* w = World::Current()) w->Destroy(object, delaySeconds);
}

GameObject* FindObject(std::string_view nameOrPath) {
    World* w = World::Current();
    return w ? w->Find(nameOrPath) : nullptr;
}

}  // namespace engine
