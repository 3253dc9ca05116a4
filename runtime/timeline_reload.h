#pragma once
// The timeline files of a running book, read again when an author changes them.
//
// A file that no longer loads keeps the version last taken from it, and why is
// told: one that does not load on its own (not JSON, a bad value, an unknown
// member...), and one that breaks the whole (a child of a type no file defines,
// a type defined twice, a clip containing itself, the story timeline's type
// gone). A file that has never loaded is left out until it does. When the whole
// cannot be made from the good files, nothing is taken: the book goes on as it
// was. So a reload never leaves the book with fewer or worse definitions than
// the loader accepts, and the loader stays the judge of every file.
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/asset_loader.h"

namespace rt {

class TimelineReload {
public:
    // Takes the files in `dir` as they are now as the versions last loaded: the
    // caller has just loaded them, and read unchecked they cost the launch next to
    // nothing. `required`: clip types the whole must define.
    TimelineReload(std::filesystem::path dir, std::vector<std::string> required);

    struct Outcome {
        // The definitions as the files now are; null when nothing changed or
        // nothing could be taken.
        std::unique_ptr<AssetLibrary> library;
        std::vector<std::string> taken;  // files whose new version (or removal) was taken
        std::vector<std::string> kept;   // files kept as they were, or left out, for `problems`
        std::vector<AssetProblem> problems;
    };
    // Reads every file of the folder again.
    Outcome reload();

    const std::filesystem::path& dir() const { return dir_; }

private:
    using Texts = std::vector<std::pair<std::string, std::string>>;  // file name and text, in file order

    const std::string* lastTaken(const std::string& file) const;
    LoadResult loadAll(const Texts& texts) const;

    std::filesystem::path dir_;
    std::vector<std::string> required_;
    Texts taken_;
};

}  // namespace rt
