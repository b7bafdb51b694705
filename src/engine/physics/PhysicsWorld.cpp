#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include <box2d/b2_dynamic_tree.h>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShape.h"
#include "engine/scene/RunError.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
PhysicsWorld* gPhysics = nullptr;

// What the broad phase reads of a registered collider, kept small and together so the tree queries
// and the candidate sweep stay in cache. Slots are reused; a slot is free while `serial` is 0.
struct Slot {
    std::uint32_t serial = 0;            // the collider's registration serial, 0 when free
    std::int32_t proxy = -1;             // its tree proxy while it is on the play layer
    const GameObject* object = nullptr;  // colliders of one object never touch
    b2AABB aabb{};                       // the shape's tight AABB as of the last step
    bool moved = false;                  // (re)inserted this step: it looks for new neighbours
};

// The rest of a registered collider, read when shapes are placed and tested.
struct Entry {
    Collider* collider = nullptr;
    ColliderShape shape;  // as of the last step (play layer only)
};

// Two colliders whose fat AABBs in the tree overlap. The key orders pairs by the serials (lower one
// in the high half), which is also the order contacts are delivered in.
struct Pair {
    std::uint64_t key = 0;
    std::uint32_t slotA = 0;        // the side with the lower serial
    std::uint32_t slotB : 31 = 0;
    std::uint32_t touching : 1 = 0;  // the shapes overlapped at the last step
};
static_assert(sizeof(Pair) == 16, "pairs are swept every step: keep them small");

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) { return (std::uint64_t{a} << 32) | b; }
std::uint32_t FirstSerial(std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32); }
std::uint32_t SecondSerial(std::uint64_t key) { return static_cast<std::uint32_t>(key); }
bool ByKey(const Pair& a, const Pair& b) { return a.key < b.key; }
Pair MakePair(std::uint32_t serialA, std::uint32_t slotA, std::uint32_t serialB, std::uint32_t slotB) {
    Pair p;
    p.key = PairKey(serialA, serialB);
    p.slotA = slotA;
    p.slotB = slotB;
    return p;
}

// Bits of a 16-bit number spread to the even places, for a Z-order key.
std::uint32_t Spread(std::uint32_t v) {
    v &= 0xffff;
    v = (v | (v << 8)) & 0x00ff00ff;
    v = (v | (v << 4)) & 0x0f0f0f0f;
    v = (v | (v << 2)) & 0x33333333;
    return (v | (v << 1)) & 0x55555555;
}
// A Z-order key of a point on a grid of `cell` physics units: queries made in this order walk
// neighbouring parts of the tree one after another.
std::uint32_t ZOrder(b2Vec2 p, float cell) {
    auto grid = [cell](float v) {
        const float g = std::clamp(v / cell, -32768.0f, 32767.0f);  // far-off places share the edge cells
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(g) + 32768);
    };
    return Spread(grid(p.x)) | (Spread(grid(p.y)) << 1);
}

void* SlotData(std::uint32_t slot) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(slot)); }
std::uint32_t DataSlot(void* data) { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(data)); }

// Every component of the receiver's object hears of `other`, while both are still there. Both are
// read through references because a handler may free either side.
void DeliverSide(Collider* const& receiver, Collider* const& other) {
    if (!receiver || !other) return;
    World& world = receiver->gameObject().world();
    const ObjectHandle handle = receiver->gameObject().handle();
    GameObject* object = world.Resolve(handle);
    if (!object) return;
    const std::size_t count = object->components().size();  // components added meanwhile wait
    for (std::size_t i = 0; i < count; ++i) {
        object = world.Resolve(handle);
        if (!object || !other || i >= object->components().size()) return;
        try {
            object->components()[i]->OnTriggerEnter(*other);
        } catch (const std::exception& e) {
            RunError::Report(e);
        }
    }
}
}  // namespace

// Owns the broad-phase tree: b2DynamicTree copies share (and then double-free) their node pool, so the
// owner is neither copyable nor movable.
//
// A step works like Box2D's own contact manager: a proxy moves in the tree only when its shape has
// left its fat AABB (which MoveProxy stretches ahead along the displacement), only moved proxies query
// the tree for new neighbours, and the pairs found stay candidates until their fat AABBs part. Every
// step each candidate's shapes are tested again; a candidate that starts touching has begun.
struct PhysicsWorld::Impl {
    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    float units = 640.0f;
    b2DynamicTree tree;
    std::vector<Slot> slots;  // parallel to entries
    std::vector<Entry> entries;
    std::vector<std::uint32_t> freeSlots;
    std::uint32_t lastSerial = 0;
    // Every vector below is cleared and refilled each step, so it stops growing once warm.
    std::vector<Pair> candidates;           // sorted by key
    std::vector<std::uint64_t> queryOrder;  // moved slots by Z-order key (high half) and index
    std::vector<Pair> fresh;                // found by this step's queries, then merged into candidates
    std::vector<Pair> merged;               // the merge's output, swapped with candidates
    std::vector<Pair> begun;                // began touching this step: to be delivered, in key order
    std::size_t touchingCount = 0;          // candidates touching as of the last step
    std::vector<RaycastHit> scratchHits;
    std::uint32_t querySlot = 0;  // the moved slot whose fat AABB the tree is being queried with
    bool stepping = false;
    // The two sides of the pair being delivered; nulled if a side is freed meanwhile.
    Collider* deliveringA = nullptr;
    Collider* deliveringB = nullptr;

    void UpdateProxies();
    void UpdateProxy(std::uint32_t index);
    void FindNewPairs();
    void MergeNewPairs();
    void TestCandidates();
    bool StillCandidate(const Pair& p) const;
    void Deliver();
    Collider* Live(std::uint32_t index, std::uint32_t serial) const;
    // The tree's callback for a proxy whose fat AABB meets the query.
    bool QueryCallback(std::int32_t proxyId);
};

void PhysicsWorld::Impl::UpdateProxies() {
    for (std::uint32_t i = 0; i < slots.size(); ++i) {
        slots[i].moved = false;
        if (slots[i].serial != 0) UpdateProxy(i);
    }
}

void PhysicsWorld::Impl::UpdateProxy(std::uint32_t index) {
    Slot& s = slots[index];
    Entry& e = entries[index];
    const bool onPlay = e.collider->gameObject().layer() == Layer::Play;
    const b2Vec2 before = e.shape.transform().p;
    if (onPlay) e.shape.Update(*e.collider, units);
    if (!onPlay || !e.shape.valid()) {
        if (s.proxy >= 0) tree.DestroyProxy(s.proxy);
        s.proxy = -1;
    } else if (s.proxy < 0) {
        s.proxy = tree.CreateProxy(e.shape.aabb(), SlotData(index));
        s.moved = true;
    } else if (!tree.GetFatAABB(s.proxy).Contains(e.shape.aabb())) {
        tree.MoveProxy(s.proxy, e.shape.aabb(), e.shape.transform().p - before);
        s.moved = true;
    }
    s.aabb = e.shape.aabb();
}

bool PhysicsWorld::Impl::QueryCallback(std::int32_t proxyId) {
    const std::uint32_t other = DataSlot(tree.GetUserData(proxyId));
    const Slot& q = slots[querySlot];
    const Slot& o = slots[other];
    if (other == querySlot || o.object == q.object) return true;
    if (o.moved && o.serial < q.serial) return true;  // two moved proxies: the lower serial's query adds it
    if (q.serial < o.serial) fresh.push_back(MakePair(q.serial, querySlot, o.serial, other));
    else fresh.push_back(MakePair(o.serial, other, q.serial, querySlot));
    return true;
}

void PhysicsWorld::Impl::FindNewPairs() {
    fresh.clear();
    queryOrder.clear();
    const float cell = 0.05f * units;  // a twentieth of a world unit
    for (std::uint32_t i = 0; i < slots.size(); ++i)
        if (slots[i].moved) queryOrder.push_back((std::uint64_t{ZOrder(slots[i].aabb.GetCenter(), cell)} << 32) | i);
    std::sort(queryOrder.begin(), queryOrder.end());
    for (std::uint64_t entry : queryOrder) {
        querySlot = static_cast<std::uint32_t>(entry);
        tree.Query(this, tree.GetFatAABB(slots[querySlot].proxy));
    }
    std::sort(fresh.begin(), fresh.end(), ByKey);
}

void PhysicsWorld::Impl::MergeNewPairs() {
    // Both lists are sorted; a pair found again keeps what it knew about touching.
    merged.clear();
    auto a = candidates.begin(), b = fresh.begin();
    while (a != candidates.end() || b != fresh.end()) {
        if (b == fresh.end() || (a != candidates.end() && a->key < b->key)) {
            merged.push_back(*a++);
        } else if (a == candidates.end() || b->key < a->key) {
            merged.push_back(*b++);
        } else {
            merged.push_back(*a++);
            ++b;
        }
    }
    candidates.swap(merged);
}

bool PhysicsWorld::Impl::StillCandidate(const Pair& p) const {
    const Slot& a = slots[p.slotA];
    const Slot& b = slots[p.slotB];
    if (a.serial != FirstSerial(p.key) || b.serial != SecondSerial(p.key)) return false;  // unregistered
    if (a.proxy < 0 || b.proxy < 0) return false;                                      // off the play layer
    // Fat AABBs change only when a proxy moves in the tree.
    return !(a.moved || b.moved) || b2TestOverlap(tree.GetFatAABB(a.proxy), tree.GetFatAABB(b.proxy));
}

void PhysicsWorld::Impl::TestCandidates() {
    begun.clear();
    touchingCount = 0;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        Pair p = candidates[i];
        if (!StillCandidate(p)) continue;
        const bool touching = b2TestOverlap(slots[p.slotA].aabb, slots[p.slotB].aabb) &&
                              entries[p.slotA].shape.Overlaps(entries[p.slotB].shape);
        if (touching && !p.touching) begun.push_back(p);
        p.touching = touching ? 1u : 0u;
        touchingCount += touching;
        candidates[kept++] = p;
    }
    candidates.resize(kept);
}

Collider* PhysicsWorld::Impl::Live(std::uint32_t index, std::uint32_t serial) const {
    if (index >= slots.size() || slots[index].serial != serial) return nullptr;
    return entries[index].collider;
}

void PhysicsWorld::Impl::Deliver() {
    // `begun` is not touched by handlers: registering only adds slots, unregistering frees them.
    for (std::size_t k = 0; k < begun.size(); ++k) {
        const Pair p = begun[k];
        deliveringA = Live(p.slotA, FirstSerial(p.key));
        deliveringB = Live(p.slotB, SecondSerial(p.key));
        if (deliveringA && deliveringB) {
            DeliverSide(deliveringA, deliveringB);
            DeliverSide(deliveringB, deliveringA);
        }
        deliveringA = nullptr;
        deliveringB = nullptr;
    }
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) { gPhysics = this; }

PhysicsWorld::~PhysicsWorld() {
    for (Entry& e : impl_->entries) {
        if (!e.collider) continue;
        e.collider->world_ = nullptr;
        e.collider->slot_ = -1;
        e.collider->serial = 0;
    }
    if (gPhysics == this) gPhysics = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() { return gPhysics; }
void PhysicsWorld::SetUnitsPerWorldUnit(float units) { impl_->units = units; }
float PhysicsWorld::unitsPerWorldUnit() const { return impl_->units; }
std::size_t PhysicsWorld::contactCount() const { return impl_->touchingCount; }
std::size_t PhysicsWorld::colliderCount() const { return impl_->entries.size() - impl_->freeSlots.size(); }

void PhysicsWorld::Step() {
    if (impl_->stepping) return;  // a handler cannot run a step inside a step
    impl_->stepping = true;
    impl_->UpdateProxies();
    impl_->FindNewPairs();
    impl_->MergeNewPairs();
    impl_->TestCandidates();
    impl_->Deliver();
    impl_->stepping = false;
}

void PhysicsWorld::OverlapPoint(Vector2 worldPoint, Layer layer, std::vector<RaycastHit>& hits) {
    hits.clear();
    const b2Vec2 p(worldPoint.x * impl_->units, worldPoint.y * impl_->units);
    ColliderShape shape;
    for (const Entry& e : impl_->entries) {
        if (!e.collider || e.collider->gameObject().layer() != layer) continue;
        shape.Update(*e.collider, impl_->units);
        if (shape.valid() && shape.Contains(p)) hits.push_back({e.collider, {worldPoint.x, worldPoint.y, shape.depth()}});
    }
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.point.z != b.point.z) return a.point.z < b.point.z;
        return a.collider->serial > b.collider->serial;
    });
}

bool PhysicsWorld::Raycast(Vector2 worldPoint, Layer layer, RaycastHit& hit) {
    OverlapPoint(worldPoint, layer, impl_->scratchHits);
    if (impl_->scratchHits.empty()) return false;
    hit = impl_->scratchHits.front();
    return true;
}

void PhysicsWorld::Register(Collider* c) {
    if (!c || c->world_ == this) return;
    if (c->world_) c->world_->Unregister(c);
    std::uint32_t index;
    if (!impl_->freeSlots.empty()) {
        index = impl_->freeSlots.back();
        impl_->freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(impl_->slots.size());
        impl_->slots.emplace_back();
        impl_->entries.emplace_back();
    }
    Slot& s = impl_->slots[index];
    s = Slot{};
    s.serial = ++impl_->lastSerial;
    s.object = &c->gameObject();
    impl_->entries[index].collider = c;  // the next step places it
    c->world_ = this;
    c->slot_ = static_cast<std::int32_t>(index);
    c->serial = s.serial;
}

void PhysicsWorld::Unregister(Collider* c) {
    if (!c || c->world_ != this || c->slot_ < 0) return;
    const auto index = static_cast<std::size_t>(c->slot_);
    if (impl_->slots[index].proxy >= 0) impl_->tree.DestroyProxy(impl_->slots[index].proxy);
    impl_->slots[index] = Slot{};
    impl_->entries[index] = Entry{};
    impl_->freeSlots.push_back(static_cast<std::uint32_t>(index));
    c->world_ = nullptr;
    c->slot_ = -1;
    c->serial = 0;
}

void PhysicsWorld::Forget(Collider* c) {
    Unregister(c);
    if (impl_->deliveringA == c) impl_->deliveringA = nullptr;
    if (impl_->deliveringB == c) impl_->deliveringB = nullptr;
}

}  // namespace engine
