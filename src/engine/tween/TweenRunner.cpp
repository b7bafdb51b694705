#include "engine/tween/TweenRunner.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Tintable.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace {

TweenRunner* gCurrent = nullptr;
// A loop that is this close to its end has ended: sixty frames of 1/60 s summed in floats fall a hair
// short of one second, and the last frame of a one-second tween is the sixtieth.
constexpr float kEndTolerance = 1e-5f;
std::uint32_t gLastId = 0;

// What a tint tween colours on the target (null for other properties, or nothing to tint).
Tintable* TintOf(TweenProperty property, GameObject& target) {
    return property == TweenProperty::Tint ? target.GetComponent<Tintable>() : nullptr;
}

// The property's value on the target (`tint` from TintOf); false if the target has nothing to tint.
bool ReadValue(TweenProperty property, GameObject& target, const Tintable* tint, TweenValue& out) {
    Transform& t = target.transform();
    Vector3 v;
    switch (property) {
        case TweenProperty::Position: v = t.position(); break;
        case TweenProperty::LocalPosition: v = t.localPosition(); break;
        case TweenProperty::LocalScale: v = t.localScale(); break;
        case TweenProperty::LocalRotation: v = t.localEulerAngles(); break;
        case TweenProperty::Tint: {
            if (!tint) return false;
            Color c = tint->tint();
            out = {c.r, c.g, c.b, c.a};
            return true;
        }
    }
    out = {v.x, v.y, v.z, 0.0f};
    return true;
}

void WriteValue(TweenProperty property, GameObject& target, Tintable* tint, const TweenValue& v) {
    Transform& t = target.transform();
    Vector3 xyz{v[0], v[1], v[2]};
    switch (property) {
        case TweenProperty::Position: t.SetPosition(xyz); break;
        case TweenProperty::LocalPosition: t.SetLocalPosition(xyz); break;
        case TweenProperty::LocalScale: t.SetLocalScale(xyz); break;
        case TweenProperty::LocalRotation: t.SetLocalEulerAngles(xyz); break;
        case TweenProperty::Tint:
            if (tint) tint->SetTint({v[0], v[1], v[2], v[3]});
            break;
    }
}

}  // namespace

TweenRunner::TweenRunner() : id_(++gLastId) { gCurrent = this; }

TweenRunner::~TweenRunner() {
    if (gCurrent == this) gCurrent = nullptr;
}

TweenRunner* TweenRunner::Current() { return gCurrent; }

std::size_t TweenRunner::activeCount() const {
    std::size_t n = 0;
    for (std::uint32_t i : active_) n += records_[i].alive;
    return n;
}

Tween TweenRunner::Start(GameObject& target, TweenProperty property, std::uint8_t axes, TweenValue to, float seconds) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
    }
    TweenRecord& r = records_[index];
    std::uint32_t generation = r.generation;
    r = TweenRecord{};
    r.generation = generation;
    r.target = target.handle();
    r.property = property;
    r.axes = axes;
    r.to = to;
    r.duration = seconds > 0.0f ? seconds : 0.0f;
    r.alive = true;
    active_.push_back(index);
    return Tween(id_, index, generation);
}

TweenRecord* TweenRunner::Find(std::uint32_t index, std::uint32_t generation) {
    if (index >= records_.size()) return nullptr;
    TweenRecord& r = records_[index];
    return r.alive && r.generation == generation ? &r : nullptr;
}

void TweenRunner::SetFrom(TweenRecord& record, TweenValue from) {
    record.from = from;
    record.fromSet = true;
    if (GameObject* target = record.target.Get()) Apply(record, *target, 0.0f);
}

void TweenRunner::Step() {
    ++busy_;
    const float scaled = Time::deltaTime();
    const float real = Time::unscaledDeltaTime();
    const std::size_t count = active_.size();  // tweens started by callbacks wait for the next frame
    for (std::size_t i = 0; i < count; ++i) {
        TweenRecord& r = records_[active_[i]];
        if (r.alive) Advance(r, r.unscaled ? real : scaled);
    }
    --busy_;
    Compact();
}

void TweenRunner::Advance(TweenRecord& r, float dt) {
    GameObject* target = r.target.Get();
    if (!target) {  // the object is gone: the tween ends without a word
        Finish(r, nullptr, 0.0f);
        return;
    }
    if (r.delay > 0.0f) {
        r.delay -= dt;
        if (r.delay > 0.0f) return;
        dt = -r.delay;
        r.delay = 0.0f;
    }
    if (!r.started && !Begin(r, *target)) return;
    r.elapsed += dt;
    while (r.elapsed >= r.duration - kEndTolerance) {
        ++r.loopsDone;
        if ((r.loops >= 0 && r.loopsDone >= r.loops) || r.duration <= kEndTolerance) {  // too short to loop: ends at once
            Finish(r, target, EndProgress(r));
            return;
        }
        r.elapsed = std::max(r.elapsed - r.duration, 0.0f);
        if (!FireLoop(r)) return;
        if (!(target = r.target.Get())) {
            Finish(r, nullptr, 0.0f);
            return;
        }
    }
    bool backward = r.loopType == LoopType::Yoyo && r.loopsDone % 2 == 1;
    float t = r.elapsed / r.duration;
    Apply(r, *target, Evaluate(r.ease, backward ? 1.0f - t : t));
}

// Takes the start value; false (and the tween ends) when there is nothing to drive.
bool TweenRunner::Begin(TweenRecord& r, GameObject& target) {
    TweenValue current;
    if (!ReadValue(r.property, target, TintOf(r.property, target), current)) {
        Log::Error("Tween: " + target.name() + " has nothing to tint");
        Finish(r, nullptr, 0.0f);
        return false;
    }
    if (!r.fromSet) r.from = current;
    if (r.relative)
        for (int i = 0; i < 4; ++i) r.to[i] += r.from[i];
    r.started = true;
    return true;
}

// The eased progress the tween ends at: 0 when its last loop played backwards.
float TweenRunner::EndProgress(const TweenRecord& r) const {
    int lastLoop = r.loops >= 0 ? std::max(r.loops, 1) - 1 : std::max(r.loopsDone - 1, 0);
    return r.loopType == LoopType::Yoyo && lastLoop % 2 == 1 ? 0.0f : 1.0f;
}

// Ends the tween; with a target it shows the final value and runs the completion callback.
void TweenRunner::Finish(TweenRecord& r, GameObject* target, float eased) {
    r.alive = false;
    dirty_ = true;
    r.onLoop = nullptr;
    std::function<void()> done = std::move(r.onComplete);
    r.onComplete = nullptr;
    if (!target) return;
    Apply(r, *target, eased);
    if (done) done();
}

// Runs the loop callback; false if the callback ended this tween.
bool TweenRunner::FireLoop(TweenRecord& r) {
    if (!r.onLoop) return true;
    std::function<void()> call = std::move(r.onLoop);  // moved out: the callback may end or reset it
    r.onLoop = nullptr;
    call();
    if (!r.alive) return false;
    if (!r.onLoop) r.onLoop = std::move(call);
    return true;
}

void TweenRunner::Apply(const TweenRecord& r, GameObject& target, float eased) const {
    Tintable* tint = TintOf(r.property, target);  // looked up once for the read and the write
    TweenValue v;
    if (!ReadValue(r.property, target, tint, v)) return;
    for (int i = 0; i < 4; ++i)
        if (r.axes & (1u << i)) v[i] = r.from[i] * (1.0f - eased) + r.to[i] * eased;  // exact at 0 and 1
    WriteValue(r.property, target, tint, v);
}

void TweenRunner::Kill(TweenRecord& r, bool complete) {
    if (!r.alive) return;
    GameObject* target = complete ? r.target.Get() : nullptr;
    if (target && (r.started || Begin(r, *target))) {
        if (r.loops < 0) r.loopsDone += 1;  // an endless tween completes its current loop
        Finish(r, target, EndProgress(r));
    } else {
        Finish(r, nullptr, 0.0f);
    }
    Compact();
}

int TweenRunner::KillAll(ObjectHandle target, bool complete) {
    ++busy_;
    int killed = 0;
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenRecord& r = records_[active_[i]];
        if (!r.alive || r.target != target) continue;
        Kill(r, complete);
        ++killed;
    }
    --busy_;
    Compact();
    return killed;
}

void TweenRunner::Clear() {
    for (std::uint32_t i : active_) {
        TweenRecord& r = records_[i];
        if (!r.alive) continue;
        r.alive = false;
        r.onComplete = nullptr;
        r.onLoop = nullptr;
    }
    dirty_ = true;
    Compact();
}

// Frees the slots of ended tweens once no step or kill is walking the list.
void TweenRunner::Compact() {
    if (busy_ > 0 || !dirty_) return;
    dirty_ = false;
    std::erase_if(active_, [this](std::uint32_t i) {
        TweenRecord& r = records_[i];
        if (r.alive) return false;
        ++r.generation;
        r.onComplete = nullptr;
        r.onLoop = nullptr;
        free_.push_back(i);
        return true;
    });
}

}  // namespace engine
