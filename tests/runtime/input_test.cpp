// Input modes, swipe and pan offsets, and hit testing.
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/runtime/fixture.h"

namespace {

using namespace rtest;
using rt::EventType;
using rt::InputMode;
using Strings = std::vector<std::string>;

// The root's two frames differ in one placement: "pad" spans both while "gone" exists on frame 1
// alone. Moving the root to frame 2 is therefore how a test makes a clip leave with its input
// still queued.
class Input : public StageTest {
protected:
    void SetUp() override {
        define(clipDef("Root", 2, {}, {place("pad", "Box", 1, 2), place("gone", "Box", 1, 1)}));
        define(boxDef("Box", {0, 0, 10, 10}));
        start("Root");
        // Without the stop, the first tick would play the root on to frame 2 and take "gone" away
        // on its own.
        root().stop();
    }
    // Arms one handler per event type, each noting the type's name, so notes() reads as the list
    // of kinds delivered, in delivery order.
    void armAll(rt::Clip& c) {
        for (EventType t : {EventType::touchBegin, EventType::press, EventType::release, EventType::click,
                            EventType::swipe, EventType::pan})
            c.addListener(t, {}, "n", [this](rt::Event& e) { note(rt::eventTypeName(e.type)); });
    }
    // Queues one input of each of the six kinds in a fixed order. An expected list is this order
    // with the dropped kinds left out.
    void queueEveryKind(rt::ClipId t) {
        stage().queueTouchBegin(t);
        stage().queuePress(t);
        stage().queueSwipe(t, 1, 0);
        stage().queuePan(t, 3, 4, rt::PanPhase::update);
        stage().queueRelease(t);
        stage().queueClick(t);
    }
};

// A new stage starts in touchPoints, which drops swipe and pan; gestures drops touchBegin instead.
// Press, release and click pass in both modes.
TEST_F(Input, EachModeDeliversItsOwnKindsOfInputAndDropsTheOthers) {
    armAll(clip("pad"));
    EXPECT_EQ(stage().inputMode(), InputMode::touchPoints);
    queueEveryKind(clip("pad").id());
    tick();
    EXPECT_EQ(notes(), (Strings{"touchBegin", "press", "release", "click"}));
    clearTrace();
    // The mode changes before anything is queued, so this test does not settle whether the filter
    // works at queueing or at delivery.
    stage().setInputMode(InputMode::gestures);
    queueEveryKind(clip("pad").id());
    tick();
    EXPECT_EQ(notes(), (Strings{"press", "swipe", "pan", "release", "click"}));
}

TEST_F(Input, TheModeStaysAsLastSetAndEachChangeIsTraced) {
    stage().setInputMode(InputMode::gestures);
    tick(3);
    // Frame 2 removes "gone" and frame 1 places a new one, while the root itself stays.
    root().holdAt(2);
    root().holdAt(1);  // fresh clips do not reset it
    EXPECT_EQ(stage().inputMode(), InputMode::gestures);
    stage().setInputMode(InputMode::touchPoints);
    // Setting the mode already in force still writes a trace line, hence "touch" twice in the
    // expected list.
    stage().setInputMode(InputMode::touchPoints);
    EXPECT_EQ(stage().inputMode(), InputMode::touchPoints);
    EXPECT_EQ(trace.of("input-mode"), (Strings{"gestures", "touch", "touch"}));
}

TEST_F(Input, InputIsDeliveredAtTheNextTickInTheOrderQueued) {
    clip("pad").addListener(EventType::press, {}, "p", noting("press"));
    clip("pad").addListener(EventType::release, {}, "r", noting("release"));
    // Release goes in before press, against the natural order, so sorting by kind would show up as
    // a failure.
    stage().queueRelease(clip("pad").id());
    stage().queuePress(clip("pad").id());
    EXPECT_TRUE(notes().empty());
    tick();
    EXPECT_EQ(notes(), (Strings{"release", "press"}));
}

TEST_F(Input, InputForAClipThatLeftBeforeItWasDeliveredIsDropped) {
    armAll(clip("gone"));
    // This listener sits on the stage, so it would catch a press that lost its target but still
    // bubbled. Its silence shows the whole event is dropped.
    stage().addListener(EventType::press, {}, "stage", noting("stage"));
    // The id is taken while the clip is still there; after holdAt(2) the path "gone" no longer
    // resolves.
    const rt::ClipId gone = clip("gone").id();
    stage().queuePress(gone);
    root().holdAt(2);
    tick();
    EXPECT_TRUE(notes().empty());
}

TEST_F(Input, SwipeOffsetsAreClampedToMinusOneZeroOrOne) {
    stage().setInputMode(InputMode::gestures);
    std::vector<std::pair<int, int>> seen;
    clip("pad").addListener(EventType::swipe, {}, "s",
                            [&](rt::Event& e) { seen.emplace_back(e.offsetX, e.offsetY); });
    // Each axis keeps only its sign: {5, -3} arrives as {1, -1} and {0, -40} as {0, -1}. {0, 0} is
    // still delivered, not swallowed. INT_MIN is there because negating it overflows an int.
    const std::vector<std::pair<int, int>> in = {{5, -3}, {0, 0}, {-1, 1}, {1, 0}, {INT_MAX, INT_MIN}, {0, -40}};
    for (const auto& [dx, dy] : in) stage().queueSwipe(clip("pad").id(), dx, dy);
    tick();
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, -1}, {0, 0}, {-1, 1}, {1, 0}, {1, -1}, {0, -1}}));
}

TEST_F(Input, APanOnTheStageCarriesItsMovementAndPhase) {
    stage().setInputMode(InputMode::gestures);
    struct Seen {
        bool hasTarget;
        double x, y;
        rt::PanPhase phase;
    };
    std::vector<Seen> seen;
    stage().addListener(EventType::pan, {}, "pan", [&](rt::Event& e) {
        seen.push_back({e.target != nullptr, e.panX, e.panY, e.phase});
    });
    // An empty id addresses the stage itself, so the event arrives with a null target.
    stage().queuePan({}, 12.5, -3.25, rt::PanPhase::update);
    stage().queuePan({}, 0, 0, rt::PanPhase::end);
    // Only the movement is replaced by 0; the event still arrives and keeps its phase, so a pan
    // with bad numbers can still end.
    stage().queuePan({}, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     rt::PanPhase::end);
    stage().queuePan(clip("pad").id(), 2, 1, rt::PanPhase::update);  // bubbles up to the stage
    tick();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_FALSE(seen[0].hasTarget);
    // 12.5 and -3.25 are exact in binary, so comparing doubles with EXPECT_EQ is sound here.
    EXPECT_EQ(seen[0].x, 12.5);
    EXPECT_EQ(seen[0].y, -3.25);
    EXPECT_EQ(seen[0].phase, rt::PanPhase::update);
    EXPECT_EQ(seen[1].phase, rt::PanPhase::end);
    EXPECT_EQ(seen[2].x, 0);  // not a number is no movement
    EXPECT_EQ(seen[2].y, 0);
    EXPECT_EQ(seen[2].phase, rt::PanPhase::end);
    EXPECT_TRUE(seen[3].hasTarget);
    EXPECT_EQ(seen[3].x, 2);
}

// --- hit testing

class HitTest : public StageTest {
protected:
    // Apart from "under" and "over", which overlap on purpose, the cases stand in separate areas,
    // so a point tests one rule. Moving a placement means recomputing the points in the tests
    // below.
    void SetUp() override {
        rt::ClipDef art = clipDef("Art", 3);
        // The drawing covers frames 1 and 2 of 3, which leaves frame 3 empty.
        art.art = {{1, 2, "drawing", rt::Rect{0, 0, 40, 40}}};
        rt::ClipDef artNoBounds = clipDef("ArtNoBounds", 1);
        artNoBounds.art = {{1, 1, "drawing", std::nullopt}};
        rt::ClipDef round = clipDef("Round", 1);
        round.hit.kind = rt::HitShape::Kind::ellipse;
        round.hit.area = {0, 0, 100, 50};
        rt::Placement group = placeAt("group", "Group", 1, 1, 700, 100);
        // With scale 2 the group's own square covers x 700 to 706, and the inner box covers x 700
        // + 2 * 5 = 710 to 700 + 2 * 105 = 910.
        group.scaleX = group.scaleY = 2;
        rt::Placement hidden = placeAt("hidden", "Box", 1, 1, 800, 0);
        hidden.visible = false;
        rt::Placement hiddenGroup = placeAt("hidden_group", "Group", 1, 1, 900, 0);
        hiddenGroup.visible = false;
        define(clipDef("Root", 1, {},
                       {placeAt("under", "Box", 1, 1, 0, 0), placeAt("over", "Box", 1, 1, 50, 50),
                        placeAt("round", "Round", 1, 1, 300, 0), placeAt("art", "Art", 1, 1, 500, 0),
                        placeAt("bare", "ArtNoBounds", 1, 1, 600, 0), group, placeAt("hidden_under", "Box", 1, 1, 800, 0),
                        hidden, hiddenGroup}));
        define(boxDef("Box", {0, 0, 100, 100}));
        rt::ClipDef g = boxDef("Group", {0, 0, 3, 3});
        g.children = {placeAt("inner", "Box", 1, 1, 5, 5)};
        define(g);
        define(art);
        define(artNoBounds);
        define(round);
        start("Root");
        root().stop();
    }
    std::string hit(double x, double y) {
        rt::Clip* c = stage().hitTest({x, y});
        return c ? who(*c) : "-";
    }
};

TEST_F(HitTest, TheTopmostVisibleShapeUnderThePointIsHit) {
    struct Row {
        double x, y;
        std::string want;
    };
    // The ellipse has its centre at (350, 25) and radii 50 and 25. (302, 25) gives 0.96 squared,
    // about 0.92, so it is inside; (303, 3) gives 0.88 + 0.77, above 1, so it is outside. (708,
    // 102) is (4, 1) inside the group: past the 3x3 square, short of the inner box at 5.
    const std::vector<Row> rows = {
        {10, 10, "under"},
        {75, 75, "over"},  // drawn later, on top
        {149, 149, "over"},
        {150, 150, "-"},   // the far edge is outside
        {100, 10, "-"},
        {350, 25, "round"},  // ellipse centre
        {302, 25, "round"},
        {303, 3, "-"},  // inside the bounding box, outside the ellipse
        {399, 49, "-"},
        // Group at (700, 100) scaled 2: its own 3x3 square and the inner box at (5, 5).
        {702, 102, "group"},
        {710, 110, "group.inner"},
        {909, 300, "group.inner"},
        {708, 102, "-"},
        // Invisible clips are not hit, nor is anything inside them; what lies under them is.
        {810, 10, "hidden_under"},
        {910, 10, "-"},
        {-1, -1, "-"},
    };
    for (const Row& r : rows) EXPECT_EQ(hit(r.x, r.y), r.want) << r.x << "," << r.y;
}

TEST_F(HitTest, ADrawingIsHitWithinItsBoundsWhileItIsShown) {
    EXPECT_EQ(hit(510, 10), "art");
    EXPECT_EQ(hit(545, 10), "-");
    EXPECT_EQ(hit(610, 10), "-");  // a drawing without bounds has no area
    // The bounds count only on frames that show the drawing, so the same point misses on frame 3
    // and hits again on frame 2.
    clip("art").holdAt(3);         // shows no drawing
    EXPECT_EQ(hit(510, 10), "-");
    clip("art").holdAt(2);
    EXPECT_EQ(hit(510, 10), "art");
}

// No tick runs between a change and the next hit test, so position, scale and visibility must take
// effect at once.
TEST_F(HitTest, HitTestingFollowsCodeThatMovesAndHides) {
    clip("over").setX(1000);
    EXPECT_EQ(hit(75, 75), "under");
    EXPECT_EQ(hit(1010, 60), "over");
    clip("under").setVisible(false);
    EXPECT_EQ(hit(10, 10), "-");
    clip("group").setScaleX(1);
    clip("group").setScaleY(1);
    // At scale 1 the inner box starts at (705, 105), so this point is just inside. At scale 2 it
    // mapped to (3, 3), the excluded far corner of the group's own square.
    EXPECT_EQ(hit(706, 106), "group.inner");
    EXPECT_EQ(hit(909, 300), "-");
}

}  // namespace
