#pragma once
// The autopilot's own seeded random source. Its choices are not the game's: drawing them from the
// game's source would make the game's draws depend on whether the autopilot plays, so a recorded run
// played back from its input alone would take other draws than the run did.

#include <cstdint>
#include <random>

namespace contrail::bot {

class BotDice {
public:
    void Seed(std::uint32_t seed) { engine_.seed(seed ^ kSalt); }
    // An integer from [minInclusive, maxExclusive); min when max <= min.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
        return dist(engine_);
    }
    // A float uniformly from [0, 1], both ends reachable.
    float Value() { return static_cast<float>(engine_() >> 8) / static_cast<float>((1u << 24) - 1u); }
    // A float uniformly from [a, b] (either order).
    float Range(float a, float b) { return a + (b - a) * Value(); }

private:
    static constexpr std::uint32_t kSalt = 0x9E3779B9u;  // keeps its draws apart from the game's of the same seed
    std::mt19937 engine_{12345u ^ kSalt};
};

}  // namespace contrail::bot
