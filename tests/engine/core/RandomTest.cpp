// The game's draws from a seed are the same numbers in every build: with libstdc++ or libc++, on a
// 64-bit desktop or in a 32-bit browser. If this table changes, every seed plays otherwise and the
// replays recorded before no longer play: raise ReplayFile::kVersion with it.
#include "engine/core/RandomStream.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/core/Random.h"

using namespace engine;

namespace {

std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// Hands out the given words in turn and counts those taken.
struct ScriptedWords {
    std::vector<std::uint32_t> words;
    std::size_t taken = 0;
    std::uint32_t operator()() { return words.at(taken++); }
};

}  // namespace

TEST(Random, TheFirstDrawsOfASeedAreFixed) {
    Random::Seed(7);
    for (int corner : {1, 1, 4, 2, 2, 4, 3, 2}) EXPECT_EQ(Random::Range(1, 5), corner);
    for (int n : {977, 308, 538, 263}) EXPECT_EQ(Random::Range(0, 1000), n);
    // A span of 2^31 + 1 turns nearly half the words away: the third of these took five words.
    for (int n : {-1071335644, -1961203540, -1073994157, -1014117389}) EXPECT_EQ(Random::Range(INT_MIN, 1), n);
    for (int n : {769786947, 1583990191}) EXPECT_EQ(Random::Range(INT_MIN, INT_MAX), n);
    for (std::uint32_t bits : {0x3f4dc1d8u, 0x3ea963c3u, 0x3ec30ab7u}) EXPECT_EQ(Bits(Random::Value()), bits);
    for (std::uint32_t bits : {0xbd770290u, 0xbe8501bcu, 0x3de40710u}) EXPECT_EQ(Bits(Random::Range(-0.3f, 0.31f)), bits);
    EXPECT_EQ(Random::Range(-3, 7), -1);
}

// Lemire's multiply-and-shift on given words: a word whose low half falls among the 2^32 mod n
// values that would favour some results is turned away and the next one taken, and only such a word.
TEST(Random, AnIntegerBelowNTakesTheHighHalfOfWordTimesNAndTurnsAwayTheBiasedWords) {
    const struct {
        std::uint32_t n;
        std::vector<std::uint32_t> words;
        std::uint32_t drawn;
        std::size_t taken;
    } cases[] = {
        {3, {1}, 0, 1},                                    // low half 3: not below n, no remainder needed
        {3, {0, 0xFFFFFFFFu}, 2, 2},                       // low half 0 is below 2^32 mod 3 = 1
        {3, {0, 0, 0x80000000u}, 1, 3},                    // again and again
        {1000, {0xFFFFFFFFu}, 999, 1},                     // a plain modulo would say 295
        {1000, {0x12345678u}, 71, 1},
        {0x80000001u, {2, 0xFFFFFFFFu}, 0x80000000u, 2},    // 2^32 mod n is 2^31 - 1: low half 2 is turned away
        {0x80000001u, {0x80000000u}, 0x40000000u, 1},       // low half below n but not below 2^32 mod n: kept
        {0x80000001u, {0x7FFFFFFFu}, 0x3FFFFFFFu, 1},
        {1, {0xFFFFFFFFu}, 0, 1},                          // 2^32 mod 1 is 0: nothing is turned away
        {0xFFFFFFFFu, {0, 5}, 4, 2},                       // the widest span: only word 0 is turned away
        {0xFFFFFFFFu, {1}, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        ScriptedWords next{c.words};
        EXPECT_EQ(DrawBelow(next, c.n), c.drawn);
        EXPECT_EQ(next.taken, c.taken);
    }
}

TEST(Random, RangesCoverTheirEndsAndAnEmptyRangeDrawsNothing) {
    const struct {
        int min, max;
        std::uint32_t word;
        int drawn;
    } cases[] = {
        {-3, 7, 0xFFFFFFFFu, 6},
        {-3, 7, 0x10000000u, -3},
        {INT_MIN, INT_MAX, 0xFFFFFFFFu, INT_MAX - 1},  // a span of 2^32 - 1, worked out without overflow
        {INT_MIN, INT_MAX, 1, INT_MIN},
    };
    for (const auto& c : cases) {
        ScriptedWords next{{c.word}};
        EXPECT_EQ(DrawRange(next, c.min, c.max), c.drawn) << c.min << ".." << c.max;
    }
    for (auto [min, max] : {std::pair{5, 5}, std::pair{5, -5}}) {
        ScriptedWords none{{}};
        EXPECT_EQ(DrawRange(none, min, max), min);
        EXPECT_EQ(none.taken, 0u);
    }
    ScriptedWords ends{{0, 0xFFFFFFFFu, 0xFFu, 0x100u}};
    EXPECT_EQ(DrawUnit(ends), 0.0f);
    EXPECT_EQ(DrawUnit(ends), 1.0f);
    EXPECT_EQ(DrawUnit(ends), 0.0f);  // the low 8 bits do not count
    EXPECT_EQ(DrawUnit(ends), 1.0f / 16777215.0f);
}

// Two streams of one seed draw alike, and apart from the game's own source.
TEST(Random, AStreamOfItsOwnRepeatsItsSeedWithoutTouchingTheGamesSource) {
    Random::Seed(42);
    const int first = Random::Range(0, 1000);
    Random::Seed(42);
    RandomStream a(9), b(9);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
        ASSERT_EQ(Bits(a.Range(-1.0f, 1.0f)), Bits(b.Range(-1.0f, 1.0f)));
    }
    EXPECT_EQ(Random::Range(0, 1000), first);
}
