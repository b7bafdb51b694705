#pragma once
// Frame-time figures of a run: every frame's length goes into a fixed histogram of logarithmic bins
// (each 0.1 % wider than the one before, from 0.1 µs to hours; the longest frame kept exactly), so a
// run of any length is summed up to within 0.05 % without allocating per frame. A frame's length is the real time from its start to the next
// frame's start: in a window that includes the wait for the next frame, so a steady 60 Hz shows as
// 16.7 ms; headless it is the work alone. A window also records the work of each frame (everything
// before the wait), which shows the headroom left.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A summary of a finished run.
struct FrameFigures {
    std::int64_t frames = 0;
    double medianMs = 0.0, p95Ms = 0.0, p99Ms = 0.0, maxMs = 0.0;
    std::int64_t over20Ms = 0;     // frames longer than 20 ms
    double workMedianMs = -1.0;   // the frames' work before the wait, negative when not measured
    double workP99Ms = -1.0;
    double wallSeconds = 0.0;     // real time from the first frame's start to the last frame's end
    double cpuSeconds = 0.0;      // the process's CPU time (all threads) over that time
    double processCpuSeconds = 0.0;  // the process's CPU time (all threads) since it started
    double peakMemoryMB = 0.0;    // the process's peak resident memory
    // For a window that fills its picture on the processor (negative, or 0, when it does not): the
    // frames that filled some of it afresh (the others kept it as it was), the frames that showed it
    // on the window, and the share of the picture's bands filled over all the frames.
    std::int64_t picturesFilled = -1;
    std::int64_t picturesShown = -1;
    double bandsFilledShare = 0.0;

    // The figures after "frames" as JSON members: "frameMedianMs":16.667,... (no braces), for a
    // line that starts with its own "frames" member.
    std::string JsonMembers() const;
};

// The process's CPU time so far, all threads, in seconds.
double ProcessCpuSeconds();
// The process's peak resident memory so far, in bytes.
std::int64_t ProcessPeakMemoryBytes();

class FrameStats {
public:
    FrameStats();
    // The first measured frame starts now.
    void Start();
    // The current frame's work is done (before the loop waits for the next frame).
    void WorkDone();
    // The current frame ends now and the next one starts.
    void FrameDone();
    // Records a frame of `seconds` (and its work, negative: not measured) without reading the clock.
    void AddFrame(double seconds, double workSeconds = -1.0);
    std::int64_t frames() const { return frames_; }
    FrameFigures Summary() const;

private:
    struct Histogram {
        std::vector<std::uint32_t> bins;  // bins[i]: values in [kLow x kStep^i, kLow x kStep^(i + 1))
        std::int64_t count = 0;
        double max = 0.0;  // seconds
        void Add(double seconds);
        // The value (ms) at the share (0..1) of the sorted values, by nearest rank; never above max.
        double PercentileMs(double share) const;
    };
    static double Now();

    Histogram frame_, work_;
    std::int64_t frames_ = 0;
    std::int64_t over20_ = 0;
    bool started_ = false;
    double pendingWork_ = -1.0;                // the current frame's work, once WorkDone has said
    double startWall_ = 0.0, startCpu_ = 0.0;  // when Start was called
    double frameStart_ = 0.0;                  // the current frame's start, seconds of the steady clock
};

}  // namespace engine
