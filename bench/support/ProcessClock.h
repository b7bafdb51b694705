#pragma once
// Wall time and the CPU time of the whole process (every thread, the band workers included), read
// together, so a benchmark can print both: the wall time says whether a frame fits its budget, the
// CPU time what it cost the machine.

namespace contrail::bench {

struct ClockReading {
    double wallMs = 0.0;  // a steady clock
    double cpuMs = 0.0;   // the process's CPU time, all threads
};

ClockReading ReadClocks();

// The time between two readings.
inline ClockReading Elapsed(const ClockReading& from, const ClockReading& to) {
    return {to.wallMs - from.wallMs, to.cpuMs - from.cpuMs};
}

}  // namespace contrail::bench
