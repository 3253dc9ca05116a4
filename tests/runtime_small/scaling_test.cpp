/*
 * Checks how a stage of fixed size is fitted to a screen: the smaller of the two width and height
 * ratios becomes the scale, the stage is centred sideways and its top stays at the screen's top.
 * One table of screens drives the tests of the numbers, of the visible area's corners and of the
 * round trip between screen and stage points.
 */
#include "runtime/scaling.h"

#include <gtest/gtest.h>

namespace {

using rt::computeScaling;
using rt::Point;
using rt::Rect;

constexpr double kEps = 1e-9;

// The scale is screen pixels per stage unit, and offsetX is the left margin in pixels.
struct ScreenCase {
    const char* name;
    int w, h;
    double scale, offsetX;
    Rect visible;  // in stage units
};

// For 1280x720 the ratios are 1280/1024 = 1.25 and 720/768 = 0.9375, so the scale is 0.9375. The
// stage is then 960 pixels wide, which leaves 320, or 160 on each side; 160 / 0.9375 puts the
// visible left edge at -170.67.
const ScreenCase kScreens[] = {
    {"4:3 native", 1024, 768, 1.0, 0, {0, 0, 1024, 768}},
    {"4:3 retina", 2048, 1536, 2.0, 0, {0, 0, 1024, 768}},
    {"4:3 small", 512, 384, 0.5, 0, {0, 0, 1024, 768}},
    // Height limits: extra width shows at both sides, 1365.33 stage units in all.
    {"16:9", 1280, 720, 0.9375, 160, {-170.0 - 2.0 / 3, 0, 768.0 * 16 / 9, 768}},
    // Width limits: the stage hangs from the top, extra height shows below it.
    {"tall", 768, 1024, 0.75, 0, {0, 0, 1024, 1024 / 0.75}},
};

TEST(StageScaling, ShowAllAlignedToTop) {
    for (const auto& c : kScreens) {
        SCOPED_TRACE(c.name);
        const auto s = computeScaling(c.w, c.h);
        EXPECT_NEAR(s.scale, c.scale, kEps);
        EXPECT_NEAR(s.offsetX, c.offsetX, kEps);
        EXPECT_EQ(s.offsetY, 0);
        EXPECT_NEAR(s.visibleStageArea.x, c.visible.x, kEps);
        EXPECT_NEAR(s.visibleStageArea.y, c.visible.y, kEps);
        EXPECT_NEAR(s.visibleStageArea.width, c.visible.width, kEps);
        EXPECT_NEAR(s.visibleStageArea.height, c.visible.height, kEps);
    }
}

TEST(StageScaling, VisibleAreaIsExactlyTheScreenAndStageTopIsScreenTop) {
    for (const auto& c : kScreens) {
        SCOPED_TRACE(c.name);
        const auto s = computeScaling(c.w, c.h);
        const Rect& v = s.visibleStageArea;
        const Point topLeft = s.toScreen({v.x, v.y});
        const Point bottomRight = s.toScreen({v.x + v.width, v.y + v.height});
        EXPECT_NEAR(topLeft.x, 0, kEps);
        EXPECT_NEAR(topLeft.y, 0, kEps);
        EXPECT_NEAR(bottomRight.x, c.w, kEps);
        EXPECT_NEAR(bottomRight.y, c.h, kEps);
        // The stage is horizontally centred and touches the top edge.
        const Point stageTopLeft = s.toScreen({0, 0});
        const Point stageTopRight = s.toScreen({1024, 0});
        // Equal margins: at 16:9 the stage runs from 160 to 1120, and 1280 - 1120 is 160 again.
        EXPECT_NEAR(stageTopLeft.x, c.w - stageTopRight.x, kEps);
        EXPECT_EQ(stageTopLeft.y, 0);
    }
}

TEST(StageScaling, ToStageAndToScreenAreInverse) {
    // Some points lie in the margin or off the screen, so the conversions must not clamp.
    const Point points[] = {{0, 0}, {1280, 720}, {160, 0}, {640, 360}, {-50, 900}, {33.3, 17.7}};
    for (const auto& c : kScreens) {
        SCOPED_TRACE(c.name);
        const auto s = computeScaling(c.w, c.h);
        for (const Point p : points) {
            const Point back = s.toScreen(s.toStage(p));
            EXPECT_NEAR(back.x, p.x, 1e-9);
            EXPECT_NEAR(back.y, p.y, 1e-9);
        }
    }
    // And a known point: the centre of a 16:9 screen is the stage's horizontal centre.
    const auto wide = computeScaling(1280, 720);
    // (640 - 160) / 0.9375 = 512 and 360 / 0.9375 = 384.
    const Point centre = wide.toStage({640, 360});
    EXPECT_NEAR(centre.x, 512, kEps);
    EXPECT_NEAR(centre.y, 384, kEps);
}

TEST(StageScaling, CustomStageSize) {
    // The ratios are 2 and 1.5, so the scale is 1.5 and the margin (1600 - 1200) / 2 = 200.
    const auto s = computeScaling(1600, 900, 800, 600);  // 4:3 stage on a 16:9 screen
    EXPECT_NEAR(s.scale, 1.5, kEps);
    EXPECT_NEAR(s.offsetX, 200, kEps);
    EXPECT_NEAR(s.visibleStageArea.width, 1600 / 1.5, kEps);
}

TEST(StageScaling, DegenerateSizesFallBackToIdentity) {
    struct Case {
        int w, h;
        double stageW, stageH;
    };
    // Each row has a size of zero or less, from which no usable scale follows.
    const Case cases[] = {{0, 768, 1024, 768}, {1024, 0, 1024, 768}, {-5, -5, 1024, 768},
                          {0, 0, 1024, 768},   {1024, 768, 0, 768},  {1024, 768, 1024, -1}};
    for (const auto& c : cases) {
        const auto s = computeScaling(c.w, c.h, c.stageW, c.stageH);
        EXPECT_EQ(s.scale, 1) << c.w << "x" << c.h;
        EXPECT_EQ(s.offsetX, 0);
        EXPECT_EQ(s.offsetY, 0);
        // The stage size comes back as given, even where it is itself the bad value.
        EXPECT_EQ(s.visibleStageArea, (Rect{0, 0, c.stageW, c.stageH}));
    }
}

}  // namespace
