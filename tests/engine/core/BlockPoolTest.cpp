/*
 * Checks a pool of three 64-byte blocks: which block a request gets, how blocks come back, and
 * when a request goes to the heap instead. Each test has its own static pool and returns all it
 * took, following the state through the in-use count and Owns.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>

#include "engine/core/BlockPool.h"

namespace {

using Pool = engine::BlockPool<64, 3>;

TEST(BlockPool, HandsOutDistinctAlignedBlocksAndTakesTheLowestFreeOneAgain) {
    static Pool pool;
    std::array<void*, 3> taken{};
    for (void*& p : taken) p = pool.Take(40);
    EXPECT_EQ(std::set<void*>(taken.begin(), taken.end()).size(), 3u);
    for (void* p : taken) {
        EXPECT_TRUE(pool.Owns(p));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u);
    }
    EXPECT_EQ(pool.inUse(), 3u);
    pool.Give(taken[2]);
    pool.Give(taken[1]);
    EXPECT_EQ(pool.Take(64), taken[1]) << "the lowest free block, a full block's worth";
    EXPECT_EQ(pool.inUse(), 2u);
    pool.Give(taken[0]);
    pool.Give(taken[1]);
    // Giving back null is allowed and leaves the count alone.
    pool.Give(nullptr);
    EXPECT_EQ(pool.inUse(), 0u);
}

// What does not fit goes to the heap and comes back there, leaving the blocks as they were.
TEST(BlockPool, TooLargeOrTooManyGoToTheHeap) {
    static Pool pool;
    // One byte more than a block holds, so even an empty pool does not serve it.
    void* large = pool.Take(65);
    EXPECT_FALSE(pool.Owns(large));
    EXPECT_EQ(pool.inUse(), 0u);
    std::array<void*, 3> blocks{};
    for (void*& p : blocks) p = pool.Take(8);
    void* extra = pool.Take(8);
    EXPECT_FALSE(pool.Owns(extra)) << "every block is out";
    // Heap memory goes back through the same Give, which must tell it from a block: the count
    // stays at 3.
    pool.Give(large);
    pool.Give(extra);
    EXPECT_EQ(pool.inUse(), 3u);
    for (void* p : blocks) pool.Give(p);
    EXPECT_EQ(pool.inUse(), 0u);
}

}  // namespace
