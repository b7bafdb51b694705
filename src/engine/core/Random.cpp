#include "engine/core/Random.h"

namespace engine {

std::mt19937& Random::Engine() {
    static std::mt19937 engine{12345u};
    return engine;
}

void Random::Seed(std::uint32_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(Engine());
}

float Random::Value() {
    // 24 random bits give every float of [0, 1] on an even grid, with both ends reachable.
    std::uint32_t bits = Engine()() >> 8;
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float a, float b) { return a + (b - a) * Value(); }

}  // namespace engine
