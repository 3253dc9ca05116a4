// The cover's timeline against the drawings on disk: every drawing it names exists, and
// its bounds (what a press can hit) are the drawing's own space, so that a redrawn
// picture with a new size shows up here rather than as a button that misses presses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "runtime/asset_loader.h"
#include "shipped_art.h"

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
            const std::optional<rt::Rect> space = sdltest::shippedDrawingSpace(art.drawing);
            ASSERT_TRUE(space) << "no drawing";
            ASSERT_TRUE(art.bounds);
            EXPECT_EQ(*art.bounds, *space);
        }
    }
    // The cover, its title, sign, buttons, gate, lamp and offline message all have drawings.
    EXPECT_GT(spans, 60);
}

}  // namespace
