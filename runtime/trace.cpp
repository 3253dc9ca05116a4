#include "runtime/trace.h"

#include <charconv>
#include <cmath>

namespace rt {

void StreamTrace::line(std::uint64_t tick, std::string_view kind, std::string_view details) {
    out_ << tick << ' ' << kind;
    if (!details.empty()) out_ << ' ' << details;
    out_ << '\n';
}

std::string formatNumber(double v) {
    if (v == 0) return "0";  // also folds -0
    if (std::isnan(v)) return "nan";
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return "nan";
    return std::string(buf, end);
}

}  // namespace rt
