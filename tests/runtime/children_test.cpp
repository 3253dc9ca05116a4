// Child clips: lookup, placement spans, instance identity across moves,
// keyframes, and the display properties code reads and writes.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/runtime/fixture.h"

namespace {

using namespace rtest;
using Strings = std::vector<std::string>;

// Tests here build small clip trees from definitions and placements, start the root, then play or
// jump it and look at which child instances exist, on which frame and with which properties. Child
// pointers hold only while the instance stays, so tests that cross a span boundary compare ids
// instead.
class Children : public StageTest {
protected:
    // A removal handler that notes the root's frame at the time of the notice.
    rt::Handler notingFrame() {
        // The root's frame is read when the notice arrives, not when the handler is made. It shows
        // that the root has already moved to the new frame by the time the child is told it is
        // removed.
        return [this](rt::Event&) { note("removed as the root shows f" + std::to_string(root().currentFrame())); };
    }
};

// Compares two matrices part by part within 1e-9. Scale and rotation pass through trigonometric
// functions, so a recomposed matrix can differ from the expected one in its last bits and exact
// equality would be too strict.
void expectNear(const rt::Matrix& got, const rt::Matrix& want) {
    constexpr double eps = 1e-9;
    EXPECT_NEAR(got.a, want.a, eps);
    EXPECT_NEAR(got.b, want.b, eps);
    EXPECT_NEAR(got.c, want.c, eps);
    EXPECT_NEAR(got.d, want.d, eps);
    EXPECT_NEAR(got.tx, want.tx, eps);
    EXPECT_NEAR(got.ty, want.ty, eps);
}

TEST_F(Children, FoundByInstanceNameAndDottedPath) {
    // The tree is root > a > b > c, with d beside a. The definition C is placed twice, as c and as
    // d, so lookup has to go by instance name and not by type.
    define(clipDef("Root", 1, {}, {place("a", "A", 1, 1), place("d", "C", 1, 1)}));
    define(clipDef("A", 1, {}, {place("b", "B", 1, 1)}));
    define(clipDef("B", 1, {}, {place("c", "C", 1, 1)}));
    define(clipDef("C", 1));
    start("Root");
    rt::Clip* a = root().child("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->type(), "A");
    EXPECT_EQ(a->parent(), &root());
    EXPECT_EQ(root().child("b"), nullptr);  // only direct children
    rt::Clip* c = root().findPath("a.b.c");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->path(), "a.b.c");
    // A path is relative to the clip it is asked on: "a.b.c" from the root and "b.c" from a reach
    // the same instance.
    EXPECT_EQ(c, a->findPath("b.c"));
    EXPECT_EQ(&root().at("a.b.c"), c);
    // A gap in the middle of the path and a missing last part both give null.
    EXPECT_EQ(root().findPath("a.x.c"), nullptr);
    EXPECT_EQ(root().findPath("a.b.c.d"), nullptr);
    EXPECT_EQ(root().findPath("d"), root().child("d"));
    // Grandchildren are not counted: a and d make 2, though four clips lie below the root. Index 0
    // is the first placement in the definition.
    EXPECT_EQ(root().numChildren(), 2u);
    EXPECT_EQ(&root().childAt(0), a);
}

TEST_F(Children, APlacementCreatesItsChildOverItsSpanOnly) {
    define(clipDef("Root", 6, {}, {place("kid", "Kid", 3, 4)}));
    define(clipDef("Kid", 1));
    start("Root");
    std::vector<bool> present;
    // The last tick runs from frame 6 and wraps the root to frame 1, so six frames are looked at,
    // once each.
    for (int f = 1; f <= 6; ++f) {
        EXPECT_EQ(root().currentFrame(), f);
        present.push_back(root().child("kid") != nullptr);
        // Frames 3 and 4 show the same instance, so the second call finds "gone" already armed and
        // adds nothing. That is why one note is expected, not two.
        if (rt::Clip* k = root().child("kid")) k->addListener(rt::EventType::removed, {}, "gone", notingFrame());
        tick();
    }
    EXPECT_EQ(present, (std::vector<bool>{false, false, true, true, false, false}));
    // The span ends at frame 4, and the child leaves as the root goes to 5.
    EXPECT_EQ(notes(), (Strings{"removed as the root shows f5"}));
}

// Notes, on frames 1 and 3, what the children it has look like.
class Watcher : public TestClip {
public:
    Watcher() {
        // Frame 2 gets no action, so the expected notes have no root line between the kid's frames
        // 1 and 2.
        action(1, &Watcher::look);
        action(3, &Watcher::look);
    }

private:
    void look() {
        std::string seen;
        // Lists the children as they stand at the moment of the parent's action, for example "
        // early@f2 late@f1". This captures which of them have already run or advanced.
        for (std::size_t i = 0; i < numChildren(); ++i)
            seen += " " + childAt(i).name() + "@f" + std::to_string(childAt(i).currentFrame());
        note("f" + std::to_string(currentFrame()) + " sees" + seen);
    }
};

TEST_F(Children, ChildrenExistOnTheirFrameOneWithItsActionRunBeforeTheParentsAction) {
    define(clipDef("Root", 4, {}, {place("early", "Kid", 1, 4), place("late", "Kid", 3, 4)}));
    define(clipDef("Kid", 3));
    use<Watcher>("Root");
    use<Recorder<3>>("Kid");
    start("Root");
    tick(2);
    // At the start the child runs frame 1 before the root's action. In the second tick the root
    // moves to 3, "late" is made and runs its frame 1, the root's action sees "early" still on 2,
    // and then "early" advances to 3.
    EXPECT_EQ(notes(), (Strings{"early f1", "root f1 sees early@f1", "early f2",
                                // the parent plays on first; the new child is made on its frame 1
                                "late f1", "root f3 sees early@f2 late@f1",
                                // then the existing child advances, the new one does not
                                "early f3"}));
    // A child made during a tick is left out of that tick's advance, so its frame 1 is shown for a
    // full tick.
    EXPECT_EQ(clip("late").currentFrame(), 1);
}

TEST_F(Children, NestedChildrenRunTheirFrameOneInnermostFirst) {
    define(clipDef("Root", 2, {}, {place("a", "A", 1, 2)}));
    define(clipDef("A", 2, {}, {place("b", "B", 1, 2)}));
    define(clipDef("B", 2));
    use<Recorder<2>>("Root");
    use<Recorder<2>>("A");
    use<Recorder<2>>("B");
    start("Root");
    // On creation a clip's frame 1 action waits until its children have run theirs, so a parent's
    // first action can rely on ready children. Later frames go the other way, parent first.
    EXPECT_EQ(notes(), (Strings{"a.b f1", "a f1", "root f1"}));
    clearTrace();
    tick();  // playing on: parents before children
    EXPECT_EQ(notes(), (Strings{"root f2", "a f2", "a.b f2"}));
}

// The kid has more frames than its span on the root, and the root is stopped. The kid's own
// playhead therefore moves while the test decides when the root enters or leaves the span of
// frames 1 to 4.
class InstanceTest : public StageTest {
protected:
    void SetUp() override {
        define(clipDef("Root", 6, {}, {place("kid", "Kid", 1, 4)}));
        define(clipDef("Kid", 6));
        use<Recorder<6>>("Kid");
        start("Root");
        root().stop();
    }
    // Arms two marks of identity on an instance: a press handler that a replacement would lack,
    // and a removal notice that must stay silent as long as the instance lives.
    void arm(rt::Clip& kid) {
        kid.addListener(rt::EventType::press, {}, "press", noting("pressed"));
        kid.addListener(rt::EventType::removed, {}, "gone", noting("removed"));
    }
};

TEST_F(InstanceTest, AMoveWithinTheSamePlacementKeepsTheInstanceAndItsHandlers) {
    rt::Clip* kid = root().child("kid");
    ASSERT_NE(kid, nullptr);
    const rt::ClipId id = kid->id();
    arm(*kid);
    tick(2);  // the kid plays on under a stopped parent
    clearTrace();
    // Forward, back, and then to the frame already shown: all three stay inside the span of 1 to
    // 4, so none may rebuild the child.
    root().playFrom(4);
    root().holdAt(2);
    root().holdAt(2);
    EXPECT_EQ(root().child("kid"), kid);
    EXPECT_EQ(stage().get(id), kid);
    // Two ticks took the kid from 1 to 3. The root's jumps neither restart it nor move it on.
    EXPECT_EQ(kid->currentFrame(), 3);  // not restarted
    stage().queuePress(id);
    tick();
    // The handler answers before the kid advances to 4, and the absence of "removed" shows that
    // the jumps never took the kid off.
    EXPECT_EQ(notes(), (Strings{"pressed", "kid f4"}));
}

TEST_F(InstanceTest, LeavingAndReenteringTheSpanGivesAFreshInstanceWithNothingArmed) {
    rt::Clip* old = root().child("kid");
    ASSERT_NE(old, nullptr);
    const rt::ClipId oldId = old->id();
    arm(*old);
    tick(2);
    clearTrace();
    // Frame 5 is past the span, so the kid is removed within this call. The pointer "old" must not
    // be used from here on; the saved id still may, and it now finds nothing.
    root().holdAt(5);
    EXPECT_EQ(notes(), (Strings{"removed"}));
    EXPECT_EQ(root().child("kid"), nullptr);
    EXPECT_EQ(stage().get(oldId), nullptr);
    root().holdAt(3);
    rt::Clip* fresh = root().child("kid");
    ASSERT_NE(fresh, nullptr);
    // Ids are compared because a new object can be given the address of the old one, so unequal
    // pointers could not be relied on.
    EXPECT_NE(fresh->id(), oldId);
    // A fresh instance starts on its own frame 1, even though the root enters the span at frame 3.
    EXPECT_EQ(fresh->currentFrame(), 1);
    EXPECT_FALSE(fresh->hasListener(rt::EventType::press, {}, "press"));
    clearTrace();
    stage().queuePress(fresh->id());
    // A press on an id whose clip is gone is dropped. The press on the fresh clip finds no
    // handler, so the one note left is the kid's own advance.
    stage().queuePress(oldId);
    tick();
    EXPECT_EQ(notes(), (Strings{"kid f2"}));
}

TEST_F(Children, APlacementThatCoversTheWholeTimelineKeepsItsChildAcrossTheWrap) {
    define(clipDef("Root", 3, {}, {place("kid", "Kid", 1, 3)}));
    define(clipDef("Kid", 5));
    start("Root");
    rt::Clip* kid = root().child("kid");
    ASSERT_NE(kid, nullptr);
    kid->addListener(rt::EventType::removed, {}, "gone", noting("removed"));
    // Seven ticks wrap the three-frame root twice. The kid shows 1 2 3 4 5 1 2 3, so it ends on 3;
    // a restart at either wrap would give another frame.
    tick(7);
    EXPECT_EQ(root().child("kid"), kid);
    EXPECT_EQ(kid->currentFrame(), 3);  // 8 frames on a 5-frame loop
    EXPECT_TRUE(notes().empty());
}

TEST_F(Children, TwoPlacementsOfOneInstanceNameAreTwoInstances) {
    // Both placements share the name and the definition, so only the placement itself can tell the
    // instances apart.
    define(clipDef("Root", 4, {}, {place("kid", "Kid", 1, 2), place("kid", "Kid", 3, 4)}));
    define(clipDef("Kid", 1));
    start("Root");
    std::vector<rt::ClipId> ids;
    for (int f = 1; f <= 5; ++f) {
        // Looked up afresh on each frame, because the previous instance may have been removed by
        // the tick. Arming again on an instance that stayed changes nothing, so each removal is
        // noted once.
        rt::Clip& k = clip("kid");
        k.addListener(rt::EventType::removed, {}, "gone", notingFrame());
        ids.push_back(k.id());
        tick();
    }
    // frames 1 2 | 3 4 | 1: each boundary, the wrap included, is a new instance
    EXPECT_EQ(ids[0], ids[1]);
    EXPECT_NE(ids[1], ids[2]);
    EXPECT_EQ(ids[2], ids[3]);
    EXPECT_NE(ids[3], ids[4]);
    // The first placement is entered again after the wrap but does not get its earlier instance
    // back.
    EXPECT_NE(ids[4], ids[0]);
    EXPECT_EQ(notes(), (Strings{"removed as the root shows f3", "removed as the root shows f1"}));
    // A jump across the boundary is the same as playing across it.
    const rt::ClipId before = clip("kid").id();
    // The loop leaves the root on frame 2, in the first span; frame 4 is in the second.
    root().holdAt(4);
    EXPECT_NE(clip("kid").id(), before);
}

// Arms, on creation, a stage handler and a per-frame tick that it owns.
class Holder : public TestClip {
protected:
    void onCreated() override {
        // This handler sits on the stage, which outlives the clip. Passing the clip's own id as
        // owner ties it to the clip's life; without that it would call into a destroyed object
        // through the captured this.
        stage().addListener(rt::EventType::deactivate, id(), "sleep", [this](rt::Event&) { note("sleeps"); });
        addListener(rt::EventType::enterFrame, id(), "tick", [this](rt::Event&) { note("ticks"); });
        addListener(rt::EventType::removed, id(), "gone", [this](rt::Event&) { note("removed"); });
    }
};

TEST_F(Children, ARemovedChildTakesItsChildrenAndEveryHandlerItArmedWithIt) {
    define(clipDef("Root", 3, {}, {place("kid", "Holder", 1, 1)}));
    // The inner clip uses the same class, so the test covers handlers armed by the removed child
    // and by a descendant that leaves along with it.
    define(clipDef("Holder", 1, {}, {place("inner", "Inner", 1, 1)}));
    define(clipDef("Inner", 1));
    use<Holder>("Holder");
    use<Holder>("Inner");
    start("Root");
    root().stop();
    const rt::ClipId kid = clip("kid").id();
    const rt::ClipId inner = clip("kid.inner").id();
    tick();
    // Per-frame handlers run in registration order, so this also shows that onCreated runs on the
    // parent before the child, the reverse of the frame 1 actions.
    EXPECT_EQ(notes(), (Strings{"kid ticks", "kid.inner ticks"}));
    clearTrace();
    root().holdAt(2);
    Strings removed = notes();
    // Sorted because the order of the two removal notices is left open here.
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, (Strings{"kid removed", "kid.inner removed"}));
    EXPECT_EQ(stage().get(kid), nullptr);
    EXPECT_EQ(stage().get(inner), nullptr);
    EXPECT_FALSE(stage().hasListener(rt::EventType::deactivate, kid, "sleep"));
    // Counts what is left in the stage's list after the removal: the per-frame handlers of both
    // clips must be gone from it, not merely skipped.
    EXPECT_EQ(stage().listeners().count(rt::EventType::enterFrame), 0u);
    clearTrace();
    // A surviving stage handler would note "sleeps" and a surviving per-frame one "ticks", so
    // silence over two ticks covers both.
    stage().queueDeactivate();
    tick(2);
    EXPECT_TRUE(notes().empty());
}

// --- keyframes

rt::Keyframe key(int frame, double x, double y, double scale, double rotation, double alpha) {
    rt::Keyframe k;
    k.frame = frame;
    k.x = x;
    k.y = y;
    k.scaleX = scale;
    k.scaleY = scale;
    k.rotation = rotation;
    k.alpha = alpha;
    return k;
}

class KeyframeTest : public StageTest {
protected:
    void SetUp() override {
        rt::Placement moving = place("moving", "Kid", 1, 6);
        // The keyframes end at 5 but the span runs to 6, which leaves one frame where the last
        // values must hold.
        moving.keyframes = {key(1, 0, 10, 1, 0, 0), key(5, 100, 50, 3, 90, 1)};
        // Keyframes that give x only, and not from the span's start.
        rt::Placement partial = placeAt("partial", "Kid", 1, 6, 7, 8);
        rt::Keyframe a, b;
        a.frame = 3;
        a.x = 30;
        b.frame = 5;
        b.x = 50;
        partial.keyframes = {a, b};
        // The root has one frame more than the spans, so a test can leave them and come back to
        // fresh instances.
        define(clipDef("Root", 7, {}, {moving, partial}));
        define(clipDef("Kid", 1));
        start("Root");
    }
};

TEST_F(KeyframeTest, ValuesBetweenKeyframesAreLinearAndHoldOutsideThem) {
    struct Row {
        int frame;
        double x, y, scale, rotation, alpha, partialX;
    };
    // Frame 2 is a quarter of the way from 1 to 5: y is 10 + 0.25 * 40 = 20 and scale 1 + 0.25 * 2
    // = 1.5. For the partial child, x is 30 up to its first keyframe, not the placement's 7, and
    // on frame 4, halfway from 30 to 50, it is 40.
    const std::vector<Row> rows = {
        {1, 0, 10, 1, 0, 0, 30},         {2, 25, 20, 1.5, 22.5, 0.25, 30}, {3, 50, 30, 2, 45, 0.5, 30},
        {4, 75, 40, 2.5, 67.5, 0.75, 40}, {5, 100, 50, 3, 90, 1, 50},      {6, 100, 50, 3, 90, 1, 50},
    };
    auto check = [&](const Row& r) {
        SCOPED_TRACE("frame " + std::to_string(r.frame));
        rt::Clip& m = clip("moving");
        EXPECT_DOUBLE_EQ(m.x(), r.x);
        EXPECT_DOUBLE_EQ(m.y(), r.y);
        EXPECT_DOUBLE_EQ(m.scaleX(), r.scale);
        EXPECT_DOUBLE_EQ(m.scaleY(), r.scale);
        EXPECT_DOUBLE_EQ(m.rotation(), r.rotation);
        EXPECT_DOUBLE_EQ(m.alpha(), r.alpha);
        expectNear(m.matrix(), rt::Matrix::compose(r.x, r.y, r.scale, r.scale, r.rotation));
        rt::Clip& p = clip("partial");
        EXPECT_DOUBLE_EQ(p.x(), r.partialX);
        EXPECT_DOUBLE_EQ(p.y(), 8);  // the placement's own value
    };
    // The loop ends with a tick that takes the root to frame 7, outside the spans, so the jumps
    // below start by making new instances.
    for (const Row& r : rows) {  // playing on
        ASSERT_EQ(root().currentFrame(), r.frame);
        check(r);
        tick();
    }
    // Values depend on the frame alone, not on the way there: frame 4 is reached with no earlier
    // frame played, then the root goes back to 1 and on to 5.
    for (const Row& r : {rows[3], rows[0], rows[4]}) {  // jumping
        root().holdAt(r.frame);
        check(r);
    }
}

TEST_F(KeyframeTest, OnceCodeSetsTheTransformKeyframesNoLongerApplyToThatInstance) {
    // Each setter writes back the value just read. Nothing moves at that moment, so a later change
    // could come only from keyframes still being applied.
    const std::vector<std::pair<std::string, std::function<void(rt::Clip&)>>> setters = {
        {"x", [](rt::Clip& c) { c.setX(c.x()); }},
        {"y", [](rt::Clip& c) { c.setY(c.y()); }},
        {"scaleX", [](rt::Clip& c) { c.setScaleX(c.scaleX()); }},
        {"scaleY", [](rt::Clip& c) { c.setScaleY(c.scaleY()); }},
        {"rotation", [](rt::Clip& c) { c.setRotation(c.rotation()); }},
        {"alpha", [](rt::Clip& c) { c.setAlpha(c.alpha()); }},
        {"matrix", [](rt::Clip& c) { c.setMatrix(c.matrix()); }},
    };
    for (const auto& [what, set] : setters) {
        SCOPED_TRACE(what);
        root().holdAt(2);
        rt::Clip& m = clip("moving");
        set(m);
        // Frame 4 is inside the span, so the instance and the reference m stay valid. The root is
        // held there, and the tick checks that staying on the frame does not apply the keyframes
        // either.
        root().holdAt(4);
        tick();
        EXPECT_EQ(&clip("moving"), &m);
        // Still the values of frame 2; the keyframes would give x = 75 on frame 4. One setter,
        // alpha included, detaches all of these properties, not just its own.
        EXPECT_DOUBLE_EQ(m.x(), 25);
        EXPECT_DOUBLE_EQ(m.y(), 20);
        EXPECT_DOUBLE_EQ(m.scaleX(), 1.5);
        EXPECT_DOUBLE_EQ(m.rotation(), 22.5);
        EXPECT_DOUBLE_EQ(m.alpha(), 0.25);
        // The other instance still follows its keyframes.
        EXPECT_DOUBLE_EQ(clip("partial").x(), 40);
        // Frame 7 lies outside the span: a fresh instance follows the keyframes again.
        root().holdAt(7);
        root().holdAt(3);
        EXPECT_DOUBLE_EQ(clip("moving").x(), 50);
    }
}

// --- display properties

TEST_F(Children, PlacementVisibilityAndCodeVisibility) {
    rt::Placement hidden = place("hidden", "Kid", 1, 2);
    // The two placements start with opposite visibility and code then flips both, so neither
    // result can be mistaken for a default.
    hidden.visible = false;
    define(clipDef("Root", 2, {}, {hidden, place("shown", "Kid", 1, 2)}));
    define(clipDef("Kid", 1));
    start("Root");
    EXPECT_FALSE(clip("hidden").visible());
    EXPECT_TRUE(clip("shown").visible());
    clip("hidden").setVisible(true);
    clip("shown").setVisible(false);
    tick();  // playing on does not reset what code set
    EXPECT_TRUE(clip("hidden").visible());
    EXPECT_FALSE(clip("shown").visible());
}

TEST_F(Children, SetMatrixIsReadBackAsScaleAndRotation) {
    define(clipDef("Root", 1, {}, {place("kid", "Kid", 1, 1)}));
    define(clipDef("Kid", 1));
    start("Root");
    rt::Clip& kid = clip("kid");
    struct Row {
        double scaleX, scaleY, rotation;
    };
    // The rows pin down which decomposition is chosen: a flip along y comes back as a negative
    // scaleY with a positive scaleX, -90 stays negative, and 180 is not read back as -180.
    for (const Row& r : std::vector<Row>{{2, 3, 30}, {1, 1, -90}, {0.5, -2, 135}, {1, 1, 180}}) {
        SCOPED_TRACE(std::to_string(r.scaleX) + " " + std::to_string(r.scaleY) + " " + std::to_string(r.rotation));
        const rt::Matrix m = rt::Matrix::compose(10, 20, r.scaleX, r.scaleY, r.rotation);
        kid.setMatrix(m);
        // Exact equality holds because the matrix is kept as given, not rebuilt from its parts;
        // the scales and rotation read from it need a tolerance.
        EXPECT_EQ(kid.matrix(), m);
        EXPECT_DOUBLE_EQ(kid.x(), 10);
        EXPECT_DOUBLE_EQ(kid.y(), 20);
        EXPECT_NEAR(kid.scaleX(), r.scaleX, 1e-12);
        EXPECT_NEAR(kid.scaleY(), r.scaleY, 1e-12);
        EXPECT_NEAR(kid.rotation(), r.rotation, 1e-9);
        // Setting one part recomposes from the decomposed parts.
        kid.setScaleX(4);
        expectNear(kid.matrix(), rt::Matrix::compose(10, 20, 4, r.scaleY, r.rotation));
    }
    // A mirror along x reads back as some decomposition that rebuilds the same matrix.
    const rt::Matrix mirrored = rt::Matrix::compose(0, 0, -2, 3, 30);
    kid.setMatrix(mirrored);
    expectNear(rt::Matrix::compose(0, 0, kid.scaleX(), kid.scaleY(), kid.rotation()), mirrored);
    // Moving keeps scale and rotation.
    kid.setMatrix(rt::Matrix::compose(1, 2, 2, 2, 45));
    kid.setX(50);
    kid.setY(60);
    expectNear(kid.matrix(), rt::Matrix::compose(50, 60, 2, 2, 45));
}

TEST_F(Children, WorldMatrixComposesTheAncestors) {
    rt::Placement outer = placeAt("outer", "Outer", 1, 1, 100, 0);
    outer.scaleX = outer.scaleY = 2;
    define(clipDef("Root", 1, {}, {outer}));
    define(clipDef("Outer", 1, {}, {placeAt("inner", "Kid", 1, 1, 10, 5)}));
    define(clipDef("Kid", 1));
    start("Root");
    root().setX(1000);
    // The inner origin (10, 5) is doubled to (20, 10), moved by 100 to (120, 10), then by the
    // root's own 1000 to (1120, 10). In the next line the point (1, 1) becomes (11, 6) first and
    // ends at (1122, 12).
    EXPECT_EQ(clip("outer.inner").worldMatrix().apply({0, 0}), (rt::Point{1120, 10}));
    EXPECT_EQ(clip("outer.inner").worldMatrix().apply({1, 1}), (rt::Point{1122, 12}));
}

TEST_F(Children, ColourTransformAndFiltersAreReadBackAsWritten) {
    define(clipDef("Root", 2, {}, {place("kid", "Kid", 1, 2)}));
    define(clipDef("Kid", 1));
    start("Root");
    rt::Clip& kid = clip("kid");
    EXPECT_EQ(kid.colorTransform(), rt::ColorTransform{});
    EXPECT_TRUE(kid.filters().empty());
    rt::ColorTransform tint;
    tint.redMultiplier = 0.5;
    tint.blueOffset = 40;
    tint.alphaMultiplier = 0.8;
    kid.setColorTransform(tint);
    const rt::FilterList filters = {{"blur", {4, 4}}, {"glow", {1, 0.5, 8}}};
    kid.setFilters(filters);
    // Written after the colour transform, so 0.3 replaces the tint's 0.8 while the red and blue
    // parts stay.
    kid.setAlpha(0.3);  // alpha is the colour transform's alpha multiplier
    // The root moves to frame 2 with the same kid; none of the written values may be reset by
    // that.
    tick();
    rt::ColorTransform want = tint;
    want.alphaMultiplier = 0.3;
    EXPECT_EQ(kid.colorTransform(), want);
    EXPECT_DOUBLE_EQ(kid.alpha(), 0.3);
    EXPECT_EQ(kid.filters(), filters);
}

}  // namespace
