// App events, the Back key, frame rate and input mode settings, and the order
// of the work one tick does.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/runtime/fixture.h"

namespace {

using namespace rtest;
using rt::EventType;
using Strings = std::vector<std::string>;

// Tests here share a two-frame root whose child sits on frame 1 alone. A test queues events or
// changes settings on the stage, runs ticks, then compares the notes its handlers left and the
// trace entries of one category. Queued events do nothing until a tick runs.
class App : public StageTest {
protected:
    void SetUp() override {
        define(clipDef("Root", 2, {}, {place("kid", "Kid", 1, 1)}));
        define(clipDef("Kid", 1));
        start("Root");
        // A stopped root stays on frame 1 across ticks. If it played on, the first tick would show
        // frame 2 and the kid, with the handlers it owns, would be gone.
        root().stop();
    }
};

TEST_F(App, DeactivateAndActivateGoToTheirHandlersInRegistrationOrderAndAreTraced) {
    // Registration mixes the two event types and three kinds of owner (the kid, the root, none),
    // so the expected order can come neither from owners nor from the order of the types. The two
    // events run in queue order, and within an event its handlers run in the order they were
    // added.
    stage().addListener(EventType::deactivate, clip("kid").id(), "handleDeactivateA", noting("off A"));
    stage().addListener(EventType::activate, root().id(), "handleActivateA", noting("on A"));
    stage().addListener(EventType::deactivate, root().id(), "handleDeactivateB", noting("off B"));
    stage().addListener(EventType::activate, {}, "handleActivateB", noting("on B"));
    stage().queueDeactivate();
    stage().queueActivate();
    tick();
    EXPECT_EQ(notes(), (Strings{"off A", "off B", "on A", "on B"}));
    // The trace has one entry per event, however many handlers ran: two here for four notes.
    EXPECT_EQ(trace.of("app"), (Strings{"deactivate", "activate"}));
}

TEST_F(App, TrackNamesAreTheLiveDeactivateHandlersNamedHandleDeactivate) {
    // A track name is what follows "handleDeactivate" in the handler's name, so this one gives
    // "Music". The later registrations each miss one condition: the prefix, the event type, or
    // still being armed.
    stage().addListener(EventType::deactivate, root().id(), "handleDeactivateMusic", noting(""));
    stage().addListener(EventType::deactivate, clip("kid").id(), "handleDeactivateVoice", noting(""));
    stage().addListener(EventType::deactivate, root().id(), "somethingElse", noting(""));
    stage().addListener(EventType::activate, root().id(), "handleDeactivateWrongType", noting(""));
    stage().addListener(EventType::deactivate, root().id(), "handleDeactivateGone", noting(""));
    stage().removeListener(EventType::deactivate, root().id(), "handleDeactivateGone");
    EXPECT_EQ(stage().trackNames(), (Strings{"Music", "Voice"}));
    // The handler is armed on the stage but owned by the kid, so it goes when the kid leaves. That
    // happens inside holdAt, with no tick in between.
    root().holdAt(2);  // the kid, owner of Voice, leaves
    EXPECT_EQ(stage().trackNames(), (Strings{"Music"}));
}

TEST_F(App, AnEventQueuedWhileDispatchingWaitsForTheNextTick) {
    stage().addListener(EventType::deactivate, {}, "requeue", [this](rt::Event&) {
        note("deactivated");
        // The activate event joins the queue while the tick is already working through it. It is
        // held over, so a handler that queues events cannot prolong the current tick.
        stage().queueActivate();
    });
    stage().addListener(EventType::activate, {}, "a", noting("activated"));
    stage().queueDeactivate();
    tick();
    EXPECT_EQ(notes(), (Strings{"deactivated"}));
    tick();
    EXPECT_EQ(notes(), (Strings{"deactivated", "activated"}));
}

TEST_F(App, TheBackKeyRunsTheDeviceDefaultUnlessAHandlerPreventsIt) {
    stage().queueKeyBack();
    tick();
    // With no handler armed at all, the press still reaches the device default.
    EXPECT_EQ(backDefaults, 1);

    // Listening alone does not cancel: this handler only notes the key, so the default runs again
    // and the count goes from 1 to 2.
    stage().addListener(EventType::keyDown, root().id(), "look", [this](rt::Event& e) {
        note(e.key == rt::Key::back ? "back" : "other key");
    });
    stage().queueKeyBack();
    tick();
    EXPECT_EQ(backDefaults, 2);

    // Added after "look", so the key is noted before the default is prevented. Preventing the
    // default does not stop the other handler.
    stage().addListener(EventType::keyDown, root().id(), "cancel", [](rt::Event& e) { e.preventDefault(); });
    stage().queueKeyBack();
    tick();
    EXPECT_EQ(backDefaults, 2);
    EXPECT_EQ(notes(), (Strings{"back", "back"}));
    // Three presses so far give three trace entries, the prevented one included, but two notes,
    // because "look" was not yet armed for the first.
    EXPECT_EQ(trace.of("key"), (Strings{"back", "back", "back"}));

    // Without the canceller, the default is back.
    stage().removeListener(EventType::keyDown, root().id(), "cancel");
    stage().queueKeyBack();
    tick();
    EXPECT_EQ(backDefaults, 3);
}

TEST_F(App, WithoutADeviceDefaultTheBackKeyIsOnlyAnEvent) {
    // A second stage built on the fixture's services, with the last one, the Back default, left
    // empty. The press must then reach handlers without a call through the empty function, and the
    // fixture's own counter must stay at 0.
    rt::Stage bare(rt::Services{assets, factory, sound, web, store, random, device, trace, {}});
    ASSERT_TRUE(bare.start("Root"));
    int seen = 0;
    bare.addListener(EventType::keyDown, {}, "k", [&](rt::Event&) { ++seen; });
    bare.queueKeyBack();
    bare.tick(1.0 / 30);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(backDefaults, 0);
}

TEST_F(App, FrameRateTakesPositiveFiniteValuesAndTracesEachChange) {
    EXPECT_EQ(stage().frameRate(), 30);
    stage().setFrameRate(24);
    EXPECT_EQ(stage().frameRate(), 24);
    // Zero, a negative, NaN and infinity are ignored: the rate stays at the last accepted 24 and
    // does not fall back to the initial 30.
    for (double bad : {0.0, -12.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        stage().setFrameRate(bad);
        EXPECT_EQ(stage().frameRate(), 24) << bad;
    }
    stage().setFrameRate(12.5);
    EXPECT_EQ(stage().frameRate(), 12.5);
    // Neither the initial rate nor the four rejected values leave an entry.
    EXPECT_EQ(trace.of("fps"), (Strings{"24", "12.5"}));
}

TEST_F(App, InputModeChangesAreTraced) {
    stage().setInputMode(rt::InputMode::gestures);
    stage().setInputMode(rt::InputMode::touchPoints);
    // The traced word is not always the enumerator's name: touchPoints is written as "touch".
    EXPECT_EQ(trace.of("input-mode"), (Strings{"gestures", "touch"}));
}

// --- the order of one tick

// Notes each frame it shows; on frame 2 it starts a tween that ends at once.
class Ordered : public TestClip {
public:
    Ordered() {
        action(2, &Ordered::second);
        action(3, &Ordered::third);
    }

private:
    void second() {
        note("advance to f2");
        // A duration of 0 moves x from 0 to 10 within the tick that starts the tween. The finish
        // callback still waits for the next tick, which is what separates "tween end" from "tween
        // finish" in the expected lines.
        stage().startTween(*this, rt::TweenProperty::x, 0, 10, 0, [this] { note("tween finish"); });
    }
    void third() { note("advance to f3"); }
};

using TickOrder = StageTest;

TEST_F(TickOrder, InputThenAdvanceThenPerFrameTicksThenTweensWhoseFinishRunsNextTick) {
    define(clipDef("Root", 3, {}, {place("kid", "Kid", 1, 3)}));
    define(boxDef("Kid", {0, 0, 10, 10}, 3));
    use<Ordered>("Kid");
    start("Root");
    rt::Clip& kid = clip("kid");
    kid.addListener(EventType::press, {}, "in", noting("input"));
    // Reading x inside the handler dates it against the tweens: in tick 1 it sees 0, since tweens
    // have not moved yet, and in tick 2 it sees 10.
    kid.addListener(EventType::enterFrame, {}, "tick",
                    [&](rt::Event&) { note("per-frame tick sees x=" + rt::formatNumber(kid.x())); });
    // Queued once before both ticks, so the input note appears in tick 1 alone.
    stage().queuePress(kid.id());
    tick(2);
    Strings lines;
    for (const std::string& l : trace.text())
        if (l.find(" note ") != std::string::npos || l.find(" tween ") != std::string::npos) lines.push_back(l);
    // The leading number is the tick. Tick 1 goes input, advance, per-frame handler, tween end.
    // Tick 2 begins with the finish callback held over from tick 1, before the kid advances to
    // frame 3.
    EXPECT_EQ(lines, (Strings{"1 note input", "1 note kid advance to f2", "1 tween start kid x 0 10 0",
                              "1 note per-frame tick sees x=0", "1 tween end kid", "2 note kid tween finish",
                              "2 note kid advance to f3", "2 note per-frame tick sees x=10"}));
}

}  // namespace
