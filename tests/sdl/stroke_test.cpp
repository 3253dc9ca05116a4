/*
 * Plays scripted pointer strokes through a StrokeRecognizer and compares the events that come out
 * at the stage, in order, with lists of text lines. The fixture's stage logs its input; run() sets
 * the input mode, feeds the steps to a new recognizer, ticks once more and returns the log. Times
 * are part of the steps, so nothing here waits on a real clock. The log belongs to the fixture and
 * run() only adds to it, which is why tests that loop over cases clear it first.
 */
#include "platform/sdl/stroke.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_stage.h"

namespace {

using sdltest::clipType;
using sdltest::hitRect;
using sdltest::place;

// Two 400 x 400 clips side by side, with a gap between them at x 400..500.
class StrokeTest : public ::testing::Test {
protected:
    // The listeners go onto the stage that start() makes, so logInput() has to come second.
    // GoogleTest builds a new fixture for each test, but the cases looped over inside one test
    // share this stage.
    void SetUp() override {
        t.start({clipType("box", hitRect(0, 0, 400, 400))}, {place("A", "box", 0, 0), place("B", "box", 500, 0)});
        t.logInput();
    }

    // One scripted action. T and C use neither position, time nor pointer; the pointer has to be
    // given only where a test has two fingers.
    struct Step {
        char op;  // D down, M move, U up, T tick, C cancel all
        double x = 0, y = 0, ms = 0;
        sdl::PointerId pointer = 1;
    };

    // Returns a copy of the whole log, so lines left from an earlier call would show up in the
    // result. The recognizer lives for one call: a stroke still open after the last step cannot
    // reach into the next case.
    std::vector<std::string> run(rt::InputMode mode, const std::vector<Step>& steps) {
        t.stage->setInputMode(mode);
        sdl::StrokeRecognizer r(*t.stage);
        for (const Step& s : steps) {
            switch (s.op) {
                case 'D': r.down(s.pointer, {s.x, s.y}, s.ms); break;
                case 'M': r.move(s.pointer, {s.x, s.y}, s.ms); break;
                case 'U': r.up(s.pointer, {s.x, s.y}, s.ms); break;
                case 'C': r.cancelAll(); break;
                case 'T': tick(r); break;
            }
        }
        // Input still waiting for a tick after the last step gets one here, before the log is
        // read.
        tick(r);
        return t.log;
    }

    // The recognizer hears of the tick before the stage runs it, so that what it gathered from
    // earlier moves can reach the stage in this same tick.
    void tick(sdl::StrokeRecognizer& r) {
        r.beginTick();
        t.stage->tick(1.0 / 30);
    }

    sdltest::TestStage t;
};

using V = std::vector<std::string>;
constexpr auto kTouch = rt::InputMode::touchPoints;
constexpr auto kGestures = rt::InputMode::gestures;

// A row of the table below. Its steps name no pointer, so they run with Step's default of 1.
struct StrokeCase {
    const char* name;
    rt::InputMode mode;
    std::vector<std::tuple<char, double, double, double>> steps;  // op, x, y, ms
    V expected;
};

// A click needs press and release on the same clip: 100 to 300 stays on A (0 to 400) and clicks,
// while a stroke ending at 600 is released on B (500 to 900) without one. A pan line gives the
// movement since the last pan line, so 100, 150, 200, 250 makes three times 50. A flick of 60 in
// 150 ms gives a swipe and a pan, one of 35 in 100 ms only the pan.
TEST_F(StrokeTest, StrokesBecomeStageEvents) {
    const StrokeCase cases[] = {
        {"tap", kTouch, {{'D', 100, 100, 0}, {'U', 103, 101, 90}},
         {"touchBegin A", "press A", "release A", "click A"}},
        {"press on one clip, release on another: no click", kTouch, {{'D', 100, 100, 0}, {'U', 600, 100, 90}},
         {"touchBegin A", "press A", "release B"}},
        {"press on nothing, release on a clip: release only", kTouch, {{'D', 450, 100, 0}, {'U', 100, 100, 90}},
         {"release A"}},
        {"a fast long move in touch points mode is still a tap", kTouch, {{'D', 100, 100, 0}, {'U', 300, 100, 50}},
         {"touchBegin A", "press A", "release A", "click A"}},
        {"gesture tap: press, release and click", kGestures, {{'D', 100, 100, 0}, {'U', 103, 101, 90}},
         {"press A", "release A", "click A"}},
        {"short wobble stays a tap: no pan, no swipe", kGestures,
         {{'D', 100, 100, 0}, {'M', 106, 104, 40}, {'T', 0, 0, 0}, {'U', 107, 105, 90}},
         {"press A", "release A", "click A"}},
        {"quick flick: swipe, pan end, then release", kGestures, {{'D', 100, 100, 0}, {'U', 160, 100, 150}},
         {"press A", "swipe A 1 0", "pan A 60 0 end", "release A", "click A"}},
        {"too short for a swipe, still a pan", kGestures, {{'D', 100, 100, 0}, {'U', 135, 100, 100}},
         {"press A", "pan A 35 0 end", "release A", "click A"}},
        {"long but slow: pans only", kGestures,
         {{'D', 100, 100, 0}, {'M', 150, 100, 300}, {'T', 0, 0, 0}, {'M', 200, 100, 500}, {'T', 0, 0, 0},
          {'U', 250, 100, 900}},
         {"press A", "pan A 50 0 update", "pan A 50 0 update", "pan A 50 0 end", "release A", "click A"}},
        {"moves within a tick make one pan update", kGestures,
         {{'D', 100, 100, 0}, {'M', 110, 100, 20}, {'M', 125, 95, 40}, {'M', 140, 90, 60}, {'T', 0, 0, 0},
          {'U', 140, 90, 2000}},
         {"press A", "pan A 40 -10 update", "pan A 0 0 end", "release A", "click A"}},
        {"swipe goes to the clip under the start, release to the clip under the end", kGestures,
         {{'D', 350, 100, 0}, {'U', 600, 100, 200}},
         {"press A", "swipe A 1 0", "pan A 250 0 end", "release B"}},
        {"stroke from nothing: no press, no swipe; the stage pans", kGestures,
         {{'D', 450, 100, 0}, {'U', 560, 100, 200}}, {"pan stage 110 0 end", "release B"}},
        {"cancel: pan ends and the clip under the last point is released, no swipe", kGestures,
         {{'D', 100, 100, 0}, {'M', 200, 100, 50}, {'C', 0, 0, 0}, {'U', 300, 100, 90}},
         {"press A", "pan A 100 0 end", "release A"}},
        {"cancel in touch points mode: release without click", kTouch, {{'D', 100, 100, 0}, {'C', 0, 0, 0}},
         {"touchBegin A", "press A", "release A"}},
    };
    // The up that follows the cancel in the gestures case must add no line, since its stroke is
    // already closed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        t.log.clear();
        std::vector<Step> steps;
        for (const auto& [op, x, y, ms] : c.steps) steps.push_back({op, x, y, ms});
        EXPECT_EQ(run(c.mode, steps), c.expected);
    }
}

// Each stroke starts at 200, 200 and goes at most 70 units along an axis, so it ends inside A and
// the log has the same five lines: press, swipe, pan end, release, click.
TEST_F(StrokeTest, SwipeOffsetsInEightDirections) {
    struct Dir {
        double dx, dy;
        int ox, oy;
    };
    // Positive y points down, so 0, -60 gives 0, -1. For -20, 70 half the major axis is 35 and the
    // 20 is dropped; for 60, -30 the 30 just reaches half of 60 and counts.
    const Dir dirs[] = {
        {60, 0, 1, 0},    {-60, 0, -1, 0},  {0, -60, 0, -1},   {0, 60, 0, 1},   {60, -60, 1, -1},
        {-60, 60, -1, 1}, {60, 60, 1, 1},   {-60, -60, -1, -1},
        {60, -29, 1, 0},  {60, -30, 1, -1},  // the minor axis counts from half the major
        {-20, 70, 0, 1},
    };
    for (const Dir& d : dirs) {
        SCOPED_TRACE(testing::Message() << d.dx << "," << d.dy);
        t.log.clear();
        const V log = run(kGestures, {{'D', 200, 200, 0}, {'U', 200 + d.dx, 200 + d.dy, 120}});
        // Stops the test on a wrong count, because the lines below index into the log.
        ASSERT_EQ(log.size(), 5u);
        EXPECT_EQ(log[1], "swipe A " + std::to_string(d.ox) + " " + std::to_string(d.oy));
        EXPECT_EQ(log[3], "release A");  // the swipe always comes first
        EXPECT_EQ(log[4], "click A");
    }
}

// Both limits are inclusive: exactly swipeDistance in exactly swipeMaxMs is a swipe, one unit less
// or one millisecond more is not. The limits are read from the defaults, as run() gives its
// recognizer no others.
TEST_F(StrokeTest, SwipeNeedsDistanceAndSpeed) {
    const sdl::GestureThresholds th;
    struct Case {
        double distance, ms;
        bool swipe;
    };
    const Case cases[] = {
        {th.swipeDistance, th.swipeMaxMs, true},
        {th.swipeDistance - 1, 100, false},
        {th.swipeDistance + 100, th.swipeMaxMs + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " in " << c.ms << " ms");
        t.log.clear();
        const V log = run(kGestures, {{'D', 100, 300, 0}, {'U', 100, 300 - c.distance, c.ms}});
        const bool swiped = std::find(log.begin(), log.end(), "swipe A 0 -1") != log.end();
        EXPECT_EQ(swiped, c.swipe);
    }
}

// The two strokes overlap in time, yet each keeps its own pressed clip: B is pressed before A is
// released, and both still click.
TEST_F(StrokeTest, FingersInTouchPointsModeTapIndependently) {
    const V log = run(kTouch, {{'D', 100, 100, 0, 1},
                               {'D', 600, 100, 10, 2},
                               {'U', 101, 100, 50, 1},
                               {'U', 601, 100, 60, 2}});
    EXPECT_EQ(log, (V{"touchBegin A", "press A", "touchBegin B", "press B", "release A", "click A", "release B",
                      "click B"}));
}

// While finger 1 is down, the whole stroke of finger 2 leaves no line, not even a pan for its 100
// units. Finger 1 moves by one unit, which is still a tap.
TEST_F(StrokeTest, GesturesFollowOneFingerAtATime) {
    const V log = run(kGestures, {{'D', 100, 100, 0, 1},
                                  {'D', 600, 100, 10, 2},
                                  {'M', 700, 100, 20, 2},
                                  {'U', 700, 100, 30, 2},
                                  {'U', 101, 100, 50, 1}});
    EXPECT_EQ(log, (V{"press A", "release A", "click A"}));
}

TEST_F(StrokeTest, DownWithoutUpClosesTheOldStroke) {
    // The first up went to another window; the next down must not leave A pressed for ever.
    const V log = run(kTouch, {{'D', 100, 100, 0}, {'D', 600, 100, 500}, {'U', 600, 100, 550}});
    // The old stroke ends in a release without a click, though its last point was on A, and it
    // ends before the new one begins.
    EXPECT_EQ(log, (V{"touchBegin A", "press A", "release A", "touchBegin B", "press B", "release B", "click B"}));
}

// Zero is at least half of zero, so the rule for the minor axis would not by itself rule out an
// offset here.
TEST(SwipeOffsets, NoMovementNoOffsets) {
    EXPECT_EQ(sdl::swipeOffsets(0, 0, 0.5), (sdl::SwipeOffsets{0, 0}));
}

}  // namespace
