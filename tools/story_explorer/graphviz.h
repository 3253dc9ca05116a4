#pragma once
// Pictures of the explorer's graphs, drawn by Graphviz's `dot` (Debian's graphviz).
#include <filesystem>
#include <string>

namespace explorer {

// Renders `dot` (a graph in Graphviz's language) as an SVG file with `dot`,
// found on the PATH and started without a shell. Empty when written, else why
// not (dot missing, or failing: its own messages go to standard error).
std::string writeSvg(const std::string& dot, const std::filesystem::path& file);

}  // namespace explorer
