// The worker pool hands every piece of a round out exactly once, whatever the number of helpers, and
// sizes itself by the processors the process may really use.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>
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

namespace engine {
namespace {

// A helper that wakes late must never run a piece of a round that is over, nor a piece of the next
// round with the task of the last: each round writes its own number into its own slots.
TEST(WorkerPoolTest, BackToBackRoundsNeverMixTheirPiecesOrTasks) {
    WorkerPool pool(6);
    std::vector<std::atomic<int>> last(64);
    for (int round = 1; round <= 3000; ++round) {
        const int count = 2 + round % 60;
        auto task = [&, round](int i) {
            int before = last[static_cast<std::size_t>(i)].exchange(round);
            EXPECT_LT(before, round) << "piece " << i << " ran twice or out of turn";
        };
        pool.ForEach(count, task);
        for (int i = 0; i < count; ++i) ASSERT_EQ(last[static_cast<std::size_t>(i)].load(), round) << "piece " << i << " of round " << round;
    }
}

TEST(WorkerPoolTest, AControlGroupQuotaCountsWholeProcessors) {
    struct Case {
        const char* cpuMax;
        std::optional<int> processors;
    };
    for (const Case& c : {Case{"200000 100000\n", 2}, Case{"150000 100000", 2}, Case{"50000 100000", 1}, Case{"max 100000\n", std::nullopt},
                          Case{"", std::nullopt}, Case{"-1 100000", std::nullopt}, Case{"100000", std::nullopt}, Case{"800000 100000", 8}})
        EXPECT_EQ(WorkerPool::ProcessorsOfQuota(c.cpuMax), c.processors) << '"' << c.cpuMax << '"';
    int usable = WorkerPool::UsableProcessors();
    EXPECT_GE(usable, 1);
    EXPECT_LE(usable, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    EXPECT_EQ(WorkerPool::Shared().threadCount(), std::min(usable, 8));
}

}  // namespace
}  // namespace engine
