/*
 * Writes trace events as text lines and formats doubles as the shortest text that parses back to
 * the same value. formatNumber uses floating-point to_chars where the library has it and the
 * printf search elsewhere.
 */
#include "runtime/trace.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace rt {

void StreamTrace::line(std::uint64_t tick, std::string_view kind, std::string_view details) {
    out_ << tick << ' ' << kind;
    if (!details.empty()) out_ << ' ' << details;
    out_ << '\n';
}

std::string formatNumberByPrintf(double v) {
    if (v == 0) return "0";
    if (std::isnan(v)) return "nan";
    // The fewest significant digits that read back exactly, then written as
    // to_chars would, fixed or scientific, whichever is shorter.
    char buf[64];
    int digits = 1;
    // Seventeen significant digits identify every double, so reaching 17 needs no further test.
    for (; digits < 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*e", digits - 1, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, v);
    const std::string scientific = buf;
    // Infinity prints without an exponent, so there is no 'e' to search for.
    if (!std::isfinite(v)) return scientific;
    // For 1365.5 the text is "1.3655e+03": 5 digits and exponent 3, so fixed takes 5 - 1 - 3 = 1
    // decimal.
    const int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
    char fixed[400];  // the longest, the largest double's 309 digits
    std::snprintf(fixed, sizeof fixed, "%.*f", std::max(0, digits - 1 - exponent), v);
    // A tie goes to fixed: 10000 stays "10000", but 100000 becomes "1e+05".
    return std::string_view(fixed).size() <= scientific.size() ? std::string(fixed) : scientific;
}

std::string formatNumber(double v) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    if (v == 0) return "0";  // also folds -0
    if (std::isnan(v)) return "nan";
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return "nan";
    return std::string(buf, end);
#else
    return formatNumberByPrintf(v);
#endif
}

}  // namespace rt
