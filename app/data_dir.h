#pragma once
// Where the book's data lives: a folder holding timelines/, art/ and sounds/
// (catalogue.json and the generated NAME.wav files).
//
// An installed copy keeps it in PREFIX/share/storybook beside PREFIX/bin/storybook,
// and the build tree mirrors that layout (build/share/storybook, links to the
// source's timelines and drawings and to the generated sounds), so one rule finds
// both and no path of the machine that built it is kept in the executable:
//  1. ../share/storybook from the executable's folder;
//  2. storybook/ in each folder of $XDG_DATA_DIRS, in order (unset or empty:
//     /usr/local/share:/usr/share; relative entries are skipped, as the base
//     directory rules say).
// The first candidate holding timelines/ wins. --assets DIR replaces the search.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The folders looked in, in order: `exeDir` is the executable's folder (none
// when it cannot be told), `xdgDataDirs` the variable's value (may be null).
std::vector<std::filesystem::path> dataDirCandidates(const std::optional<std::filesystem::path>& exeDir,
                                                     const char* xdgDataDirs);

// The first candidate that holds timelines/; nothing when none does.
std::optional<std::filesystem::path> findDataDir(const std::vector<std::filesystem::path>& candidates);

// The executable's own folder as SDL reports it; nothing when it cannot tell.
std::optional<std::filesystem::path> executableDir();

// "looked in A, B and C" for the error naming where nothing was found.
std::string describeCandidates(const std::vector<std::filesystem::path>& candidates);

}  // namespace app
