#pragma once
// What the book may ask about the device it runs on. Platform layers fill this in;
// the headless runner takes it from the command line, defaulting to a 4:3 tablet.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

struct DeviceInfo {
    std::vector<std::string> preferredLanguages{"en-US"};  // most preferred first
    std::string systemLanguage = "en";
    int screenWidth = 1024;  // pixels
    int screenHeight = 768;
    double dpi = 132;
    std::string manufacturer = "Generic";
};

// Command-line values for the headless runner. The whole text must be the value:
// no surrounding spaces, signs or trailing characters.

// The longest side a screen or a window may have, in pixels.
inline constexpr int kMaxScreenSide = 16384;

// "1280x720" (or "1280X720") -> {1280, 720}; both sides 1..kMaxScreenSide.
std::optional<std::pair<int, int>> parseScreenSize(std::string_view text);

// "132" or "163.5" -> the value; plain decimal notation only, greater than 0, at most 2000.
std::optional<double> parseDpi(std::string_view text);

}  // namespace rt
