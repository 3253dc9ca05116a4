// The cover's timeline against the drawings on disk: every drawing it names exists, and
// its bounds (what a press can hit) are the drawing's own space, so that a redrawn
// picture with a new size shows up here rather than as a button that misses presses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/sdl/art.h"
#include "runtime/asset_loader.h"

namespace {

TEST(CoverArt, EverySpanNamesADrawingWhoseSpaceIsItsBounds) {
    const std::filesystem::path assets(STORYBOOK_ASSETS_DIR);
    const rt::LoadResult loaded = rt::loadTimelines(assets / "timelines");
    ASSERT_TRUE(loaded.ok());
    int spans = 0;
    for (const auto& [type, def] : loaded.library.clips()) {
        if (def.file != "cover.json") continue;
        for (const rt::ArtSpan& art : def.art) {
            SCOPED_TRACE(type + " [" + art.drawing + "]");
            ++spans;
            std::ifstream in(assets / "art" / (art.drawing + ".svg"), std::ios::binary);
            ASSERT_TRUE(in) << "no drawing";
            std::ostringstream text;
            text << in.rdbuf();
            const std::optional<rt::Rect> space = sdl::svgLocalSpace(text.str());
            ASSERT_TRUE(space);
            ASSERT_TRUE(art.bounds);
            EXPECT_EQ(*art.bounds, *space);
        }
    }
    // The cover, its title, sign, buttons, gate, lamp and offline message all have drawings.
    EXPECT_GT(spans, 60);
}

}  // namespace
