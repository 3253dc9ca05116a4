#pragma once
// Lays out the browser build's site (make web): the page's own files, the
// drawings and the generated sounds, each with a list the page reads first:
//
//   art/index.json     {"drawings": {"NAME": {"file": "NAME.svg", "format": "svg",
//                                             "space": [x, y, w, h]}}}
//   sounds/index.json  {"rate": 22050, "sounds": {"NAME": {"file": "NAME.wav",
//                                                          "length_ms": 1000}}}
//
// A drawing's space is what the desktop reads from it (platform/sdl/art.h: an
// SVG's viewBox, a PNG's pixels), a sound's length what the desktop decodes, so
// the page places and times them as the desktop does. A drawing or sound that
// does not read is left out, with a problem line. Files are copied only when
// they changed, so a second run costs little.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace web {

struct SiteProblems {
    std::vector<std::string> lines;
};

nlohmann::json artIndex(const std::filesystem::path& artDir, SiteProblems& problems);
nlohmann::json soundIndex(const std::filesystem::path& soundsDir, SiteProblems& problems);

// Copies `from` to `to` unless `to` already holds the same bytes; true when
// `to` holds them afterwards.
bool syncFile(const std::filesystem::path& from, const std::filesystem::path& to);
// Writes `text` to `file` unless it holds it already.
bool syncText(const std::string& text, const std::filesystem::path& file);

struct SiteSources {
    std::filesystem::path page;    // platform/web/site: index.html and its scripts
    std::filesystem::path art;     // assets/art
    std::filesystem::path sounds;  // the generated sounds
};

// Fills `out` (made if need be); false when something could not be written.
bool packSite(const SiteSources& sources, const std::filesystem::path& out, SiteProblems& problems);

}  // namespace web
