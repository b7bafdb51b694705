#pragma once
// How the autopilot picks a heading: away from the threats that are closing in (missiles with fuel,
// enemy fighters), weighed by how near their closest approach is and how soon it comes, and toward
// the pick-ups and coins when nothing presses. Everything is in world units of the play field.

#include <span>

#include "engine/core/Vector.h"

namespace contrail::bot {

// Something that hurts on contact, with its velocity (world units a second).
struct Threat {
    engine::Vector2 position;
    engine::Vector2 velocity;
};

// Something worth flying through, with how much it is wanted.
struct Lure {
    engine::Vector2 position;
    float weight = 1.0f;
};

// The jet as the steering sees it.
struct JetView {
    engine::Vector2 position;
    engine::Vector2 heading{0.0f, 1.0f};  // unit length
    float speed = 0.7f;                   // world units a second
};

// When and how close a threat passes the jet if both keep their course.
struct Approach {
    float time = 0.0f;      // seconds until the closest point, 0 when it is already past
    float distance = 0.0f;  // world units between them then
};

class Steering {
public:
    static constexpr float kHorizon = 2.0f;       // seconds of flight looked ahead
    static constexpr float kThreatRange = 2.5f;   // world units: threats farther away are ignored
    static constexpr float kDangerRange = 0.45f;  // world units: a closest approach nearer than this is a danger

    static Approach ClosestApproach(const JetView& jet, const Threat& threat);
    // The heading to ask for (unit length): the current one when nothing pulls or pushes.
    static engine::Vector2 Choose(const JetView& jet, std::span<const Threat> threats, std::span<const Lure> lures);
    // How pressing the threats are: 0 for none, growing as a collision nears (about 1 a second ahead).
    static float Danger(const JetView& jet, std::span<const Threat> threats);
};

}  // namespace contrail::bot
