#pragma once
// Counts the program's heap allocations for a benchmark: linking bench_allocation_counter replaces the
// global operator new and delete; allocations are counted only while `counting` is on, from any thread but those marked as
// background I/O (engine::BackgroundIo: the save writer), whose work is not the frame's.
// CONTRAIL_BENCH_ALLOCATION_STACKS=N prints where the first N counted allocations were made.

#include <atomic>

namespace contrail::bench {

extern std::atomic<bool> counting;
extern std::atomic<long> allocations;

}  // namespace contrail::bench
