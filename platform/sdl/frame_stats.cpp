/*
 * Picks order statistics from a list of frame times, reads the process's clock and memory from the
 * system, and keeps the sums behind the --stats lines. Idle work is added to running totals as it
 * happens, and each frame stores a copy of those totals beside its two clock readings. The report
 * then gets the cost of a span by subtracting one sample from another.
 */
#include "platform/sdl/frame_stats.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sdl {

TimeSummary FrameTimes::summary() const {
    TimeSummary s;
    s.count = samples_.size();
    if (samples_.empty()) return s;
    std::vector<double> v = samples_;
    std::sort(v.begin(), v.end());
    // Ranks count from 1 and nothing is interpolated: with 10 samples p = 0.5 gives rank 5, the
    // lower of the two middle values, and p = 0.95 gives ceil(9.5) = 10, the largest.
    auto rank = [&](double p) {
        const auto r = static_cast<std::size_t>(std::ceil(p * double(v.size())));
        return v[std::clamp<std::size_t>(r, 1, v.size()) - 1];
    };
    s.min = v.front();
    s.median = rank(0.5);
    s.p95 = rank(0.95);
    s.p99 = rank(0.99);
    s.max = v.back();
    return s;
}

std::string formatSummary(std::string_view what, const TimeSummary& s) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "%.*s ms: n=%zu min=%.2f median=%.2f p95=%.2f p99=%.2f max=%.2f",
                  static_cast<int>(what.size()), what.data(), s.count, s.min, s.median, s.p95, s.p99, s.max);
    return buf;
}

double processCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1000 + double(ts.tv_nsec) / 1e6;
}

double peakMemoryMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024;  // kilobytes on Linux
}

void ProcessUsage::frame(double wallMs, double cpuMs, double ownMs) {
    // The first call only sets the baseline; its ownMs is left out, so that ownMs_ and frames_
    // cover the same frames as the differences from first_.
    if (!first_) {
        first_ = Sample{wallMs, cpuMs, idleMs_, idlePieces_};
    } else {
        ++frames_;
        ownMs_ += ownMs;
    }
    recent_.push_back({wallMs, cpuMs, idleMs_, idlePieces_});
    // Keep one sample from before the window, to measure it from.
    while (recent_.size() > 2 && recent_[1].wallMs <= wallMs - kWindowMs) recent_.pop_front();
}

// Reaches the report only once a later frame() has copied the totals into a sample.
void ProcessUsage::idle(double cpuMs) {
    idleMs_ += cpuMs;
    ++idlePieces_;
}

std::vector<std::string> ProcessUsage::report() const {
    if (!first_ || frames_ == 0) return {};
    char buf[320];
    const double wallMs = recent_.back().wallMs, cpuMs = recent_.back().cpuMs;
    const double total = cpuMs - first_->cpuMs, idle = recent_.back().idleMs - first_->idleMs;
    const double perFrame = total / double(frames_), own = ownMs_ / double(frames_);
    // Still includes the frames' own time, so a ratio of 1 means nothing was spent outside them:
    // 910.4 ms less 800.1 ms idle over 399 frames is 0.28 ms.
    const double rest = (total - idle) / double(frames_);
    std::snprintf(buf, sizeof buf,
                  "process cpu after the first frame: %.1f ms over %zu frames (%.2f ms a frame), idle work %.1f ms in "
                  "%zu pieces; the rest %.2f ms a frame, %.2f times the frames' own %.2f ms",
                  total, frames_, perFrame, idle, recent_.back().idlePieces - first_->idlePieces, rest,
                  own > 0 ? rest / own : 0.0, own);
    std::vector<std::string> lines{buf};
    // The oldest sample kept: the last at or before the window's start, or the first frame in a shorter run.
    const Sample& from = recent_.front();
    const double span = wallMs - from.wallMs, used = cpuMs - from.cpuMs;
    std::snprintf(buf, sizeof buf, "process cpu over the last %.1f s: %.1f ms, %.2f%% of a core (idle work %.1f ms)",
                  span / 1000, used, span > 0 ? 100 * used / span : 0.0, recent_.back().idleMs - from.idleMs);
    lines.emplace_back(buf);
    return lines;
}

}  // namespace sdl
