#pragma once
// The one seeded random source of the game. Every random draw goes through it, so a seeded headless
// play repeats exactly, with any standard library and on any target (RandomStream).

#include <cstdint>

#include "engine/core/RandomStream.h"

namespace engine {

class Random {
public:
    static void Seed(std::uint32_t seed);
    // An integer from [minInclusive, maxExclusive): Range(0, 2) is 0 or 1, Range(1, 5) is 1 to 4.
    // When max <= min the result is min.
    static int Range(int minInclusive, int maxExclusive);
    // A float uniformly from [a, b] (either order).
    static float Range(float a, float b);
    // A float uniformly from [0, 1].
    static float Value();

private:
    static RandomStream& Stream();
};

}  // namespace engine
