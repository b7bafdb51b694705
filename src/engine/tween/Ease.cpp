/*
 * Turns progress from 0 to 1 into an eased value by plain formulas, without state. Evaluate limits
 * t first and the helpers rely on that. The back curves leave the range 0 to 1 on the way, so
 * callers must cope with such results.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

#include "engine/core/Angle.h"
#include "engine/core/FloatMath.h"

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;             // the classic overshoot of back curves (about 10 %)
constexpr float kBackInOut = kBack * 1.525f;  // the same overshoot on each half of the in-out curve

// Four arcs of one parabola. As n = d * d, the first reaches 1 at t = 1/d. The second is centred
// on 1.5/d and its ends lie 0.5/d away, which gives 0.25 + 0.75 = 1, so the arcs join without a
// jump.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Negative until t = kBack / (kBack + 1), about 0.63; at 0.5 it is about -0.088.
float InBack(float t) { return (kBack + 1.0f) * t * t * t - kBack * t * t; }

// The mirror image, 1 - InBack(1 - t).
float OutBack(float t) {
    float u = t - 1.0f;
    return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
}

float InOutBack(float t) {
    constexpr float c = kBackInOut;
    if (t < 0.5f) {
        float u = 2.0f * t;
        return u * u * ((c + 1.0f) * u - c) / 2.0f;
    }
    // u runs from -1 to 0 here, so this half starts at (-1 + 2) / 2 = 0.5, where the first one
    // ends.
    float u = 2.0f * t - 2.0f;
    return (u * u * ((c + 1.0f) * u + c) + 2.0f) / 2.0f;
}

// The halves meet at 0.5. With power 3, t = 0.25 gives 4 * 0.015625 = 0.0625 and t = 0.75 gives
// 0.9375.
float InOutPower(float t, float power) {
    if (t < 0.5f) return Pow(2.0f, power - 1.0f) * Pow(t, power);
    return 1.0f - Pow(-2.0f * t + 2.0f, power) / 2.0f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad: return InOutPower(t, 2.0f);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
        case Ease::InOutCubic: return InOutPower(t, 3.0f);
        case Ease::InSine: return 1.0f - Cos(t * kPi / 2.0f);
        case Ease::OutSine: return Sin(t * kPi / 2.0f);
        case Ease::InOutSine: return -(Cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InBack: return InBack(t);
        case Ease::OutBack: return OutBack(t);
        case Ease::InOutBack: return InOutBack(t);
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value with no case above, which then eases linearly.
    return t;
}

}  // namespace engine
