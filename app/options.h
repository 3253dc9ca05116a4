#pragma once
// The command line of `storybook`. Every option is in one table (options.cpp),
// which --help prints, so the two cannot drift apart.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/device.h"

namespace app {

struct Options {
    bool headless = false;
    std::optional<std::filesystem::path> script;
    std::optional<std::string> trace;  // a file, or "-" for standard output
    std::uint64_t seed = 1;
    std::vector<std::string> languages;  // --lang; empty: the device's default
    std::optional<std::string> systemLanguage;
    std::optional<std::pair<int, int>> screen;
    std::optional<double> dpi;
    std::optional<std::string> manufacturer;
    std::optional<std::filesystem::path> store;
    std::optional<std::uint64_t> maxFrames;
    std::filesystem::path assets;  // STORYBOOK_DEFAULT_ASSETS unless given
    bool strict = false;
    bool checkAssets = false;
    bool help = false;
    bool version = false;
};

// Parses the arguments after the program name. "--name value" and
// "--name=value" both work; a later option overrides an earlier one. On a
// problem returns nothing and sets `error` to one line without a prefix, e.g.
// "bad value for --screen: '12x' (expected WxH)".
std::optional<Options> parseOptions(std::span<const std::string_view> args, std::string& error);

std::string helpText();

// The device the book is told it runs on.
rt::DeviceInfo deviceInfo(const Options& options);

// $XDG_DATA_HOME/storybook, or ~/.local/share/storybook; nothing when neither
// variable is usable.
std::optional<std::filesystem::path> defaultStoreDir();

}  // namespace app
