#include "bot/Steering.h"

#include <algorithm>
#include <cmath>

namespace contrail::bot {

namespace {
float Dot(engine::Vector2 a, engine::Vector2 b) { return a.x * b.x + a.y * b.y; }
float Length(engine::Vector2 v) { return std::sqrt(Dot(v, v)); }

// How much one threat pushes: most for a near miss that comes soon, a little for any threat close by.
float Weight(const Approach& a, float distance) {
    float nearness = std::max(0.0f, Steering::kDangerRange - a.distance) / Steering::kDangerRange;
    float soon = 1.0f / (a.time + 0.25f);
    return (0.15f + nearness) * soon + 0.02f / (distance * distance + 0.01f);
}

// The way out of a threat's path: across its course, on the side the jet is already on (or turning to).
engine::Vector2 SideStep(const JetView& jet, const Threat& threat, engine::Vector2 away) {
    float speed = Length(threat.velocity);
    engine::Vector2 course = speed > 1e-4f ? threat.velocity * (1.0f / speed) : away * -1.0f;
    engine::Vector2 side = away - course * Dot(away, course);
    if (Length(side) < 0.1f) {  // right in its path: break to the side the nose points to
        side = {-course.y, course.x};
        if (Dot(side, jet.heading) < 0.0f) side = side * -1.0f;
    }
    return side * (1.0f / Length(side));
}
}  // namespace

Approach Steering::ClosestApproach(const JetView& jet, const Threat& threat) {
    engine::Vector2 r = threat.position - jet.position;
    engine::Vector2 v = threat.velocity - jet.heading * jet.speed;
    float vv = Dot(v, v);
    float t = vv > 1e-8f ? -Dot(r, v) / vv : 0.0f;
    t = std::clamp(t, 0.0f, kHorizon);
    return {t, Length(r + v * t)};
}

engine::Vector2 Steering::Choose(const JetView& jet, std::span<const Threat> threats, std::span<const Lure> lures) {
    engine::Vector2 push{0.0f, 0.0f};
    for (const Threat& threat : threats) {
        engine::Vector2 r = threat.position - jet.position;
        float distance = Length(r);
        if (distance > kThreatRange || distance < 1e-5f) continue;
        engine::Vector2 away = r * (-1.0f / distance);
        float w = Weight(ClosestApproach(jet, threat), distance);
        push = push + (SideStep(jet, threat, away) * 0.7f + away * 0.3f) * w;
    }
    engine::Vector2 pull{0.0f, 0.0f};
    for (const Lure& lure : lures) {
        engine::Vector2 d = lure.position - jet.position;
        float distance = Length(d);
        if (distance < 1e-4f) continue;
        pull = pull + d * (lure.weight / (distance * (distance + 0.5f)));
    }
    // Pick-ups count for less the harder the threats push.
    float pressure = Length(push);
    engine::Vector2 want = push + pull * (1.0f / (1.0f + 4.0f * pressure)) + jet.heading * 0.25f;
    float length = Length(want);
    return length > 1e-4f ? want * (1.0f / length) : jet.heading;
}

float Steering::Danger(const JetView& jet, std::span<const Threat> threats) {
    float danger = 0.0f;
    for (const Threat& threat : threats) {
        if (Length(threat.position - jet.position) > kThreatRange) continue;
        Approach a = ClosestApproach(jet, threat);
        if (a.distance < kDangerRange) danger = std::max(danger, 1.0f / std::max(a.time, 0.05f));
    }
    return danger;
}

}  // namespace contrail::bot
