/*
 * Gathers frame lengths, and optionally the work inside each frame, into two histograms and sums
 * them up as medians, percentiles and process costs. Start sets the clock and CPU baselines; then
 * each frame calls WorkDone, if its work is measured, before FrameDone, which passes both
 * durations to AddFrame. Summary reads the histograms without changing them, so it can be called
 * in mid-run, and JsonMembers turns its result into text.
 */
#include "engine/runtime/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {
constexpr double kLow = 1e-7;     // seconds at the start of the first bin; shorter frames fall in it
constexpr double kStep = 1.001;   // each bin's upper edge over its lower edge
constexpr std::size_t kBins = 25400;  // kLow x kStep^kBins is about 3 hours; longer frames share the last bin
const double kLogStep = std::log(kStep);

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }
}  // namespace

double ProcessCpuSeconds() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

std::int64_t ProcessPeakMemoryBytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return static_cast<std::int64_t>(usage.ru_maxrss) * 1024;  // Linux reports kilobytes
}

std::string FrameFigures::JsonMembers() const {
    char text[512];
    // Each piece but the last ends in a comma, so the optional members can be left out and the
    // list stays well formed.
    int n = std::snprintf(text, sizeof text,
                          "\"frameMedianMs\":%.4f,\"frameP95Ms\":%.4f,\"frameP99Ms\":%.4f,\"frameMaxMs\":%.4f,\"framesOver20ms\":%lld,",
                          medianMs, p95Ms, p99Ms, maxMs, static_cast<long long>(over20Ms));
    if (workMedianMs >= 0.0)
        n += std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), "\"workMedianMs\":%.4f,\"workP99Ms\":%.4f,",
                           workMedianMs, workP99Ms);
    if (picturesFilled >= 0)
        n += std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), "\"picturesFilled\":%lld,\"picturesShown\":%lld,\"bandsFilledShare\":%.4f,",
                           static_cast<long long>(picturesFilled), static_cast<long long>(picturesShown), bandsFilledShare);
#if defined(__EMSCRIPTEN__)
    // A page cannot measure its processor time or its memory's peak: those are left out.
    std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), "\"wallSeconds\":%.6f", wallSeconds);
#else
    // Average number of cores kept busy: 3 s of CPU time over 2 s of real time gives 1.5.
    double cores = wallSeconds > 0.0 ? cpuSeconds / wallSeconds : 0.0;
    std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n),
                  "\"wallSeconds\":%.6f,\"cpuSeconds\":%.6f,\"cpuCores\":%.3f,\"processCpuSeconds\":%.6f,\"peakMemoryMB\":%.1f",
                  wallSeconds, cpuSeconds, cores, processCpuSeconds, peakMemoryMB);
#endif
    return text;
}

void FrameStats::Histogram::Add(double seconds) {
    seconds = std::max(0.0, seconds);
    // Bins are equal steps of the logarithm: 1/60 s is about 12029.8 steps above kLow, so it lands
    // in bin 12029. Zero never reaches the logarithm.
    double place = seconds > kLow ? std::log(seconds / kLow) / kLogStep : 0.0;
    std::size_t bin = std::min(kBins - 1, static_cast<std::size_t>(place));
    ++bins[bin];
    ++count;
    max = std::max(max, seconds);
}

double FrameStats::Histogram::PercentileMs(double share) const {
    if (count == 0) return 0.0;
    // Nearest rank: for 10 frames a share of 0.95 gives ceil(9.5) = 10, the longest one.
    auto rank = static_cast<std::int64_t>(std::ceil(share * static_cast<double>(count)));
    rank = std::clamp<std::int64_t>(rank, 1, count);
    std::int64_t seen = 0;
    for (std::size_t i = 0; i < kBins; ++i) {
        seen += bins[i];
        // Half a step up is the bin's geometric middle. That can lie above the longest value
        // recorded, hence the cap at max.
        if (seen >= rank) return std::min(kLow * std::pow(kStep, static_cast<double>(i) + 0.5), max) * 1e3;
    }
    return max * 1e3;
}

double FrameStats::Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

FrameStats::FrameStats() {
    frame_.bins.assign(kBins, 0);
    work_.bins.assign(kBins, 0);
}

void FrameStats::Start() {
    started_ = true;
    startCpu_ = ProcessCpuSeconds();
    // One clock reading serves both, so the run and its first frame begin at the same instant.
    startWall_ = frameStart_ = Now();
}

void FrameStats::WorkDone() {
    if (started_) pendingWork_ = Now() - frameStart_;
}

void FrameStats::FrameDone() {
    // Without an earlier Start, measuring begins here and this first frame is recorded with a
    // length near zero.
    if (!started_) Start();
    double now = Now();
    AddFrame(now - frameStart_, pendingWork_);
    // Cleared so that a frame without WorkDone does not inherit the previous frame's work.
    pendingWork_ = -1.0;
    // The reading that ended this frame also starts the next, so no time falls between them.
    frameStart_ = now;
}

void FrameStats::AddFrame(double seconds, double workSeconds) {
    frame_.Add(seconds);
    if (workSeconds >= 0.0) work_.Add(workSeconds);
    // Tested on the exact length, not its bin; a frame of exactly 20 ms is not counted.
    if (seconds > 0.020) ++over20_;
    ++frames_;
}

FrameFigures FrameStats::Summary() const {
    FrameFigures f;
    f.frames = frames_;
    f.medianMs = frame_.PercentileMs(0.50);
    f.p95Ms = frame_.PercentileMs(0.95);
    f.p99Ms = frame_.PercentileMs(0.99);
    f.maxMs = frame_.max * 1e3;
    f.over20Ms = over20_;
    // With no work recorded the fields stay at -1, which makes JsonMembers leave them out.
    if (work_.count > 0) {
        f.workMedianMs = work_.PercentileMs(0.50);
        f.workP99Ms = work_.PercentileMs(0.99);
    }
    double cpu = ProcessCpuSeconds();
    // Ends at the last FrameDone, so time spent after it is not included; frames given straight to
    // AddFrame do not move it.
    f.wallSeconds = started_ ? frameStart_ - startWall_ : 0.0;
    f.cpuSeconds = started_ ? cpu - startCpu_ : 0.0;
    f.processCpuSeconds = cpu;
    f.peakMemoryMB = static_cast<double>(ProcessPeakMemoryBytes()) / (1024.0 * 1024.0);
    return f;
}

}  // namespace engine
