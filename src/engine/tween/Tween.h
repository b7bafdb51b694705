#pragma once
// A handle to one running tween, and the factories that start tweens on the current TweenRunner:
//   Tween::MoveLocal(obj, to, 0.4f).SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo)
//       .SetUpdate(true).OnComplete([this] { ... });
// A tween starts from the target's value when it takes its first step (after its delay) unless From
// gives the start. It ends quietly, without callbacks, when its target object is destroyed; it keeps
// running while the object is inactive. The default ease is OutQuad. A handle stays safe to use after
// its tween ended: it then does nothing.

#include <cstdint>
#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

class GameObject;

class Tween {
public:
    Tween() = default;
    Tween(std::uint32_t runnerId, std::uint32_t index, std::uint32_t generation)
        : runnerId_(runnerId), index_(index), generation_(generation) {}

    // World position.
    static Tween Move(GameObject* target, Vector3 to, float seconds);
    static Tween MoveLocal(GameObject* target, Vector3 to, float seconds);
    // One axis of the local position; the other axes stay free for other tweens.
    static Tween MoveLocalX(GameObject* target, float to, float seconds);
    static Tween MoveLocalY(GameObject* target, float to, float seconds);
    static Tween MoveLocalZ(GameObject* target, float to, float seconds);
    static Tween Scale(GameObject* target, Vector3 to, float seconds);
    static Tween ScaleX(GameObject* target, float to, float seconds);
    static Tween ScaleY(GameObject* target, float to, float seconds);
    // The local z angle in degrees, numerically from the start angle to `degrees` (no shortest way).
    static Tween RotateZ(GameObject* target, float degrees, float seconds);
    // The alpha of the object's Tintable component.
    static Tween Fade(GameObject* target, float alpha, float seconds);
    // The whole colour, alpha included, of the object's Tintable component.
    static Tween Tint(GameObject* target, Color to, float seconds);
    // Ends every tween of the target; with `complete` each jumps to its end and runs its completion.
    // Returns how many tweens there were.
    static int KillAll(GameObject* target, bool complete = false);

    Tween& SetEase(Ease ease);
    // Plays `loops` times (-1: for ever; 0 counts as 1). A Yoyo loop of 2 goes there and back.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Waits this long (in the tween's own time) before the first step.
    Tween& SetDelay(float seconds);
    // true: runs on real time, also while the time scale is 0; false (default): on scaled time.
    Tween& SetUpdate(bool unscaled);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // The start value, shown on the target at once. A float sets every driven component.
    Tween& From(float value);
    Tween& From(Vector3 value);
    Tween& From(Color value);
    // Runs once, when the last loop ends or the tween is killed with `complete`.
    Tween& OnComplete(std::function<void()> callback);
    // Runs each time a loop ends and another one follows.
    Tween& OnLoop(std::function<void()> callback);

    // The tween has not ended yet.
    bool isActive() const { return Record() != nullptr; }
    // Ends this tween; with `complete` it jumps to its end value and runs its completion callback.
    void Kill(bool complete = false);

private:
    TweenRecord* Record() const;

    std::uint32_t runnerId_ = 0;  // 0: names no tween
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
