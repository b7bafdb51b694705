#pragma once
// A seeded sequence of random numbers, and the game's own ways of turning a generator's words into
// numbers.
//
// The words come from std::mt19937, whose output the C++ standard fixes exactly. The standard's
// distributions are not fixed: libstdc++ and libc++ turn the same words into other numbers, so a seed
// or a replay would play otherwise in a build on another library (the browser's). These use only
// 32- and 64-bit unsigned integer arithmetic and one exact float division, so a seed draws the same
// numbers with every compiler and library, on 32-bit targets as on 64-bit ones. The integers are the
// ones libstdc++ (GCC 11 and later) draws from a 32-bit generator, so the seeds and replays of the
// desktop game keep their draws.

#include <cstdint>
#include <random>

namespace engine {

// An integer uniformly from [0, n), n >= 1, from the 32-bit words `next()` returns, without bias:
// Lemire's multiply-and-shift (the high half of word x n), drawing again while the low half falls
// among the 2^32 mod n values that would make some results likelier than others. The remainder is
// only worked out when the low half is below n, which is rare for the game's small spans.
template <typename Next>
std::uint32_t DrawBelow(Next& next, std::uint32_t n) {
    std::uint64_t product = std::uint64_t{static_cast<std::uint32_t>(next())} * n;
    auto low = static_cast<std::uint32_t>(product);
    if (low < n) {
        const std::uint32_t threshold = (0u - n) % n;  // 2^32 mod n
        while (low < threshold) {
            product = std::uint64_t{static_cast<std::uint32_t>(next())} * n;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

// An integer from [minInclusive, maxExclusive); min, drawing nothing, when max <= min.
template <typename Next>
int DrawRange(Next& next, int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + DrawBelow(next, span));
}

// A float uniformly from [0, 1], both ends reachable: a word's top 24 bits over 2^24 - 1, so every
// value lies on an even grid and the division is exact to the last bit everywhere.
template <typename Next>
float DrawUnit(Next& next) {
    const std::uint32_t bits = static_cast<std::uint32_t>(next()) >> 8;
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

class RandomStream {
public:
    explicit RandomStream(std::uint32_t seed) : engine_(seed) {}
    void Seed(std::uint32_t seed) { engine_.seed(seed); }

    // The next 32-bit word.
    std::uint32_t operator()() { return static_cast<std::uint32_t>(engine_()); }
    // An integer from [minInclusive, maxExclusive): Range(0, 2) is 0 or 1, Range(1, 5) is 1 to 4;
    // min when max <= min.
    int Range(int minInclusive, int maxExclusive) { return DrawRange(*this, minInclusive, maxExclusive); }
    // A float uniformly from [0, 1].
    float Value() { return DrawUnit(*this); }
    // A float uniformly from [a, b] (either order). The build never fuses the multiply and the add
    // (-ffp-contract=off), so the sum rounds the same on every machine.
    float Range(float a, float b) { return a + (b - a) * Value(); }

private:
    std::mt19937 engine_;
};

}  // namespace engine
