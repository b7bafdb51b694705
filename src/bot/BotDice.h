#pragma once
// The autopilot's own seeded random source. Its choices are not the game's: drawing them from the
// game's source would make the game's draws depend on whether the autopilot plays, so a recorded run
// played back from its input alone would take other draws than the run did.

#include <cstdint>

#include "engine/core/RandomStream.h"

namespace contrail::bot {

class BotDice {
public:
    void Seed(std::uint32_t seed) { stream_.Seed(seed ^ kSalt); }
    // An integer from [minInclusive, maxExclusive); min when max <= min.
    int Range(int minInclusive, int maxExclusive) { return stream_.Range(minInclusive, maxExclusive); }
    // A float uniformly from [0, 1], both ends reachable.
    float Value() { return stream_.Value(); }
    // A float uniformly from [a, b] (either order).
    float Range(float a, float b) { return stream_.Range(a, b); }

private:
    static constexpr std::uint32_t kSalt = 0x9E3779B9u;  // keeps its draws apart from the game's of the same seed
    engine::RandomStream stream_{12345u ^ kSalt};
};

}  // namespace contrail::bot
