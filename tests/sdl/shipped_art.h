#pragma once
// The book's own drawings on disk, as the player reads them.
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/sdl/art.h"

namespace sdltest {

// The local space (viewBox) of assets/art/NAME.svg; none when it is missing or has none.
inline std::optional<rt::Rect> shippedDrawingSpace(const std::string& name) {
    std::ifstream in(std::filesystem::path(STORYBOOK_ASSETS_DIR) / "art" / (name + ".svg"), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return sdl::svgLocalSpace(text.str());
}

}  // namespace sdltest
