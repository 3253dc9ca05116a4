#pragma once
// Frame times collected by the player and summarised at exit (--stats), and
// what the whole process spent beside its frames.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdl {

struct TimeSummary {
    std::size_t count = 0;
    double min = 0, median = 0, p95 = 0, p99 = 0, max = 0;  // ms
};

class FrameTimes {
public:
    void add(double ms) { samples_.push_back(ms); }
    std::size_t count() const { return samples_.size(); }
    // Percentiles by nearest rank: the value at or below which that share of samples lies.
    TimeSummary summary() const;

private:
    std::vector<double> samples_;
};

// "frame interval ms: n=120 min=16.1 median=16.7 p95=17.2 p99=18.0 max=40.3"
std::string formatSummary(std::string_view what, const TimeSummary& s);

// Processor time of the whole process so far, every thread (the audio mixer's,
// the rasterizing workers', a GL driver's), in ms; and its peak memory in MB.
double processCpuMs();
double peakMemoryMb();

// The whole process's processor time from the first frame shown to the end,
// against what the frames themselves took (each from its work's start to its
// present's end): the rest is the work done between frames on purpose (decoding
// sounds, rasterizing what is wanted soon: idle work), and what the loop and the
// other threads cost while it waits, which should be next to nothing. Readings
// are handed in, so the sums can be tested.
class ProcessUsage {
public:
    static constexpr double kWindowMs = 10'000;  // the "last seconds" the report names

    // After each frame shown: the wall clock and the process's processor time
    // then, and what the frame itself took.
    void frame(double wallMs, double cpuMs, double ownMs);
    // After a piece of idle work: what it took.
    void idle(double cpuMs);

    // Two lines for --stats, up to the last frame shown (what the run does after
    // it, a screenshot's saving say, is not the player's way of running):
    //   "process cpu after the first frame: 910.4 ms over 399 frames (2.28 ms a
    //    frame), idle work 800.1 ms in 790 pieces; the rest 0.28 ms a frame,
    //    1.12 times the frames' own 0.25 ms"
    //   "process cpu over the last 10.0 s: 52.3 ms, 0.52% of a core (idle work 0.0 ms)"
    // Nothing before a second frame.
    std::vector<std::string> report() const;

private:
    struct Sample {
        double wallMs, cpuMs, idleMs;
        std::size_t idlePieces;
    };
    std::optional<Sample> first_;
    std::deque<Sample> recent_;  // reaching back just past kWindowMs
    double idleMs_ = 0, ownMs_ = 0;
    std::size_t idlePieces_ = 0, frames_ = 0;  // frames after the first
};

}  // namespace sdl
