// Tweens: ease-in values, properties, when the finish runs, and the trace.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tests/runtime/fixture.h"

namespace {

using namespace rtest;
using rt::TweenProperty;
using Strings = std::vector<std::string>;

// Tweens are started on placed clips, through the tween() helper or the stage directly, and time
// is moved by ticks of a chosen length. The tests then look at the clip's properties, the number
// of active tweens, the notes left by finish callbacks and the trace. A finish is not called by
// the tick that completes its tween but in the dispatch of the next one, so tests that wait for it
// need one tick more.
class Tweens : public StageTest {
protected:
    void SetUp() override {
        rt::Placement moving = place("moving", "Kid", 1, 5);
        rt::Keyframe a, b;
        a.frame = 1;
        a.x = 0;
        b.frame = 5;
        b.x = 100;
        // The one child with keyframes, for the test in which a tween has to override them.
        moving.keyframes = {a, b};
        define(clipDef("Root", 6, {}, {place("kid", "Outer", 1, 5), moving}));
        define(clipDef("Outer", 1, {}, {place("inner", "Kid", 1, 1)}));
        define(clipDef("Kid", 1));
        start("Root");
        // The children are placed on frames 1 to 5 of 6. A playing root would reach frame 6 after
        // five ticks and drop them in the middle of a test.
        root().stop();
    }
    std::uint32_t tween(rt::Clip& c, TweenProperty p, double from, double to, double seconds,
                        std::function<void()> finish = {}) {
        return stage().startTween(c, p, from, to, seconds, std::move(finish));
    }
};

TEST(TweenValue, EaseInQuadCoversTheSquareOfTheElapsedFraction) {
    rt::Tween t;
    t.from = 10;
    t.to = -10;
    t.seconds = 2;
    // The value is from + (to - from) * (time / seconds) squared. At 0.5 of 2 seconds the fraction
    // is 0.25, its square 0.0625, and 10 - 20 * 0.0625 = 8.75. Times outside the range are held at
    // the ends: -1 gives 10, where squaring the negative fraction would give 5.
    const std::vector<std::pair<double, double>> rows = {
        {0, 10}, {0.5, 8.75}, {1, 5}, {1.5, -1.25}, {2, -10}, {3, -10}, {-1, 10}};
    for (const auto& [time, value] : rows) EXPECT_DOUBLE_EQ(t.valueAt(time), value) << time;
    // With no duration the end value applies at once, even at time 0, where the fraction would be
    // 0 / 0.
    t.seconds = 0;
    EXPECT_EQ(t.valueAt(0), -10);
}

TEST_F(Tweens, ValuesFollowTheEaseInCurveTickByTick) {
    rt::Clip& kid = clip("kid");
    tween(kid, TweenProperty::x, 0, 100, 1);
    std::vector<double> xs;
    for (int i = 0; i < 5; ++i) {
        tick(1, 0.25);
        xs.push_back(kid.x());
    }
    // Half the time covers a quarter of the distance.
    EXPECT_EQ(xs, (std::vector<double>{6.25, 25, 56.25, 100, 100}));
}

TEST_F(Tweens, EachPropertyDrivesItsOwnAccessor) {
    using Get = double (rt::Clip::*)() const;
    const std::vector<std::pair<TweenProperty, Get>> rows = {
        {TweenProperty::x, &rt::Clip::x},         {TweenProperty::y, &rt::Clip::y},
        {TweenProperty::scaleX, &rt::Clip::scaleX}, {TweenProperty::scaleY, &rt::Clip::scaleY},
        {TweenProperty::rotation, &rt::Clip::rotation}, {TweenProperty::alpha, &rt::Clip::alpha},
    };
    for (const auto& [prop, get] : rows) {
        SCOPED_TRACE(rt::tweenPropertyName(prop));
        rt::Clip& kid = clip("kid.inner");
        const rt::Matrix before = kid.matrix();
        // Read anew for each row, because the rows share one clip and the earlier ones left their
        // properties at 4.
        const double ax = kid.x(), ay = kid.y(), asx = kid.scaleX(), asy = kid.scaleY(), ar = kid.rotation(),
                     aa = kid.alpha();
        tween(kid, prop, 2, 4, 1);
        tick(1, 0.5);
        // Half the time covers a quarter of the way: 2 + 2 * 0.25 = 2.5.
        EXPECT_DOUBLE_EQ((kid.*get)(), 2.5);
        // Nothing else moved.
        int changed = 0;
        // Each comparison adds 0 or 1 and is exact, so driving one property must not shift another
        // even by rounding.
        changed += kid.x() != ax;
        changed += kid.y() != ay;
        changed += kid.scaleX() != asx;
        changed += kid.scaleY() != asy;
        changed += kid.rotation() != ar;
        changed += kid.alpha() != aa;
        EXPECT_EQ(changed, 1);
        // The five transform properties must also show in the matrix; alpha is left out of this
        // check.
        if (prop != TweenProperty::alpha) {
            EXPECT_NE(kid.matrix(), before);
        }
        // Completes the tween, so it no longer writes when the next row takes its baseline.
        tick(1, 0.5);
        EXPECT_DOUBLE_EQ((kid.*get)(), 4);
    }
}

TEST_F(Tweens, TheFinishRunsAtTheNextTicksDispatchAfterTheTickThatCompletesIt) {
    rt::Clip& kid = clip("kid");
    tween(kid, TweenProperty::y, 0, 1, 0.5, [this] { note("finished"); });
    // Marks every tick in the notes, which fixes the place of the finish: in the third tick, ahead
    // of that tick's own mark.
    kid.addListener(rt::EventType::enterFrame, {}, "t", noting("tick"));
    EXPECT_EQ(stage().activeTweens(), 1u);
    tick(1, 0.25);
    EXPECT_EQ(stage().activeTweens(), 1u);
    tick(1, 0.25);  // completes here
    EXPECT_EQ(kid.y(), 1);
    EXPECT_EQ(stage().activeTweens(), 0u);
    EXPECT_EQ(notes(), (Strings{"tick", "tick"}));
    tick(1, 0.25);
    EXPECT_EQ(notes(), (Strings{"tick", "tick", "finished", "tick"}));
    tick(3, 0.25);
    // Four notes so far and three more ticks make 7; a finish that ran again would make it more.
    EXPECT_EQ(notes().size(), 7u);  // once
}

// The home button's rises: N seconds are N * fps frames, the last one reaching
// the end exactly, whatever the rate.
TEST_F(Tweens, ATweenOfNSecondsEndsOnItsNTimesFpsthTick) {
    // Steps such as 1/30 or 1/49 have no exact binary form, so their sum may miss the duration by
    // a hair. A tween that compared the bare sum could end one tick late.
    const std::pair<double, double> cases[] = {{1, 30}, {1.5, 30}, {2, 30}, {1, 60}, {1.5, 24}, {0.1, 30}, {1, 49}};
    for (const auto& [seconds, fps] : cases) {
        SCOPED_TRACE(std::to_string(seconds) + " s at " + std::to_string(fps));
        stage().setFrameRate(fps);
        rt::Clip& kid = clip("kid");
        tween(kid, TweenProperty::y, 0, -1900, seconds);
        // Rounded, as the product is floating point too: 0.1 s at 30 gives 3 frames.
        const int frames = static_cast<int>(std::lround(seconds * fps));
        for (int i = 1; i < frames; ++i) stage().tick();
        EXPECT_EQ(stage().activeTweens(), 1u) << "still rising on its last frame but one";
        EXPECT_GT(kid.y(), -1900);
        stage().tick();
        EXPECT_EQ(stage().activeTweens(), 0u);
        EXPECT_EQ(kid.y(), -1900);
        // Otherwise the -1900 left here could satisfy the next round's last check without any
        // write.
        kid.setY(0);
    }
}

TEST_F(Tweens, StartAndEndAreTracedWithPathPropertyValuesAndSeconds) {
    clearTrace();
    tween(clip("kid.inner"), TweenProperty::alpha, 1, 0.25, 0.5);
    tween(clip("kid"), TweenProperty::rotation, -90, 0, 1.0 / 3);
    // One tick of 0.5 s completes both tweens, as 1/3 s is shorter, and their ends are traced in
    // the order they were started.
    tick(1, 0.5);
    EXPECT_EQ(trace.text(), (Strings{"0 tween start kid.inner alpha 1 0.25 0.5",
                                     "0 tween start kid rotation -90 0 0.3333333333333333", "1 tween end kid.inner",
                                     "1 tween end kid"}));
}

TEST_F(Tweens, ATweenOfNoTimeOrOfNonsenseTimeEndsInTheFirstTick) {
    // All four durations are taken as 0, which is also what the trace shows. Taken literally, an
    // infinite one would never end.
    for (double s : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        clearTrace();
        rt::Clip& kid = clip("kid");
        tween(kid, TweenProperty::x, 0, 7, s);
        EXPECT_EQ(trace.of("tween start"), (Strings{"kid x 0 7 0"})) << s;
        // A thousandth of a second is enough, since the duration is already 0.
        tick(1, 0.001);
        EXPECT_EQ(kid.x(), 7) << s;
        EXPECT_EQ(trace.of("tween end"), (Strings{"kid"})) << s;
        // Back to 0, so that the next duration has to write the 7 itself.
        kid.setX(0);
    }
}

TEST_F(Tweens, ATweenIsCodeSettingTheTransformSoKeyframesStopApplying) {
    rt::Clip& moving = clip("moving");
    // Drives alpha alone, yet x stops following the keyframes too: one tween takes over the whole
    // placement of the clip.
    tween(moving, TweenProperty::alpha, 1, 0.5, 0);
    tick();
    // Frame 3 lies between the keyframes on 1 and 5.
    root().holdAt(3);
    EXPECT_EQ(moving.x(), 0);
    EXPECT_EQ(moving.alpha(), 0.5);
}

TEST_F(Tweens, TheStandInTakesNoTween) {
    bool finished = false;
    // A duration of 0 would end in the first tick, so the two ticks below leave enough time for a
    // finish to show. The returned 0 means no tween was started.
    EXPECT_EQ(tween(stage().absent(), TweenProperty::x, 0, 1, 0, [&] { finished = true; }), 0u);
    tick(2);
    EXPECT_EQ(stage().activeTweens(), 0u);
    EXPECT_FALSE(finished);
    EXPECT_TRUE(trace.of("tween start").empty());
}

TEST_F(Tweens, TheStoryTimelineIsNamedRootInTheTrace) {
    clearTrace();
    tween(root(), TweenProperty::y, 0, 1, 0);
    tick();
    EXPECT_EQ(trace.text(), (Strings{"0 tween start root y 0 1 0", "1 tween end root"}));
}

using TweenFinish = StageTest;

// Starts a tween on itself whose finish reaches back into the clip.
class SelfTweener : public TestClip {
protected:
    // The finish captures the clip itself, so it must not run once the clip has left.
    void onCreated() override {
        stage().startTween(*this, rt::TweenProperty::x, 0, 10, 0.5, [this] { note("finish runs"); });
    }
};

TEST_F(TweenFinish, TheFinishOfATweenWhoseClipLeftNeverRuns) {
    define(clipDef("Root", 2, {}, {place("kid", "Kid", 1, 1)}));
    define(clipDef("Kid", 1));
    use<SelfTweener>("Kid");
    start("Root");
    root().stop();
    tick(1, 0.25);
    root().holdAt(2);  // the kid leaves; it is freed at the end of the next tick
    // Half of the 0.5 s was still to go. Four ticks cover the rest and the later dispatch, so
    // missing notes cannot mean that the finish was merely not due yet.
    tick(4, 0.25);
    EXPECT_TRUE(notes().empty());
}

TEST_F(TweenFinish, TheFinishOfATweenWhoseClipLeftEarlierInTheSameDispatchNeverRuns) {
    define(clipDef("Root", 2, {}, {place("kid", "Kid", 1, 1)}));
    define(boxDef("Kid", {0, 0, 10, 10}));
    use<SelfTweener>("Kid");
    start("Root");
    root().stop();
    const rt::ClipId kid = clip("kid").id();
    clip("kid").addListener(rt::EventType::press, {}, "leave", [this](rt::Event&) { root().holdAt(2); });
    // Queued during the per-frame ticks of the tick that completes the tween, so
    // the press is dispatched just before the finish.
    stage().addListener(rt::EventType::enterFrame, {}, "press", [this, kid](rt::Event&) {
        // The id is looked up on each tick, and nothing is queued once the kid is gone.
        if (stage().get(kid)) stage().queuePress(kid);
    });
    // Completes the tween and queues the press. The next tick dispatches the press first; its
    // handler moves the root to frame 2, the kid leaves, and the finish waiting behind it has to
    // be dropped.
    tick(1, 0.5);
    tick(1, 0.5);
    EXPECT_EQ(stage().get(kid), nullptr);
    EXPECT_TRUE(notes().empty());
}

TEST_F(TweenFinish, AFinishOwnedByAnotherClipComesOnTimeAfterTheTweenedClipLeft) {
    define(clipDef("Root", 2, {}, {place("kid", "Kid", 1, 1)}));
    define(clipDef("Kid", 1));
    start("Root");
    root().stop();
    rt::Clip& kid = clip("kid");
    // This form names an owner for the finish. Both tweens drive the kid, but the first finish
    // belongs to the root and depends on the root still being there.
    stage().startTween(kid, TweenProperty::x, 0, 10, 0.5, root().id(), [this] { note("root's finish"); });
    stage().startTween(kid, TweenProperty::y, 0, 10, 0.5, clip("kid").id(), [this] { note("kid's finish"); });
    tick(1, 0.25);
    root().holdAt(2);
    tick(1, 0.25);  // completes: the writes stop with the kid, the clock does not
    EXPECT_TRUE(notes().empty());
    // Both ends are traced on time and under the kid's path, although it left before this tick.
    EXPECT_EQ(trace.of("tween end"), (Strings{"kid", "kid"}));
    tick(1, 0.25);
    // The kid's own finish is dropped with its owner, while the root's comes one tick after the
    // end, as for any tween.
    EXPECT_EQ(notes(), (Strings{"root's finish"}));
}

}  // namespace
