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
    std::optional<std::uint64_t> seed;  // headless: 1 unless given; desktop: fresh each launch
    std::vector<std::string> languages;  // --lang; empty: the device's default
    std::optional<std::string> systemLanguage;
    std::optional<std::pair<int, int>> screen;
    std::optional<double> dpi;
    std::optional<std::string> manufacturer;
    std::optional<std::filesystem::path> store;
    std::optional<std::uint64_t> maxFrames;
    std::filesystem::path assets;  // empty unless given: then found as app/data_dir.h says
    bool strict = false;
    bool summary = false;  // a headless run ends with what it read (app/reading_summary.h)
    std::optional<std::string> scene;  // start at this scene of the story timeline
    std::optional<std::string> siteRoot;  // where the web pages live; http or https
    // The desktop player's.
    bool fullscreen = false;
    std::optional<std::pair<int, int>> window;  // 1280x720, or the preset's, unless given
    std::optional<std::string> preset;          // "phone" or "tablet"
    bool debug = false;
    std::optional<std::string> inspect;  // a clip to select in the author panel, which it opens
    std::optional<std::filesystem::path> screenshot;
    std::uint64_t atFrame = 0;
    bool stats = false;
    std::optional<std::filesystem::path> replay;  // input played back into the window
    // --volume: levels 0..100 for this launch, each for a kind of sound
    // ("music", "ambient", "voice", "effect") or, with an empty kind, the master.
    std::vector<std::pair<std::string, int>> volume;
    bool mute = false;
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

// Exit statuses shared by both players.
inline constexpr int kBroken = 1;
inline constexpr int kBadInput = 2;

// The device the book is told it runs on: `base` with the options' overrides.
rt::DeviceInfo deviceInfo(const Options& options, rt::DeviceInfo base = {});

// Where the local store lives, the one rule of both players: --store when given,
// else $XDG_DATA_HOME/storybook when XDG_DATA_HOME is an absolute path, else
// $HOME/.local/share/storybook. Nothing, and `error` says why, when none applies.
std::optional<std::filesystem::path> storeDir(const Options& options, std::string& error);

}  // namespace app
