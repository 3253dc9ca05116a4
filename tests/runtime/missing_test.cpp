// Names the assets lack: the operation does nothing, and the stage reports it
// once with the clip, the frame and the name.
#include <string>
#include <vector>

#include "tests/runtime/fixture.h"

namespace {

using namespace rtest;
using rt::EventType;
using Strings = std::vector<std::string>;

// Each test begins with the root on frame 2 of 5 and "a" on frame 2 of 3, both playing. That is
// why the expected reports say frame 2.
class Missing : public StageTest {
protected:
    void SetUp() override {
        define(clipDef("Root", 5, {{"two", 2}}, {place("a", "A", 1, 5)}));
        define(clipDef("A", 3, {}, {place("b", "Kid", 1, 3)}));
        define(clipDef("Kid", 1));
        // The root notes each frame it arrives at, so a jump that wrongly ran an action would
        // leave a note.
        use<Recorder<5>>("Root");
        start("Root");
        tick();  // the root shows 2, a shows 2
        clearTrace();
    }
    // Looks for substrings, so the wording of a message may change as long as the name stays.
    // Passing the name with its quotes makes the match strict: "'ghost'" is not found in
    // "'a.ghost'".
    bool mentions(const rt::Report& r, std::string_view clipText, int frame, std::string_view name) {
        return r.clip.find(clipText) != std::string::npos && r.frame == frame &&
               r.message.find(name) != std::string::npos;
    }
};

TEST_F(Missing, AMissingLabelOrFrameDoesNothingAndIsReportedOnceWithClipAndFrame) {
    // Calling reports() also keeps TearDown from failing on them. The reference follows the
    // stage's own list, so r.size() grows as the test goes on.
    const auto& r = reports();
    // Eight calls made three times yield seven reports. The repeats add nothing, and
    // playFrom("nowhere") and holdAt("nowhere") on the root share one. The same label on "a"
    // counts separately, as do the two NoScene calls, which ask for different frames.
    for (int i = 0; i < 3; ++i) {
        root().playFrom("nowhere");
        root().holdAt("nowhere");
        root().playFrom("nowhere", "NoScene");
        root().holdAt(6);
        root().playFrom(0);
        root().playFrom(-1);
        root().holdAt(1, "NoScene");
        clip("a").holdAt("nowhere");
    }
    EXPECT_EQ(root().currentFrame(), 2);
    EXPECT_TRUE(root().isPlaying());
    EXPECT_EQ(clip("a").currentFrame(), 2);
    EXPECT_TRUE(clip("a").isPlaying());
    EXPECT_TRUE(notes().empty());  // no action ran
    ASSERT_EQ(r.size(), 7u);
    EXPECT_TRUE(mentions(r[0], "root", 2, "'nowhere'")) << r[0].clip << " " << r[0].message;
    EXPECT_TRUE(mentions(r[1], "root", 2, "NoScene")) << r[1].message;
    EXPECT_TRUE(mentions(r[2], "root", 2, "6")) << r[2].message;
    EXPECT_TRUE(mentions(r[3], "root", 2, "0")) << r[3].message;
    EXPECT_TRUE(mentions(r[4], "root", 2, "-1")) << r[4].message;
    EXPECT_TRUE(mentions(r[5], "root", 2, "NoScene")) << r[5].message;
    EXPECT_TRUE(mentions(r[6], "a", 2, "'nowhere'")) << r[6].clip << " " << r[6].message;
    EXPECT_EQ(trace.of("report").size(), 7u);
    EXPECT_NE(trace.of("report")[0].find("frame=2"), std::string::npos) << trace.of("report")[0];
    // The same miss at another frame is another report: it is another place in the story.
    tick();
    // The tick took the root to frame 3, and the frame is part of what makes a report distinct.
    root().playFrom("nowhere");
    ASSERT_EQ(r.size(), 8u);
    EXPECT_EQ(r[7].frame, 3);
}

TEST_F(Missing, AMissingInstanceIsReportedOnceAndYieldsAStandInThatTakesEveryCall) {
    const auto& r = reports();
    rt::Clip& ghost = root().at("ghost");
    EXPECT_TRUE(ghost.isAbsent());
    EXPECT_EQ(&ghost, &stage().absent());
    EXPECT_EQ(&root().at("ghost"), &ghost);
    // A path is reported whole, under the clip it was asked of: "a" exists, yet the report names
    // the root and 'a.ghost'.
    EXPECT_EQ(&root().at("a.ghost"), &ghost);  // part of the path exists
    EXPECT_EQ(&clip("a").at("b.deeper"), &ghost);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_TRUE(mentions(r[0], "root", 2, "'ghost'")) << r[0].clip << " " << r[0].message;
    EXPECT_TRUE(mentions(r[1], "root", 2, "'a.ghost'")) << r[1].message;
    EXPECT_TRUE(mentions(r[2], "a", 2, "'b.deeper'")) << r[2].clip << " " << r[2].message;

    // A chain of calls on the stand-in does nothing, reports nothing more, and
    // leaves it as it was for the next miss.
    rt::Clip& chained = ghost.at("further").at("and.further");
    EXPECT_EQ(&chained, &ghost);
    chained.playFrom(3);
    chained.playFrom("two");
    chained.holdAt(1, "S");
    chained.play();
    chained.setX(5);
    chained.setY(5);
    chained.setScaleX(3);
    chained.setRotation(45);
    chained.setAlpha(0);
    chained.setVisible(false);
    chained.setMatrix(rt::Matrix::compose(1, 2, 3, 4, 5));
    rt::ColorTransform red;
    red.redOffset = 255;
    chained.setColorTransform(red);
    chained.setFilters({{"blur", {2}}});
    chained.addListener(EventType::press, {}, "p", noting("stand-in pressed"));
    chained.addListener(EventType::enterFrame, {}, "t", noting("stand-in ticked"));
    // A tween id of 0 means that none was started.
    EXPECT_EQ(stage().startTween(chained, rt::TweenProperty::x, 0, 1, 0, {}), 0u);
    EXPECT_EQ(chained.child("x"), nullptr);
    EXPECT_EQ(chained.findPath("x.y"), nullptr);
    EXPECT_EQ(chained.numChildren(), 0u);
    stage().queuePress(chained.id());
    tick(2);
    EXPECT_EQ(notes(), (Strings{"root f3", "root f4"}));
    EXPECT_EQ(r.size(), 3u);

    const rt::Clip& fresh = root().at("ghost");
    EXPECT_EQ(fresh.currentFrame(), 1);
    EXPECT_FALSE(fresh.isPlaying());
    EXPECT_EQ(fresh.matrix(), rt::Matrix{});
    EXPECT_EQ(fresh.alpha(), 1);
    EXPECT_TRUE(fresh.visible());
    EXPECT_EQ(fresh.colorTransform(), rt::ColorTransform{});
    EXPECT_TRUE(fresh.filters().empty());
    EXPECT_FALSE(fresh.hasListener(EventType::press, {}, "p"));
    EXPECT_EQ(fresh.currentLabel(), "");
}

TEST_F(Missing, TheStandInHasNoPerFrameTickEvenWhenAFreeOneHasTheSameName) {
    stage().addListener(EventType::enterFrame, {}, "t", noting("free tick"));
    EXPECT_FALSE(stage().absent().hasListener(EventType::enterFrame, {}, "t"));
}

// Binds actions to frames its definition lacks, and one that exists.
class BadBindings : public TestClip {
public:
    // The three bad bindings come before the good one, so the test also shows that a failed
    // binding does not stop those after it. Their order here is the order of the reports.
    BadBindings() {
        action(9, &BadBindings::arrive);
        action("Nope", 1, &BadBindings::arrive);
        action(0, &BadBindings::arrive);
        action(2, &BadBindings::arrive);
    }

private:
    void arrive() { noteFrame(); }
};

using MissingAtCreation = StageTest;

TEST_F(MissingAtCreation, ActionsOnMissingFramesAndPlacementsOfUnknownTypesAreReported) {
    // "odd" is placed before "bad", so the unknown type is reported first and the three bindings
    // of "bad" follow.
    define(clipDef("Root", 2, {}, {place("odd", "Unknown", 1, 2), place("bad", "Bad", 1, 2)}));
    define(clipDef("Bad", 3));
    use<BadBindings>("Bad");
    start("Root");
    const auto& r = reports();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_NE(r[0].message.find("'Unknown'"), std::string::npos) << r[0].message;
    EXPECT_NE(r[0].message.find("'odd'"), std::string::npos) << r[0].message;
    EXPECT_NE(r[1].message.find("9"), std::string::npos) << r[1].message;
    EXPECT_NE(r[2].message.find("Nope"), std::string::npos) << r[2].message;
    EXPECT_NE(r[3].message.find("0"), std::string::npos) << r[3].message;
    // The rest is there and works.
    EXPECT_EQ(root().child("odd"), nullptr);
    // An assertion, since nothing below makes sense if the unknown type had kept its later sibling
    // from being placed.
    ASSERT_NE(root().child("bad"), nullptr);
    tick();
    EXPECT_EQ(notes(), (Strings{"bad f2"}));
    // The root has two frames, so these ticks take it through 1, 2 and 1, past the placement of
    // "odd" again.
    tick(3);
    EXPECT_EQ(r.size(), 4u);  // not again as the frames come round
}

}  // namespace
