// Re-entrant moves and clips leaving the stage while their own code runs.
// Run under AddressSanitizer: a clip freed too early shows up as a use after free.
#include <string>
#include <vector>

#include "tests/runtime/fixture.h"

namespace {

using namespace rtest;
using rt::EventType;
using Strings = std::vector<std::string>;

// Frame 2 jumps to frame 2, forever.
class SelfJumper : public TestClip {
public:
    SelfJumper() { action(2, &SelfJumper::again); }
    int runs = 0;

private:
    void again() {
        ++runs;
        playFrom(2);
    }
};

// Frames 2 and 3 hold each other.
class PingPong : public TestClip {
public:
    PingPong() {
        action(2, &PingPong::ping);
        action(3, &PingPong::pong);
    }
    int runs = 0;

private:
    void ping() {
        ++runs;
        holdAt(3);
    }
    void pong() {
        ++runs;
        holdAt(2);
    }
};

using Reentry = StageTest;

TEST_F(Reentry, AnActionThatJumpsToItsOwnFrameIsCutOffAndReportedOnce) {
    define(clipDef("Root", 3));
    use<SelfJumper>("Root");
    start("Root");
    tick();
    const int runs = rootAs<SelfJumper>().runs;
    EXPECT_GT(runs, 1);
    EXPECT_LT(runs, 1000);
    const auto& r = reports();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].frame, 2);
    // The clip is usable afterwards: it shows frame 2 and plays on.
    EXPECT_EQ(root().currentFrame(), 2);
    tick();
    EXPECT_EQ(root().currentFrame(), 3);
    tick(2);  // round again: cut off again, not reported again
    EXPECT_EQ(r.size(), 1u);
}

TEST_F(Reentry, TwoFramesThatHoldEachOtherAreCutOff) {
    define(clipDef("Root", 3));
    use<PingPong>("Root");
    start("Root");
    tick();
    EXPECT_LT(rootAs<PingPong>().runs, 1000);
    EXPECT_FALSE(root().isPlaying());
    EXPECT_EQ(reports().size(), 1u);
}

// A level that, from its own frame 2 action, sends the story to scene S2 (which
// removes the level) and then goes on using itself.
class Level : public TestClip {
public:
    Level() {
        action(1, &Level::first);
        action(2, &Level::leave);
    }
    std::string afterwards;

private:
    void first() { note("level starts"); }
    void leave() {
        stage().root().playFrom(1, "S2");
        afterwards = "still here at f" + std::to_string(currentFrame()) + " as " + name();
        note(afterwards);
    }
};

// A level that leaves from the action of its very first frame, while the parent is
// still placing its children.
class EagerLevel : public TestClip {
public:
    EagerLevel() { action(1, &EagerLevel::leave); }

private:
    void leave() {
        stage().root().playFrom("ending", "S2");
        note("left from f1");
    }
};

// A button inside a level that ends the level from its own click handler.
class Button : public TestClip {
protected:
    void onCreated() override {
        listen(*this, EventType::click, "click", &Button::clicked);
        listen(*this, EventType::click, "second", &Button::second);
    }

private:
    void clicked(rt::Event&) {
        stage().root().playFrom(1, "S2");
        note("clicked and still here");
    }
    void second(rt::Event&) { note("second handler"); }
};

class SceneChange : public StageTest {
protected:
    // The root: S1 (1-3) places `type` as "level" over 1-3; S2 (4-5) places an "outro".
    void build(const std::string& type) {
        rt::ClipDef d = clipDef("Root", 5, {{"ending", 5}},
                                {place("level", type, 1, 3), place("outro", "Kid", 4, 5)});
        d.scenes = {{"S1", 1, 3}, {"S2", 4, 2}};
        define(d);
        define(clipDef("Kid", 1));
        start("Root");
    }
};

TEST_F(SceneChange, ASceneChangeFromALevelsOwnActionIsSafe) {
    define(clipDef("Level", 3));
    use<Level>("Level");
    build("Level");
    const rt::ClipId level = clip("level").id();
    root().stop();
    tick();
    EXPECT_EQ(root().currentScene(), "S2");
    EXPECT_EQ(root().child("level"), nullptr);
    EXPECT_NE(root().child("outro"), nullptr);
    EXPECT_EQ(stage().get(level), nullptr);
    EXPECT_EQ(notes(), (Strings{"level level starts", "level still here at f2 as level"}));
    tick(3);
}

TEST_F(SceneChange, ASceneChangeFromTheActionOfALevelsFirstFrameIsSafe) {
    define(clipDef("Level", 3));
    use<EagerLevel>("Level");
    build("Level");
    EXPECT_EQ(root().currentScene(), "S2");
    EXPECT_EQ(root().currentLabel(), "ending");
    EXPECT_EQ(root().child("level"), nullptr);
    EXPECT_EQ(notes(), (Strings{"level left from f1"}));
    tick(3);
}

TEST_F(SceneChange, ASceneChangeFromAButtonsOwnHandlerIsSafeAndEndsItsDispatch) {
    rt::ClipDef level = clipDef("Level", 3, {}, {place("button", "Button", 1, 3)});
    define(level);
    define(boxDef("Button", {0, 0, 10, 10}));
    use<Button>("Button");
    build("Level");
    root().stop();
    rt::Clip& button = clip("level.button");
    stage().queueClick(button.id());
    root().addListener(EventType::click, {}, "root", noting("root hears the click"));
    tick();
    EXPECT_EQ(root().currentScene(), "S2");
    // The button's other handler went with it; the event still reaches the root.
    EXPECT_EQ(notes(), (Strings{"level.button clicked and still here", "root hears the click"}));
    tick(2);
}

TEST_F(Reentry, AHandlerWhoseOwnerLeftEarlierInTheSameDispatchDoesNotRun) {
    define(clipDef("Root", 2, {}, {place("kid", "Kid", 1, 1), place("stays", "Kid", 1, 2)}));
    define(clipDef("Kid", 1));
    start("Root");
    root().stop();
    const rt::ClipId kid = clip("kid").id();
    stage().addListener(EventType::deactivate, root().id(), "first", [this](rt::Event&) {
        note("root sends the kid away");
        root().holdAt(2);
    });
    stage().addListener(EventType::deactivate, kid, "second", noting("kid's handler"));
    stage().addListener(EventType::deactivate, {}, "third", noting("free handler"));
    clip("stays").addListener(EventType::press, kid, "kid's press", noting("kid's press on stays"));
    stage().addListener(EventType::enterFrame, kid, "kid's tick", noting("kid's tick"));
    stage().queueDeactivate();
    stage().queuePress(clip("stays").id());
    tick();
    EXPECT_EQ(notes(), (Strings{"root sends the kid away", "free handler"}));
}

TEST_F(Reentry, APerFrameTickOfAClipRemovedByAnEarlierTickDoesNotRun) {
    define(clipDef("Root", 2, {}, {place("kid", "Kid", 1, 1)}));
    define(clipDef("Kid", 1));
    start("Root");
    root().stop();
    root().addListener(EventType::enterFrame, {}, "mover", [this](rt::Event&) {
        if (root().currentFrame() == 1) root().holdAt(2);
    });
    clip("kid").addListener(EventType::enterFrame, {}, "on kid", noting("on kid"));
    stage().addListener(EventType::enterFrame, clip("kid").id(), "owned by kid", noting("owned by kid"));
    tick();
    EXPECT_TRUE(notes().empty());
}

TEST_F(Reentry, AStaleClipIdResolvesToNullEvenWhenItsSlotIsReused) {
    define(clipDef("Root", 2, {}, {place("kid", "Kid", 1, 1)}));
    define(clipDef("Kid", 1));
    start("Root");
    root().stop();
    const rt::ClipId old = clip("kid").id();
    EXPECT_EQ(stage().get(old), &clip("kid"));
    std::vector<rt::ClipId> later;
    for (int i = 0; i < 4; ++i) {
        root().holdAt(2);
        tick();  // frees what left
        root().holdAt(1);
        later.push_back(clip("kid").id());
        EXPECT_EQ(stage().get(old), nullptr);
    }
    bool reused = false;
    for (const rt::ClipId& id : later) {
        EXPECT_NE(id, old);
        reused = reused || id.index == old.index;
    }
    EXPECT_TRUE(reused);  // the point of the generation
    EXPECT_EQ(stage().get(later.back()), &clip("kid"));
    EXPECT_EQ(stage().get(rt::ClipId{}), nullptr);
    EXPECT_EQ(stage().get(rt::ClipId{100000, 0}), nullptr);
}

TEST_F(Reentry, ARemovalNoticeThatMovesTheParentFiresOnce) {
    define(clipDef("Root", 4, {}, {place("kid", "Kid", 1, 1)}));
    define(clipDef("Kid", 1));
    start("Root");
    root().stop();
    clip("kid").addListener(EventType::removed, {}, "gone", [this](rt::Event&) {
        note("kid removed");
        root().holdAt(4);  // the handler moves on again, which the kid's leaving started
    });
    root().holdAt(2);
    EXPECT_EQ(notes(), (Strings{"kid removed"}));
    EXPECT_EQ(root().currentFrame(), 4);
    EXPECT_EQ(root().child("kid"), nullptr);
    EXPECT_TRUE(stage().reports().empty());
}

// A child whose first action moves its parent within the child's own placement.
class Nudger : public TestClip {
public:
    Nudger() { action(1, &Nudger::nudge); }

private:
    void nudge() { parent()->holdAt(3); }
};

TEST_F(Reentry, AChildMovingItsParentWhileBeingPlacedKeepsItsInstance) {
    define(clipDef("Root", 4, {}, {place("kid", "Kid", 2, 4)}));
    define(clipDef("Kid", 1));
    use<Nudger>("Kid");
    use<Recorder<4>>("Root");
    start("Root");
    tick();  // the root shows 2, which places the kid, which moves the root to 3
    EXPECT_EQ(root().currentFrame(), 3);
    EXPECT_FALSE(root().isPlaying());
    ASSERT_NE(root().child("kid"), nullptr);
    EXPECT_EQ(root().numChildren(), 1u);
    const Strings n = notes();
    ASSERT_FALSE(n.empty());
    EXPECT_EQ(n.back(), "root f3");
}

}  // namespace
