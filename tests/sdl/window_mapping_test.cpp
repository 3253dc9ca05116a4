/*
 * Checks that a position in the window, given in window points or as a share of its size, lands on
 * the right point of the 1024 by 768 stage. The earlier tests call the mapping on its own; the
 * last passes its result to a real stage's hit test, so that a click finds the clip drawn there.
 */
#include "platform/sdl/window.h"

#include <gtest/gtest.h>

#include "test_stage.h"

namespace {

using sdltest::clipType;
using sdltest::hitRect;
using sdltest::place;

constexpr double kEps = 1e-9;

TEST(ScreenMapping, WindowPointsToStagePoints) {
    struct Case {
        const char* name;
        int ww, wh, ow, oh;
        rt::Point window, stage;
    };
    // At 1280 by 720 the height decides the scale, 720 / 768 = 0.9375, so the stage is 960 points
    // wide with (1280 - 960) / 2 = 160 to spare on each side. Window x 0 is then -160 / 0.9375 =
    // -512 / 3. At 768 by 1024 the width decides, with scale 0.75, and all the spare height is
    // below.
    const Case cases[] = {
        {"16:9, stage's top-left corner", 1280, 720, 1280, 720, {160, 0}, {0, 0}},
        {"16:9, stage's bottom-right corner", 1280, 720, 1280, 720, {1120, 720}, {1024, 768}},
        {"16:9, left edge of the window lies left of the stage", 1280, 720, 1280, 720, {0, 360}, {-512.0 / 3, 384}},
        {"4:3 exact", 1024, 768, 1024, 768, {512, 384}, {512, 384}},
        {"high density: twice the pixels of the window", 640, 360, 1280, 720, {80, 0}, {0, 0}},
        {"high density, far corner", 640, 360, 1280, 720, {560, 360}, {1024, 768}},
        {"tall: the stage hangs from the top", 768, 1024, 768, 1024, {384, 1000}, {512, 1000 / 0.75}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto m = sdl::screenMapping(c.ww, c.wh, c.ow, c.oh);
        const rt::Point p = m.windowToStage(c.window);
        EXPECT_NEAR(p.x, c.stage.x, kEps);
        EXPECT_NEAR(p.y, c.stage.y, kEps);
    }
}

TEST(ScreenMapping, FingersUseTheirShareOfTheWindow) {
    const auto m = sdl::screenMapping(640, 360, 1280, 720);
    const rt::Point centre = m.normalizedToStage(0.5, 0.5);
    EXPECT_NEAR(centre.x, 512, kEps);
    EXPECT_NEAR(centre.y, 384, kEps);
    // The side strip is 80 of 640 points, so a share of 0.125 is the stage's left edge.
    const rt::Point top = m.normalizedToStage(0.125, 0);
    EXPECT_NEAR(top.x, 0, kEps);
}

TEST(ScreenMapping, NotLaidOutYetStillMapsSomewhere) {
    const auto m = sdl::screenMapping(0, 0, 0, 0);
    const rt::Point p = m.windowToStage({10, 20});
    // With all sizes zero there is no scale to divide by, and the point comes back unchanged.
    EXPECT_EQ(p, (rt::Point{10, 20}));
}

TEST(ScreenMapping, ClicksHitWhatIsDrawnThere) {
    // A 100-unit button at each stage corner, and one beyond the stage's left edge
    // (visible in the extra width of a wide window).
    sdltest::TestStage t;
    t.start({clipType("button", hitRect(0, 0, 100, 100))},
            {place("topLeft", "button", 0, 0), place("bottomRight", "button", 924, 668),
             place("outside", "button", -150, 300)});
    const auto m = sdl::screenMapping(1280, 720, 1280, 720);
    struct Case {
        rt::Point window;
        const char* hit;
    };
    // The first two clicks fall 5 points either side of the stage's left edge at x 160. (40, 330)
    // maps to (-128, 352), inside the button that spans -150 to -50.
    const Case cases[] = {
        {{165, 5}, "topLeft"},  {{155, 5}, nullptr},    {{1115, 715}, "bottomRight"},
        {{1125, 715}, nullptr}, {{40, 330}, "outside"}, {{640, 360}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.x << "," << c.window.y);
        rt::Clip* hit = t.stage->hitTest(m.windowToStage(c.window));
        // A miss counts as an empty name on both sides, so null is never dereferenced.
        EXPECT_EQ(hit ? hit->name() : std::string(), c.hit ? c.hit : "");
    }
}

}  // namespace
