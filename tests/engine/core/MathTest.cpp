/*
 * Checks the engine's small value helpers: random draws, angles, text for the log and hex colours.
 * The random generator is shared by the whole program, so the tests that draw from it seed it
 * first and give the same result on each run.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Angle.h"
#include "engine/core/Color.h"
#include "engine/core/Random.h"
#include "engine/core/TextFormat.h"

using namespace engine;

TEST(Random, RangesFollowTheGameConventions) {
    Random::Seed(7);
    std::set<int> coin, corner;
    // Both start beyond the opposite end of the range, so the first draw replaces them.
    float lo = 10.0f, hi = -10.0f;
    for (int i = 0; i < 2000; ++i) {
        coin.insert(Random::Range(0, 2));
        corner.insert(Random::Range(1, 5));
        float f = Random::Range(-2.0f, 3.0f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    // Whole-number ranges leave out the upper bound: (0, 2) gives 0 or 1. The float range may
    // reach its own.
    EXPECT_EQ(coin, (std::set<int>{0, 1}));
    EXPECT_EQ(corner, (std::set<int>{1, 2, 3, 4}));
    EXPECT_GE(lo, -2.0f);
    EXPECT_LE(hi, 3.0f);
    // The last 0.1 at either end is 2% of the range, about 40 of 2000 draws, so values near both
    // ends must turn up.
    EXPECT_LT(lo, -1.9f);
    EXPECT_GT(hi, 2.9f);
    EXPECT_EQ(Random::Range(3, 3), 3);
}

TEST(Random, SameSeedSameSequence) {
    Random::Seed(42);
    float a = Random::Value();
    int b = Random::Range(0, 1000);
    Random::Seed(42);
    // The draws repeat in the same order as before, since each one advances the shared generator.
    EXPECT_EQ(a, Random::Value());
    EXPECT_EQ(b, Random::Range(0, 1000));
}

TEST(Angle, NormalizeAndDelta) {
    struct Case { float in, normalized; };
    // 725 loses two turns and gives 5. The tiny negative angle must land just below 360, never on
    // it, as the result has to stay under a full turn.
    for (Case c : {Case{0, 0}, Case{360, 0}, Case{-90, 270}, Case{725, 5}, Case{-0.0001f, 359.9999f}}) {
        float n = NormalizeDegrees(c.in);
        EXPECT_GE(n, 0.0f);
        EXPECT_LT(n, 360.0f);
        EXPECT_NEAR(n, c.normalized, 1e-3f) << c.in;
    }
    // The shorter way round is taken, with its sign: from 350 to 10 is 20 forward across zero, not
    // 340 back.
    EXPECT_FLOAT_EQ(DeltaDegrees(350, 10), 20);
    EXPECT_FLOAT_EQ(DeltaDegrees(10, 350), -20);
}

TEST(TextFormat, FloatsAndBooleansReadAsTheLogShowsThem) {
    EXPECT_EQ(FloatText(0.0f), "0");
    EXPECT_EQ(FloatText(0.9f), "0.9");
    EXPECT_EQ(FloatText(1.0f), "1");
    EXPECT_EQ(FloatText(-2.5f), "-2.5");
    EXPECT_EQ(BoolText(true), "True");
    EXPECT_EQ(BoolText(false), "False");
}

TEST(Color, ParsesHexAndRejectsJunk) {
    Color c;
    ASSERT_TRUE(Color::FromHex("#E8413C", c));
    EXPECT_EQ(Color::ToByte(c.r), 0xE8);
    EXPECT_EQ(Color::ToByte(c.b), 0x3C);
    ASSERT_TRUE(Color::FromHex("#16324FE6", c));
    EXPECT_EQ(Color::ToByte(c.a), 0xE6);
    // In turn: nothing at all, no leading #, five digits, letters that are not hex, and ten
    // digits.
    for (const char* bad : {"", "E8413C", "#E8413", "#GG0000", "#1234567890"}) EXPECT_FALSE(Color::FromHex(bad, c)) << bad;
}
