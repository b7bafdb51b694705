// The worker pool hands every piece of a round out exactly once, whatever the number of helpers.

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "engine/core/WorkerPool.h"

namespace engine {
namespace {

TEST(WorkerPoolTest, EveryPieceRunsOnceInEveryRound) {
    for (int helpers : {0, 1, 5}) {
        WorkerPool pool(helpers);
        EXPECT_EQ(pool.threadCount(), helpers + 1);
        for (int count : {0, 1, 3, 40, 1000}) {
            for (int round = 0; round < 20; ++round) {
                std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
                auto task = [&](int i) { runs[static_cast<std::size_t>(i)].fetch_add(1); };
                pool.ForEach(count, task);
                for (int i = 0; i < count; ++i)
                    ASSERT_EQ(runs[static_cast<std::size_t>(i)].load(), 1) << helpers << " helpers, piece " << i << " of " << count;
            }
        }
    }
}

TEST(WorkerPoolTest, WhatThePiecesWroteIsThereWhenTheRoundReturns) {
    WorkerPool pool(3);
    std::vector<int> squares(500, 0);
    auto task = [&](int i) { squares[static_cast<std::size_t>(i)] = i * i; };
    pool.ForEach(static_cast<int>(squares.size()), task);
    for (int i = 0; i < 500; ++i) ASSERT_EQ(squares[static_cast<std::size_t>(i)], i * i);
}

}  // namespace
}  // namespace engine
