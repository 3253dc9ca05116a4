// Frames, labels, scenes and frame actions of one timeline.
#include <string>
#include <vector>

#include "tests/runtime/fixture.h"

namespace {

using namespace rtest;
using Strings = std::vector<std::string>;

using Timeline = StageTest;

TEST_F(Timeline, FramesCountFromOneAndPlayingPastTheEndContinuesAtFrameOne) {
    define(clipDef("Root", 3));
    use<Recorder<3>>("Root");
    start("Root");
    EXPECT_EQ(root().currentFrame(), 1);
    EXPECT_EQ(root().totalFrames(), 3);
    EXPECT_TRUE(root().isPlaying());
    tick(4);
    EXPECT_EQ(notes(), (Strings{"root f1", "root f2", "root f3", "root f1", "root f2"}));
    EXPECT_EQ(root().currentFrame(), 2);
}

TEST_F(Timeline, CurrentLabelIsTheNearestLabelAtOrBeforeTheFrame) {
    define(clipDef("Root", 7, {{"middle", 4}, {"intro", 2}, {"end", 7}}));
    start("Root");
    const std::vector<std::pair<int, std::string>> cases = {
        {1, ""}, {2, "intro"}, {3, "intro"}, {4, "middle"}, {6, "middle"}, {7, "end"}};
    for (const auto& [frame, label] : cases) {
        root().holdAt(frame);
        EXPECT_EQ(root().currentFrame(), frame);
        EXPECT_EQ(root().currentLabel(), label) << "frame " << frame;
    }
    EXPECT_TRUE(root().hasLabel("middle"));
    EXPECT_EQ(root().labelFrame("middle"), 4);
    EXPECT_FALSE(root().hasLabel("nowhere"));
    EXPECT_EQ(root().labelFrame("nowhere"), 0);
}

class Mover : public TestClip {
public:
    Mover() {
        for (int f = 1; f <= 8; ++f) action(f, &Mover::arrive);
        action(2, &Mover::jumpAhead);
    }

private:
    void arrive() { noteFrame(); }
    // A move inside an action: the target runs before the call returns, and
    // the rest of this action sees the new frame.
    void jumpAhead() {
        note("jumping from f" + std::to_string(currentFrame()));
        playFrom(5);
        note("back at f" + std::to_string(currentFrame()));
    }
};

TEST_F(Timeline, FrameActionsRunOnArrivalByPlayingAndOnEveryLanding) {
    define(clipDef("Root", 6, {{"four", 4}}));
    use<Recorder<6>>("Root");
    start("Root");
    tick();  // plays on to 2
    root().holdAt(3);
    EXPECT_FALSE(root().isPlaying());
    root().holdAt(3);  // the frame it already shows: runs again
    root().playFrom(3);
    EXPECT_TRUE(root().isPlaying());
    root().playFrom("four");
    root().holdAt("four");
    EXPECT_EQ(notes(), (Strings{"root f1", "root f2", "root f3", "root f3", "root f3",
                                "root f4", "root f4"}));
    clearTrace();
    tick(3);  // held: no frame shown again, no action
    EXPECT_EQ(root().currentFrame(), 4);
    EXPECT_TRUE(notes().empty());
}

TEST_F(Timeline, AMoveInsideAnActionTakesEffectAtOnceAndIsNotAdvancedAgainThatTick) {
    define(clipDef("Root", 8));
    use<Mover>("Root");
    start("Root");
    clearTrace();
    tick();
    EXPECT_EQ(notes(), (Strings{"root jumping from f2", "root f5", "root back at f5"}));
    EXPECT_EQ(root().currentFrame(), 5);
    EXPECT_TRUE(root().isPlaying());
    clearTrace();
    tick();
    EXPECT_EQ(notes(), (Strings{"root f6"}));
}

TEST_F(Timeline, AMoveInsideAHandlerTakesEffectAtOnceAndIsNotAdvancedAgainThatTick) {
    rt::ClipDef d = clipDef("Root", 8);
    d.hit.kind = rt::HitShape::Kind::rect;
    d.hit.area = {0, 0, 10, 10};
    define(d);
    use<Recorder<8>>("Root");
    start("Root");
    root().addListener(rt::EventType::press, {}, "jump", [this](rt::Event&) {
        root().playFrom(6);
        note("handler sees f" + std::to_string(root().currentFrame()));
    });
    clearTrace();
    stage().queuePress(root().id());
    tick();
    EXPECT_EQ(notes(), (Strings{"root f6", "handler sees f6"}));
    EXPECT_EQ(root().currentFrame(), 6);
    tick();
    EXPECT_EQ(root().currentFrame(), 7);
}

TEST_F(Timeline, StopHoldsTheFrameAndPlayContinuesFromIt) {
    define(clipDef("Root", 4));
    use<Recorder<4>>("Root");
    start("Root");
    tick();
    root().stop();
    EXPECT_FALSE(root().isPlaying());
    clearTrace();
    tick(5);
    EXPECT_EQ(root().currentFrame(), 2);
    EXPECT_TRUE(notes().empty());
    root().play();
    root().play();  // twice is still one step per tick
    tick();
    EXPECT_EQ(notes(), (Strings{"root f3"}));
}

// Notes the scene and frame of every frame of both scenes.
class ScenesRoot : public TestClip {
public:
    ScenesRoot() {
        for (int f = 1; f <= 4; ++f) action("S1", f, &ScenesRoot::arrive);
        for (int f = 1; f <= 3; ++f) action("S2", f, &ScenesRoot::arrive);
    }

protected:
    void onSceneChange(std::string_view) override {
        note("enters " + std::string(currentScene()) + " children=" + std::to_string(numChildren()));
    }

private:
    void arrive() { note(std::string(currentScene()) + " f" + std::to_string(currentFrame())); }
};

class ScenesTest : public StageTest {
protected:
    void SetUp() override {
        // S1: absolute 1-4, S2: absolute 5-7; "again" is a label of both scenes.
        rt::ClipDef d = clipDef("Root", 7, {{"again", 2}, {"late", 3}, {"again", 6}, {"mid", 6}});
        d.scenes = {{"S1", 1, 4}, {"S2", 5, 3}};
        d.children = {place("kid", "Kid", 5, 7)};  // S2 only
        define(d);
        define(clipDef("Kid", 1));
        use<ScenesRoot>("Root");
        start("Root");
    }
};

TEST_F(ScenesTest, FramesLabelsAndLengthAreThoseOfTheCurrentScene) {
    EXPECT_EQ(root().currentScene(), "S1");
    EXPECT_EQ(root().totalFrames(), 4);
    root().holdAt(1, "S2");
    EXPECT_EQ(root().currentScene(), "S2");
    EXPECT_EQ(root().currentFrame(), 1);
    EXPECT_EQ(root().absoluteFrame(), 5);
    EXPECT_EQ(root().totalFrames(), 3);
    // S1's labels do not reach into S2.
    EXPECT_EQ(root().currentLabel(), "");
    root().holdAt(3, "S2");
    EXPECT_EQ(root().currentLabel(), "mid");
    EXPECT_EQ(root().labelFrame("mid"), 2);
}

TEST_F(ScenesTest, PlayFromAndHoldAtTakeAFrameOrLabelOfANamedScene) {
    root().playFrom("mid", "S2");
    root().holdAt(3, "S1");
    root().playFrom(3, "S2");
    root().holdAt("again", "S1");
    EXPECT_EQ(notes(), (Strings{"root S1 f1", "root enters S2 children=0", "root S2 f2", "root enters S1 children=1",
                                "root S1 f3", "root enters S2 children=0", "root S2 f3",
                                "root enters S1 children=1", "root S1 f2"}));
    EXPECT_FALSE(root().isPlaying());
}

TEST_F(ScenesTest, OnlyEnteringAnotherSceneIsAnnouncedAndBeforeItsChildrenArePlaced) {
    // The start is no entry; moves within a scene are none either.
    root().holdAt(3);
    root().playFrom("again");
    root().holdAt(2, "S2");
    root().holdAt(3, "S2");
    root().holdAt("late");
    // The announcement of S1 still sees S2's child, which leaves after it.
    EXPECT_EQ(notes(), (Strings{"root S1 f1", "root S1 f3", "root S1 f2", "root enters S2 children=0", "root S2 f2",
                                "root S2 f3", "root enters S1 children=1", "root S1 f3"}));
}

TEST_F(ScenesTest, UnscopedMovesStayInTheCurrentSceneFirst) {
    root().holdAt(1, "S2");
    root().holdAt(2);  // frame 2 of S2, not of S1
    EXPECT_EQ(root().absoluteFrame(), 6);
    root().holdAt("again");  // both scenes have it: the current one wins
    EXPECT_EQ(root().absoluteFrame(), 6);
    root().holdAt("late");  // only S1 has it
    EXPECT_EQ(root().currentScene(), "S1");
    EXPECT_EQ(root().currentFrame(), 3);
}

TEST_F(ScenesTest, PlayingOnCrossesSceneBoundariesAndWrapsToTheFirstScene) {
    root().playFrom(3, "S1");
    clearTrace();
    tick(6);
    EXPECT_EQ(notes(), (Strings{"root S1 f4", "root enters S2 children=0", "root S2 f1", "root S2 f2", "root S2 f3",
                                "root enters S1 children=1", "root S1 f1", "root S1 f2"}));
    EXPECT_EQ(trace.of("scene"), (Strings{"S2", "S1"}));
}

// The story timeline hears of each scene it enters before anything of the new
// frame runs, so that what belonged to the scene left can go first.
class SceneWatcher : public ScenesRoot {
    void onSceneChange(std::string_view left) override {
        note("left " + std::string(left) + " for " + std::string(currentScene()));
    }
};

using SceneEntry = StageTest;

TEST_F(SceneEntry, TheRootHearsOfEachOtherSceneBeforeItsFrameRuns) {
    rt::ClipDef d = clipDef("Root", 7, {}, {place("kid", "Kid", 5, 7)});
    d.scenes = {{"S1", 1, 4}, {"S2", 5, 3}};
    define(d);
    define(clipDef("Kid", 1));
    use<SceneWatcher>("Root");
    use<Recorder<1>>("Kid");
    start("Root");
    root().holdAt(2);  // within the scene: no change
    root().holdAt(1, "S2");
    root().holdAt(3, "S2");
    root().playFrom(4, "S1");
    tick();  // playing on into S2
    EXPECT_EQ(notes(), (Strings{"root S1 f1", "root S1 f2", "root left S1 for S2", "kid f1", "root S2 f1",
                                "root S2 f3", "root left S2 for S1", "root S1 f4", "root left S1 for S2",
                                "kid f1", "root S2 f1"}));
}

}  // namespace
