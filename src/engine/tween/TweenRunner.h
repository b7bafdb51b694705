#pragma once
// Runs every tween of the engine: once per frame, after LateUpdate, as an after-frame stage
//   engine.AddAfterFrameStage([&runner] { runner.Step(); });
// One runner per engine; the last one constructed is the current one that Tween's factories use.
//
// Tweens live in reused slots. Once the slots have warmed up, starting, running and ending tweens
// makes no heap allocation (a callback whose captures exceed 16 bytes allocates once, when it is set).
// A tween started during a frame takes its first step in that frame's tween stage; one started by a
// tween callback during the stage takes its first step in the next frame.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/scene/ObjectHandle.h"
#include "engine/tween/Ease.h"

namespace engine {

class GameObject;
class Tween;

// What a tween drives; the axis mask of the tween picks the components.
enum class TweenProperty {
    Position,       // world position: x, y, z
    LocalPosition,  // x, y, z
    LocalScale,     // x, y, z
    LocalRotation,  // Euler angles in degrees; rotation tweens drive z only
    Tint,           // the Tintable's colour: r, g, b, a
};

enum class LoopType {
    Restart,  // each loop starts again from the start value
    Yoyo,     // every other loop plays backwards (ping-pong)
};

using TweenValue = std::array<float, 4>;

// Axis mask bits of a tween: which components of the property's value it writes.
inline constexpr std::uint8_t kTweenX = 1, kTweenY = 2, kTweenZ = 4, kTweenW = 8;
inline constexpr std::uint8_t kTweenXYZ = kTweenX | kTweenY | kTweenZ;
inline constexpr std::uint8_t kTweenAll = kTweenXYZ | kTweenW;

// One tween in its slot.
struct TweenRecord {
    ObjectHandle target;
    TweenProperty property = TweenProperty::LocalPosition;
    std::uint8_t axes = 0;  // kTween* bits: the components written
    TweenValue from{};      // start value, read from the target when the tween starts unless given
    TweenValue to{};        // end value (an offset from the start while `relative`, until it starts)
    float duration = 0.0f;  // seconds per loop
    float delay = 0.0f;     // seconds still to wait before the first step
    float elapsed = 0.0f;   // seconds into the current loop
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    int loops = 1;      // loops to play; -1 plays for ever
    int loopsDone = 0;  // loops finished so far
    bool unscaled = false;  // runs on real time, also while the time scale is 0
    bool relative = false;  // `to` is added to the start value
    bool fromSet = false;   // `from` was given and is not read at the start
    bool started = false;   // the start value has been taken
    bool alive = false;     // the slot holds a tween that has not ended
    std::uint32_t generation = 1;  // counts the tweens this slot has held; handles compare it
    std::function<void()> onComplete;
    std::function<void()> onLoop;
};

class TweenRunner {
public:
    TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;
    ~TweenRunner();

    // The runner Tween's factories use, or null when none exists.
    static TweenRunner* Current();

    // Advances every tween by this frame's scaled or real time.
    void Step();

    // A new tween of `target` toward `to` (only the `axes` components matter) over `seconds`.
    Tween Start(GameObject& target, TweenProperty property, std::uint8_t axes, TweenValue to, float seconds);
    // The live record a handle names, or null once that tween has ended.
    TweenRecord* Find(std::uint32_t index, std::uint32_t generation);
    // Sets the start value and shows it on the target at once.
    void SetFrom(TweenRecord& record, TweenValue from);
    // Ends one tween; with `complete` it jumps to its end value and runs its completion callback.
    void Kill(TweenRecord& record, bool complete);
    // Ends every tween of the target (see Kill); returns how many there were.
    int KillAll(ObjectHandle target, bool complete);
    // Ends every tween without callbacks.
    void Clear();

    std::uint32_t id() const { return id_; }
    // Tweens that have not ended.
    std::size_t activeCount() const;
    // Slots allocated so far, live or free.
    std::size_t slotCount() const { return records_.size(); }

private:
    void Advance(TweenRecord& r, float dt);
    bool Begin(TweenRecord& r, GameObject& target);
    void Finish(TweenRecord& r, GameObject* target, float eased);
    bool FireLoop(TweenRecord& r);
    void Apply(const TweenRecord& r, GameObject& target, float eased) const;
    float EndProgress(const TweenRecord& r) const;
    void Compact();

    std::deque<TweenRecord> records_;  // slots; a deque keeps records in place as it grows
    std::vector<std::uint32_t> active_;  // slots in start order (later tweens write last)
    std::vector<std::uint32_t> free_;    // slots ready for reuse
    std::uint32_t id_ = 0;  // tells this runner from an earlier one at the same address
    int busy_ = 0;          // nesting of Step and KillAll: slots are freed when it is 0
    bool dirty_ = false;    // active_ holds ended tweens
};

}  // namespace engine
