/*
 * Reads two POSIX clocks back to back, each converted to fractional milliseconds.
 */
#include "support/ProcessClock.h"

#include <ctime>

namespace contrail::bench {

namespace {
double Ms(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    // 2 s and 500000 ns give 2000.5.
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}
}  // namespace

ClockReading ReadClocks() { return {Ms(CLOCK_MONOTONIC), Ms(CLOCK_PROCESS_CPUTIME_ID)}; }

}  // namespace contrail::bench
