#pragma once
// The files a run writes (--trace, --screenshot) and the store folder, checked
// before anything is opened for writing: nothing the run reads, and nothing the
// next launch reads, may be replaced by them.
//
//  - An output may not be a file the run reads (--script, --replay) or the other
//    output.
//  - An output may not lie in the data folder (its timelines, drawings, sounds):
//    a trace over a timeline breaks the book for every launch after.
//  - An output may not lie in the store folder: it would replace a store, or
//    leave a file the book reads as one.
//  - The store folder may not lie in the data folder, where the book would read
//    its stores as timelines. It may be the data folder itself, as it is for a
//    copy installed under ~/.local: stores are files named NAME.json, beside
//    timelines/, art/ and sounds/, which no loader reads.
//
// Paths are compared as they resolve: links (at any depth of timelines/, art/
// and sounds/, as the build tree links its data), "..", a link to a file not yet
// there (writing through it creates its target) and another hard link of the
// same file are all seen through. Standard output ("-") is no file.
#include <filesystem>
#include <optional>
#include <string>

#include "app/options.h"

namespace app {

// Why the run must not start, in one line without the program's name; nothing
// when it may. `o.assets` is the data folder, `store` the store folder.
std::optional<std::string> refusedOutput(const Options& o, const std::filesystem::path& store);

}  // namespace app
