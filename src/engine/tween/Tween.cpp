/*
 * Starts tweens on game objects and adjusts them through small handles. Every factory goes through
 * StartOn, which asks the current runner for a record. The setters look that record up again on
 * each call and do nothing once it cannot be found, so a handle may outlive its tween. They return
 * the handle itself, so calls can be chained.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// A null or destroyed target quietly gives an empty Tween, while a missing runner is also logged.
Tween StartOn(GameObject* target, TweenProperty property, std::uint8_t axes, TweenValue to, float seconds) {
    TweenRunner* runner = TweenRunner::Current();
    if (!runner || !target || target->isDestroyed()) {
        if (!runner) Log::Error("Tween: no tween runner");
        return {};
    }
    return runner->Start(*target, property, axes, to, seconds);
}

// Fills all four slots, so the value is found whichever single axis the mask names.
TweenValue Splat(float v) { return {v, v, v, v}; }
TweenValue FromVector(Vector3 v) { return {v.x, v.y, v.z, 0.0f}; }

}  // namespace

Tween Tween::Move(GameObject* target, Vector3 to, float seconds) {
    return StartOn(target, TweenProperty::Position, kTweenXYZ, FromVector(to), seconds);
}
Tween Tween::MoveLocal(GameObject* target, Vector3 to, float seconds) {
    return StartOn(target, TweenProperty::LocalPosition, kTweenXYZ, FromVector(to), seconds);
}
Tween Tween::MoveLocalX(GameObject* target, float to, float seconds) {
    return StartOn(target, TweenProperty::LocalPosition, kTweenX, Splat(to), seconds);
}
Tween Tween::MoveLocalY(GameObject* target, float to, float seconds) {
    return StartOn(target, TweenProperty::LocalPosition, kTweenY, Splat(to), seconds);
}
Tween Tween::MoveLocalZ(GameObject* target, float to, float seconds) {
    return StartOn(target, TweenProperty::LocalPosition, kTweenZ, Splat(to), seconds);
}
Tween Tween::Scale(GameObject* target, Vector3 to, float seconds) {
    return StartOn(target, TweenProperty::LocalScale, kTweenXYZ, FromVector(to), seconds);
}
Tween Tween::ScaleX(GameObject* target, float to, float seconds) {
    return StartOn(target, TweenProperty::LocalScale, kTweenX, Splat(to), seconds);
}
Tween Tween::ScaleY(GameObject* target, float to, float seconds) {
    return StartOn(target, TweenProperty::LocalScale, kTweenY, Splat(to), seconds);
}
Tween Tween::RotateZ(GameObject* target, float degrees, float seconds) {
    return StartOn(target, TweenProperty::LocalRotation, kTweenZ, Splat(degrees), seconds);
}
// Alpha is the fourth component of the tint, so the colour channels are left out of the mask.
Tween Tween::Fade(GameObject* target, float alpha, float seconds) {
    return StartOn(target, TweenProperty::Tint, kTweenW, Splat(alpha), seconds);
}
Tween Tween::Tint(GameObject* target, Color to, float seconds) {
    return StartOn(target, TweenProperty::Tint, kTweenAll, {to.r, to.g, to.b, to.a}, seconds);
}

// Returns 0 when there is no runner or no target.
int Tween::KillAll(GameObject* target, bool complete) {
    TweenRunner* runner = TweenRunner::Current();
    return runner && target ? runner->KillAll(target->handle(), complete) : 0;
}

// The runner's id is compared before the lookup, so an index and generation handed out by one
// runner are never looked up in another. An id of 0 matches no runner.
TweenRecord* Tween::Record() const {
    TweenRunner* runner = TweenRunner::Current();
    if (!runner || runnerId_ == 0 || runner->id() != runnerId_) return nullptr;
    return runner->Find(index_, generation_);
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenRecord* r = Record()) r->ease = ease;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenRecord* r = Record()) {
        // Any negative count becomes -1 and 0 becomes 1: -3 is stored as -1, while 4 stays 4.
        r->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        r->loopType = type;
    }
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    // Delay, relative mode and start value are taken just until the tween has started; later calls
    // leave it unchanged. Ease, loops, time mode and callbacks can still change while it runs.
    if (TweenRecord* r = Record(); r && !r->started) r->delay = seconds;
    return *this;
}
Tween& Tween::SetUpdate(bool unscaled) {
    if (TweenRecord* r = Record()) r->unscaled = unscaled;
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    if (TweenRecord* r = Record(); r && !r->started) r->relative = relative;
    return *this;
}
Tween& Tween::From(float value) {
    // Current() cannot be null here, because Record() has just found the record through it.
    if (TweenRecord* r = Record(); r && !r->started) TweenRunner::Current()->SetFrom(*r, Splat(value));
    return *this;
}
Tween& Tween::From(Vector3 value) {
    if (TweenRecord* r = Record(); r && !r->started) TweenRunner::Current()->SetFrom(*r, FromVector(value));
    return *this;
}
Tween& Tween::From(Color value) {
    if (TweenRecord* r = Record(); r && !r->started)
        TweenRunner::Current()->SetFrom(*r, {value.r, value.g, value.b, value.a});
    return *this;
}
// Replaces the earlier callback rather than adding a second one.
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenRecord* r = Record()) r->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnLoop(std::function<void()> callback) {
    if (TweenRecord* r = Record()) r->onLoop = std::move(callback);
    return *this;
}

// Killing a tween whose record is gone does nothing, so callers need not check first.
void Tween::Kill(bool complete) {
    if (TweenRecord* r = Record()) TweenRunner::Current()->Kill(*r, complete);
}

}  // namespace engine
