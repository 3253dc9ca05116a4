#include "platform/sdl/frame_stats.h"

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

}  // namespace sdl
