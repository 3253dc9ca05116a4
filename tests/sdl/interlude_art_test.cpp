// The interludes' timelines against the drawings on disk: every drawing they name
// exists, with its bounds (what a touch can hit) its own space, and the scenery
// layers reach past the stage as far as the widest window shows at every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/asset_loader.h"
#include "shipped_art.h"

namespace {

bool interludeFile(const std::string& file) { return file.rfind("tr0", 0) == 0; }

TEST(InterludeArt, EverySpanNamesADrawingWhoseSpaceIsItsBounds) {
    const rt::LoadResult loaded = rt::loadTimelines(std::filesystem::path(STORYBOOK_ASSETS_DIR) / "timelines");
    ASSERT_TRUE(loaded.ok());
    int spans = 0;
    for (const auto& [type, def] : loaded.library.clips()) {
        if (!interludeFile(def.file)) continue;
        for (const rt::ArtSpan& art : def.art) {
            SCOPED_TRACE(type + " [" + art.drawing + "]");
            ++spans;
            const std::optional<rt::Rect> space = sdltest::shippedDrawingSpace(art.drawing);
            ASSERT_TRUE(space) << "no drawing";
            if (art.bounds) {
                EXPECT_EQ(*art.bounds, *space);
            }
        }
    }
    EXPECT_GT(spans, 30);  // skies, layers, houses, clothes lines, plants, leaves
}

// A layer is a child as wide as the stage or wider, standing at the top of the
// stage; the sky is the interlude's own drawing. Between keyframes a child moves
// in a straight line, so its ends are enough.
TEST(InterludeArt, EveryLayerCoversWhatTheWidestWindowShowsAtEveryFrame) {
    constexpr double kLeft = -400, kRight = 1424;
    const rt::LoadResult loaded = rt::loadTimelines(std::filesystem::path(STORYBOOK_ASSETS_DIR) / "timelines");
    ASSERT_TRUE(loaded.ok());
    int interludes = 0, layers = 0;
    for (const auto& [type, def] : loaded.library.clips()) {
        if (!interludeFile(def.file) || type.rfind("TR0", 0) != 0 || def.children.size() < 2) continue;
        SCOPED_TRACE(type);
        ++interludes;
        ASSERT_FALSE(def.art.empty());
        ASSERT_TRUE(def.art.front().bounds);
        EXPECT_LE(def.art.front().bounds->x, kLeft);
        EXPECT_GE(def.art.front().bounds->x + def.art.front().bounds->width, kRight);
        for (const rt::Placement& p : def.children) {
            const rt::ClipDef* child = loaded.library.find(p.type);
            ASSERT_NE(child, nullptr) << p.type;
            if (p.y != 0 || child->art.empty() || !child->art.front().bounds) continue;
            const rt::Rect b = *child->art.front().bounds;
            if (b.width < 1024) continue;
            SCOPED_TRACE(p.instance);
            ++layers;
            std::vector<double> xs;
            for (const rt::Keyframe& k : p.keyframes)
                if (k.x) xs.push_back(*k.x);
            if (xs.empty()) xs.push_back(p.x);
            const auto [lo, hi] = std::minmax_element(xs.begin(), xs.end());
            EXPECT_LE(b.x + *hi, kLeft);
            EXPECT_GE(b.x + b.width + *lo, kRight);
        }
    }
    EXPECT_GE(interludes, 7);  // 1, 2, both woods, 4, 5, 6
    EXPECT_GE(layers, 15);
}

}  // namespace
