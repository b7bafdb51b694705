#pragma once
// Easing curves: a map from the linear progress of a tween, 0..1, to the eased progress. Every curve
// starts at 0 and ends at 1; back curves overshoot (or undershoot) on the way.

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased progress at linear progress t (clamped to 0..1).
float Evaluate(Ease ease, float t);

}  // namespace engine
