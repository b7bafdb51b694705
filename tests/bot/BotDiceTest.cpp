// The autopilot's draws from a seed are fixed numbers in every build, and apart from the game's.
#include "bot/BotDice.h"

#include <gtest/gtest.h>

#include <bit>

#include "engine/core/Random.h"

namespace contrail::bot {
namespace {

TEST(BotDice, TheFirstDrawsOfASeedAreFixedAndNotTheGames) {
    BotDice dice;
    dice.Seed(7);
    engine::Random::Seed(7);
    for (int side : {1, 1, 0, 0, 1, 0}) EXPECT_EQ(dice.Range(0, 2), side);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(dice.Range(0.35f, 0.9f)), 0x3f2681b8u);
    EXPECT_EQ(dice.Range(8, 20), 16);
    EXPECT_EQ(engine::Random::Range(1, 5), 1);  // the game's first draw of seed 7, untouched
    EXPECT_EQ(engine::Random::Range(1, 5), 1);
    EXPECT_EQ(engine::Random::Range(1, 5), 4);
}

}  // namespace
}  // namespace contrail::bot
