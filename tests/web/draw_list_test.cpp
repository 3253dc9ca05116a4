/*
 * Builds draw lists from small clip trees and checks the flat float commands a canvas would
 * replay: order, matrices, colours, filter layers and the drawings wanted soon. The fixture starts
 * a stage with three drawings, a test changes a clip and calls build, and read() or drawings()
 * decodes the result into something easy to compare. The tests at the end need no fixture: they
 * check the steps of the raster scale, the look-ahead along a timeline, and the pixel filters run
 * on a layer.
 */
#include "platform/web/draw_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/sdl/test_stage.h"

namespace {

using sdltest::clipType;
using sdltest::place;

// One command of the list, read back by field.
struct Command {
    // The fields keep these defaults where a command does not carry them: a layer command leaves
    // the drawing empty, and an art command leaves layer at -1.
    web::DrawKind kind = web::DrawKind::art;
    std::string drawing;  // art
    int layer = -1;       // layers
    rt::Matrix m;
    double alpha = 1, redOffset = 0;
    std::optional<rt::Rect> bounds;
    double rasterScale = 0;
};

// Decodes by fixed offsets into a record of kStride floats: 0 kind, 1 name index or layer number,
// 2 to 7 matrix, 11 alpha, 12 red offset, 16 to 19 bounds, 20 raster scale. If the layout in
// DrawList changes, these offsets must change with it, since nothing but the stride is shared.
std::vector<Command> read(const web::DrawList& list) {
    std::vector<Command> out;
    const std::vector<float>& c = list.commands();
    for (std::size_t i = 0; i < c.size(); i += web::DrawList::kStride) {
        Command k;
        k.kind = static_cast<web::DrawKind>(c[i]);
        if (k.kind == web::DrawKind::art) {
            // The list stores an index as a float; at() throws on one outside the name table
            // instead of reading past it.
            k.drawing = list.names().at(std::size_t(c[i + 1]));
            k.m = {c[i + 2], c[i + 3], c[i + 4], c[i + 5], c[i + 6], c[i + 7]};
            k.alpha = c[i + 11];
            k.redOffset = c[i + 12];
            // A negative width marks a drawing without bounds, so a width of zero still counts as
            // bounds.
            if (c[i + 18] >= 0) k.bounds = rt::Rect{c[i + 16], c[i + 17], c[i + 18], c[i + 19]};
            k.rasterScale = c[i + 20];
        } else {
            k.layer = int(c[i + 1]);
        }
        out.push_back(k);
    }
    return out;
}

// Reduces the list to its order: an art command becomes its drawing's name, the start of a layer
// "[" and its end "]", so nesting can be read off the result.
std::vector<std::string> drawings(const web::DrawList& list) {
    std::vector<std::string> out;
    for (const Command& c : read(list))
        out.push_back(c.kind == web::DrawKind::art ? c.drawing : c.kind == web::DrawKind::beginLayer ? "[" : "]");
    return out;
}

// A parent "frame" (drawing F) holding a child "pic" (drawing P) at (10, 20),
// and a second child "other" (drawing O) on top.
class DrawListTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::ClipDef frameType = clipType("frame", {}, "F", rt::Rect{0, 0, 100, 50});
        frameType.children = {place("pic", "pic", 10, 20)};
        t.start({frameType, clipType("pic", {}, "P"), clipType("other", {}, "O")},
                {place("frame", "frame", 100, 0), place("other", "other", 0, 0)});
    }
    rt::Clip& clip(const char* path) { return t.clip(path); }

    sdltest::TestStage t;
    // Kept from one build to the next within a test, which is what lets a test look at what
    // survives a rebuild.
    web::DrawList list;
    // The stage at twice its size with 50 device pixels of side space on the left.
    rt::StageScaling scaling{2, 50, 0, {}};
};

TEST_F(DrawListTest, EachDrawingComesBeforeItsChildrenWithItsWholeMatrix) {
    // Screen scale 2 times 3 gives 6 across and 2 down, and the frame's x of 100 lands at 2 * 100
    // + 50 = 250.
    clip("frame").setScaleX(3);
    list.build(t.stage->root(), scaling);
    const std::vector<Command> c = read(list);
    ASSERT_EQ(drawings(list), (std::vector<std::string>{"F", "P", "O"}));
    // The frame: screen * frame's matrix.
    EXPECT_EQ(c[0].m, (rt::Matrix{6, 0, 0, 2, 250, 0}));
    // The picture inside it: (10, 20) in the frame's units, stretched with it.
    EXPECT_EQ(c[1].m, (rt::Matrix{6, 0, 0, 2, 250 + 60, 40}));
    // "other" sits at (0, 0) unscaled, so the screen matrix is left as it is. It is a sibling, and
    // the frame's stretch must not leak into it.
    EXPECT_EQ(c[2].m, (rt::Matrix{2, 0, 0, 2, 50, 0}));
    // Bounds stay in the drawing's own units; the matrix is not applied to them.
    EXPECT_EQ(c[0].bounds, (rt::Rect{0, 0, 100, 50}));
    EXPECT_FALSE(c[1].bounds);
    // Rasterized for the longer-stretched axis: 6 pixels a unit is between steps.
    EXPECT_FLOAT_EQ(c[0].rasterScale, web::rasterScale(6));
    EXPECT_FLOAT_EQ(c[2].rasterScale, 2);
}

TEST_F(DrawListTest, HiddenAndTransparentClipsLeaveOutEverythingUnderThem) {
    clip("frame").setVisible(false);
    list.build(t.stage->root(), scaling);
    EXPECT_EQ(drawings(list), (std::vector<std::string>{"O"}));

    clip("frame").setVisible(true);
    clip("frame").setAlpha(0);
    list.build(t.stage->root(), scaling);
    EXPECT_EQ(drawings(list), (std::vector<std::string>{"O"}));

    // An alpha offset can bring a clip back from zero, so it is drawn.
    rt::ColorTransform ct;
    // With a multiplier of 0, a test of the multiplier alone would skip the frame and its child.
    ct.alphaMultiplier = 0;
    ct.alphaOffset = 128;
    clip("frame").setColorTransform(ct);
    list.build(t.stage->root(), scaling);
    EXPECT_EQ(drawings(list), (std::vector<std::string>{"F", "P", "O"}));
}

TEST_F(DrawListTest, ColourTransformsConcatenateDownTheTree) {
    clip("frame").setAlpha(0.5);
    rt::ColorTransform ct;
    ct.alphaMultiplier = 0.5;
    ct.redOffset = 40;
    clip("frame.pic").setColorTransform(ct);
    list.build(t.stage->root(), scaling);
    const std::vector<Command> c = read(list);
    EXPECT_DOUBLE_EQ(c[0].alpha, 0.5);
    // 0.5 of the frame times 0.5 of the picture. The red offset passes unchanged, because the
    // frame scales only alpha.
    EXPECT_DOUBLE_EQ(c[1].alpha, 0.25);
    EXPECT_DOUBLE_EQ(c[1].redOffset, 40);
    EXPECT_DOUBLE_EQ(c[2].alpha, 1);
}

TEST_F(DrawListTest, FiltersBracketTheClipAndItsChildrenInLayersThatNest) {
    const rt::FilterList glow{{"glow", {0xFF0000, 1, 6}}};
    const rt::FilterList blur{{"blur", {2}}};
    clip("frame").setFilters(glow);
    clip("frame.pic").setFilters(blur);
    list.build(t.stage->root(), scaling);
    EXPECT_EQ(drawings(list), (std::vector<std::string>{"[", "F", "[", "P", "]", "]", "O"}));
    const std::vector<Command> c = read(list);
    // Layers are numbered in the order they open, and the closing command repeats the number of
    // its opening one: the commands are [0, F, [1, P, ]1, ]0, O.
    EXPECT_EQ(c[0].layer, 0);
    EXPECT_EQ(c[2].layer, 1);
    EXPECT_EQ(c[4].layer, 1);
    EXPECT_EQ(c[5].layer, 0);
    ASSERT_EQ(list.layers(), 2u);
    EXPECT_EQ(list.filters(0), glow);
    EXPECT_EQ(list.filters(1), blur);
    EXPECT_DOUBLE_EQ(list.pixelsPerUnit(), 2);
}

TEST_F(DrawListTest, DrawingNamesKeepTheirIndicesFromFrameToFrame) {
    list.build(t.stage->root(), scaling);
    const std::vector<std::string> first = list.names();
    // With the frame hidden, the second list holds one command, yet its index must still lead to
    // "O" in the unchanged table. A canvas that was told a name once can go on using the index.
    clip("frame").setVisible(false);
    list.build(t.stage->root(), scaling);
    EXPECT_EQ(list.names(), first);
    EXPECT_EQ(read(list)[0].drawing, "O");
}

TEST(RasterScale, StepsOfAQuarterOctaveRoundedUpAndClamped) {
    struct Case {
        double pixelsPerUnit, scale;
    } cases[] = {
        {1, 1}, {2, 2}, {0.5, 0.5},
        {1.0000001, 1},            // a step already, give or take rounding
        {1.01, std::exp2(0.25)},   // never stretched up
        {1.5, std::exp2(0.75)},
        {3, std::exp2(1.75)},
        {0, 1.0 / 64}, {-1, 1.0 / 64}, {NAN, 1.0 / 64},
        {1000, 64}, {INFINITY, 64},
    };
    // The steps are 2^(n/4). For 1.5, log2 is 0.585, or 2.34 quarters, which rounds up to 3 and
    // gives 2^0.75 = 1.68. Zero, negative and NaN input ends at the lower limit, 1/64.
    for (const Case& c : cases) {
        const double got = web::rasterScale(c.pixelsPerUnit);
        EXPECT_NEAR(got, c.scale, 1e-12) << c.pixelsPerUnit;
        // Clamped inputs are left out, since 64 is rightly smaller than 1000. The small slack lets
        // 1.0000001 give 1.
        if (std::isfinite(c.pixelsPerUnit) && c.pixelsPerUnit > 1.0 / 64 && c.pixelsPerUnit < 64) {
            EXPECT_GE(got, c.pixelsPerUnit * (1 - 1e-6));
        }
    }
}

// A clip whose drawing changes at frame 30, with a child placed at frame 40
// and another at frame 200.
TEST(DrawListLookAhead, WantsWhatThePlayheadComesToWithinASecond) {
    sdltest::TestStage t;
    rt::ClipDef strip = clipType("strip");
    strip.frames = 300;
    // "early" covers frames 1 to 29 and is being drawn already, so it must not be among the wanted
    // drawings; "late" takes over at 30.
    strip.art = {{1, 29, "early", std::nullopt}, {30, 300, "late", std::nullopt}};
    rt::Placement soon = place("soon", "soon", 0, 0);
    soon.from = 40;
    soon.to = 300;
    // With the stage at scale 1, this stretch alone makes the wanted raster scale of soon_art 2.
    soon.scaleX = 2;
    rt::Placement far = place("far", "far", 0, 0);
    far.from = 200;
    far.to = 300;
    strip.children = {soon, far};
    t.start({strip, clipType("soon", {}, "soon_art"), clipType("far", {}, "far_art")}, {place("strip", "strip", 0, 0)});
    web::DrawList list;
    list.build(t.stage->root(), rt::StageScaling{1, 0, 0, {}});
    std::vector<std::pair<std::string, double>> wanted;
    // wanted() is a flat run of pairs, a name index followed by a raster scale.
    for (std::size_t i = 0; i < list.wanted().size(); i += 2)
        wanted.emplace_back(list.names().at(std::size_t(list.wanted()[i])), list.wanted()[i + 1]);
    EXPECT_EQ(wanted, (std::vector<std::pair<std::string, double>>{{"late", 1}, {"soon_art", 2}}));
}

// A layer as a canvas reads it back: straight (not premultiplied) RGBA.
TEST(LayerFilters, BlurSpreadsTheColourNotADarkerOne) {
    const int w = 9, h = 1;
    std::vector<std::uint8_t> rgba(w * h * 4, 0);
    for (int x = 3; x < 6; ++x) {
        rgba[x * 4] = 200;
        rgba[x * 4 + 3] = 255;
    }
    web::applyLayerFilters(rgba.data(), w, h, {{"blur", {2, 0}}}, 1);
    // Pixel 1 lies two to the left of the first solid pixel, 3.
    EXPECT_GT(rgba[1 * 4 + 3], 0);   // reached the clear neighbours
    EXPECT_LT(rgba[1 * 4 + 3], 255);
    for (int x = 0; x < w; ++x)
        if (rgba[x * 4 + 3] > 0) {
            // Averaging straight colours would mix in the black of clear pixels: 200 and 0 in
            // equal parts give 100. Weighting by alpha keeps 200, because a clear pixel then adds
            // nothing.
            EXPECT_NEAR(rgba[x * 4], 200, 2) << x;  // the same red, however faint
        }
    EXPECT_GT(web::layerReach({{"blur", {2, 0}}}, 1), 0);
}

TEST(LayerFilters, AnUnknownFilterLeavesThePixelsAsTheyWere) {
    std::vector<std::uint8_t> rgba = {10, 20, 30, 255, 200, 100, 50, 128, 0, 0, 0, 0};
    const std::vector<std::uint8_t> before = rgba;
    web::applyLayerFilters(rgba.data(), 3, 1, {{"sparkle", {}}}, 2);
    // One level of slack leaves room for rounding through premultiplied bytes: 200 at alpha 128
    // becomes 100 and comes back as 199.
    for (std::size_t i = 0; i < rgba.size(); ++i) EXPECT_NEAR(rgba[i], before[i], 1) << i;
}

}  // namespace
