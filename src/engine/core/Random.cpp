/*
 * Forwards static calls to one generator, built on first use with seed 12345 and shared by all
 * callers until Seed restarts it.
 */
#include "engine/core/Random.h"

namespace engine {

RandomStream& Random::Stream() {
    static RandomStream stream{12345u};
    return stream;
}

void Random::Seed(std::uint32_t seed) { Stream().Seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) { return Stream().Range(minInclusive, maxExclusive); }

float Random::Value() { return Stream().Value(); }

float Random::Range(float a, float b) { return Stream().Range(a, b); }

}  // namespace engine
