#include "runtime/device.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace rt {

namespace {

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
    // Fixed notation: a dpi written as "1e3" is more likely a typo than intent.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (ec != std::errc{} || ptr != end) return std::nullopt;
#else
    // Without floating-point from_chars (the browser build's library): digits
    // with at most one point, checked here, then read by strtod.
    const auto digits = std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    const auto points = std::count(text.begin(), text.end(), '.');
    if (digits == 0 || points > 1 || std::size_t(digits + points) != text.size()) return std::nullopt;
    value = std::strtod(std::string(text).c_str(), nullptr);
#endif
    if (!std::isfinite(value) || !(value > 0) || value > kMaxDpi) return std::nullopt;
    return value;
}

}  // namespace rt
