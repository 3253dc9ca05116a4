#pragma once
// Frame times collected by the player and summarised at exit.
#include <cstddef>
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

}  // namespace sdl
