#include "runtime/device.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace rt {

namespace {

constexpr int kMaxScreenSide = 16384;
constexpr double kMaxDpi = 2000;

// The whole of `text` as an int, or nothing.
std::optional<int> parseWholeInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::pair<int, int>> parseScreenSize(std::string_view text) {
    const auto sep = text.find_first_of("xX");
    if (sep == std::string_view::npos) return std::nullopt;
    const auto w = parseWholeInt(text.substr(0, sep));
    const auto h = parseWholeInt(text.substr(sep + 1));
    if (!w || !h) return std::nullopt;
    if (*w < 1 || *w > kMaxScreenSide || *h < 1 || *h > kMaxScreenSide) return std::nullopt;
    return std::pair{*w, *h};
}

std::optional<double> parseDpi(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    // Fixed notation: a dpi written as "1e3" is more likely a typo than intent.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    if (!std::isfinite(value) || !(value > 0) || value > kMaxDpi) return std::nullopt;
    return value;
}

}  // namespace rt
