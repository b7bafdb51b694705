/*
 * Moves copies of one template between a free stack and an active list, with a third list of
 * countdowns that send copies back. Initialize has to come first, because AddObject needs both the
 * template and the holder. PopObject takes from the free stack and grows it when empty, PushObject
 * puts copies back, and the frame pass runs expired timers through that same PushObject.
 */
#include "app/ObjectPool.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

namespace contrail {

namespace {
// The group object: a new root per pool without a parent, else the parent's child of that name.
engine::GameObject* FindGroup(engine::World& world, const std::string& groupName, engine::GameObject* parent) {
    if (!parent) return world.CreateObject(groupName);
    // Pools given the same parent and group name share one group, and its transform is left as it
    // is.
    if (engine::GameObject* existing = parent->FindChild(groupName)) return existing;
    engine::GameObject* group = world.CreateObject(groupName, parent);
    group->transform().SetLocalScale(engine::Vector3::One());
    group->transform().SetLocalPosition(engine::Vector3{});
    return group;
}
}  // namespace

void ObjectPool::Initialize(int poolCount, std::shared_ptr<const engine::Template> objTemplate,
                            const std::string& groupName, engine::GameObject* parent) {
    engine::World& world = *engine::World::Current();
    engine::GameObject* group = FindGroup(world, groupName, parent);
    parentObject_ = world.CreateObject(objTemplate->rootName() + "Parent", group);
    engine::Transform& holder = parentObject_->transform();
    holder.SetLocalPosition(engine::Vector3{});
    holder.SetLocalScale(engine::Vector3::One());
    holder.SetLocalEulerAngles(engine::Vector3{});

    // Moved only after rootName() was read above; AddObject below copies from template_.
    template_ = std::move(objTemplate);
    for (int i = 0; i < poolCount; ++i) AddObject();
    capacity_ = static_cast<int>(objectList_.size());
    ReserveLists();
}

void ObjectPool::AddObject() {
    engine::GameObject* copy = template_->Instantiate(parentObject_);
    objectList_.push_back(copy);
    copy->SetActive(false);
}

engine::GameObject* ObjectPool::PopObject() {
    if (objectList_.empty()) AddCapacity(GrowthSize());
    engine::GameObject* copy = objectList_.back();
    objectList_.pop_back();
    copy->SetActive(true);
    activeList_.push_back(copy);
    return copy;
}

void ObjectPool::PushObject(engine::GameObject* outObject) {
    auto it = std::find(activeList_.begin(), activeList_.end(), outObject);
    // Even a copy that is not active loses its timer here; left in place, an expired timer would
    // be tried again on every pass.
    if (it == activeList_.end()) {
        DropTimer(outObject);
        return;
    }
    outObject->SetActive(false);
    DropTimer(outObject);
    objectList_.push_back(outObject);
    // Looked up again: deactivating may have run game code that changed the list.
    std::erase(activeList_, outObject);
}

void ObjectPool::PushObject(engine::GameObject* outObject, float time) {
    // One timer per copy: a new request overwrites the old wait, so 5 seconds left followed by a
    // request for 2 leaves 2.
    for (TimerPair& pair : destroyObjectPairs_)
        if (pair.first == outObject) {
            pair.second = ObjectTimer(time);
            return;
        }
    destroyObjectPairs_.emplace_back(outObject, ObjectTimer(time));
}

void ObjectPool::AddCapacity(int size) {
    for (int i = 0; i < size; ++i) AddObject();
    capacity_ += size;
    ReserveLists();
}

void ObjectPool::PoolUpdate() { RunTimers(); }

void ObjectPool::PoolFixedUpdate() {}

void ObjectPool::PushAll() {
    while (!activeList_.empty()) {
        engine::GameObject* first = activeList_.front();
        PushObject(first);
        // PushObject is virtual, and an override may leave the copy on this list; removing it here
        // keeps the loop from running forever.
        if (!activeList_.empty() && activeList_.front() == first) activeList_.erase(activeList_.begin());
    }
    destroyObjectPairs_.clear();
}

void ObjectPool::Destroy() {
    objectList_.clear();
    activeList_.clear();
    destroyObjectPairs_.clear();
}

bool ObjectPool::HasTimer(const engine::GameObject* object) const {
    return std::any_of(destroyObjectPairs_.begin(), destroyObjectPairs_.end(),
                       [object](const TimerPair& pair) { return pair.first == object; });
}

int ObjectPool::GrowthSize() const {
    // Adding twice the capacity triples it: 4 grows by 8 to 12. The floor of 1 lets a pool filled
    // with 0 copies still hand one out.
    return std::max(2 * capacity_, 1);
}

void ObjectPool::ReserveLists() {
    const auto n = static_cast<std::size_t>(capacity_);
    objectList_.reserve(n);
    ReserveActive(n);
    destroyObjectPairs_.reserve(n);
}

void ObjectPool::ReserveActive(std::size_t n) { activeList_.reserve(n); }

void ObjectPool::DropTimer(const engine::GameObject* object) {
    std::erase_if(destroyObjectPairs_, [object](const TimerPair& pair) { return pair.first == object; });
}

void ObjectPool::RunTimers() {
    const float dt = engine::Time::deltaTime();
    for (std::size_t i = 0; i < destroyObjectPairs_.size();) {
        TimerPair& pair = destroyObjectPairs_[i];
        // Tested before counting down, so a copy goes back on the pass after its timer runs out:
        // 1.0 with frames of 0.5 becomes 0.5, then 0, and the third pass returns it.
        if (pair.second.destroyTime <= 0.0f) {
            // Taken out of the entry first, since PushObject erases from the vector and the pair
            // reference cannot be relied on afterwards.
            engine::GameObject* copy = pair.first;
            PushObject(copy);  // removes the entry, so the same position holds the next one
            // A copy this pool does not hold keeps its entry; step over it rather than loop forever.
            if (i < destroyObjectPairs_.size() && destroyObjectPairs_[i].first == copy) ++i;
        } else {
            pair.second.destroyTime -= dt;
            ++i;
        }
    }
}

}  // namespace contrail
