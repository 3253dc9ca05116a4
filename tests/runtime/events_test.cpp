// Handler registration, dispatch snapshots, bubbling and per-frame ticks.
#include <string>
#include <vector>

#include "tests/runtime/fixture.h"

namespace {

using namespace rtest;
using rt::EventType;
using Strings = std::vector<std::string>;

// root > a > b, and c beside a; a leaves when the root shows frame 2.
class Events : public StageTest {
protected:
    // Sets up the tree that the bubbling tests press on. The root is stopped because a is placed
    // on frame 1 alone: the tick inside press would otherwise remove a and b before a second
    // press.
    void SetUp() override {
        define(clipDef("Root", 2, {}, {place("a", "A", 1, 1), place("c", "Box", 1, 2)}));
        rt::ClipDef a = boxDef("A", {0, 0, 100, 100});
        // The child is added to the definition before it is defined, so that a is built with b
        // inside.
        a.children = {place("b", "Box", 1, 1)};
        define(a);
        define(boxDef("Box", {0, 0, 10, 10}));
        start("Root");
        root().stop();
    }
    // Two ids to register under. They belong to clips on the stage, since a handler is dropped
    // when its owner leaves.
    rt::ClipId owner1() { return root().id(); }
    rt::ClipId owner2() { return clip("a").id(); }
    // Queues the press and runs the tick that delivers it, so handlers have finished by the time
    // this returns.
    void press(std::string_view path) {
        stage().queuePress(clip(path).id());
        tick();
    }
};

TEST_F(Events, TheSameOwnerAndNameIsArmedOnceAndTheFirstHandlerStays) {
    rt::Clip& b = clip("a.b");
    // Repeats target, type, owner and name, so the second handler is refused without an error.
    // Each registration after it differs from the first in one of those four and is therefore
    // armed separately.
    b.addListener(EventType::press, owner1(), "h", noting("first"));
    b.addListener(EventType::press, owner1(), "h", noting("second"));
    b.addListener(EventType::press, owner2(), "h", noting("other owner"));
    b.addListener(EventType::press, owner1(), "h2", noting("other name"));
    b.addListener(EventType::release, owner1(), "h", noting("other type"));
    clip("a").addListener(EventType::press, owner1(), "h", noting("other target"));
    press("a.b");
    // The handler on a comes last because the press bubbles up to it after b's own handlers.
    // "other type" is missing since no release was queued.
    EXPECT_EQ(notes(), (Strings{"first", "other owner", "other name", "other target"}));
    // The same goes for handlers on the stage.
    clearTrace();
    stage().addListener(EventType::deactivate, owner1(), "h", noting("stage first"));
    stage().addListener(EventType::deactivate, owner1(), "h", noting("stage second"));
    stage().queueDeactivate();
    tick();
    EXPECT_EQ(notes(), (Strings{"stage first"}));
}

TEST_F(Events, HandlersRunInRegistrationOrderAndRemovingAnUnknownOneChangesNothing) {
    rt::Clip& b = clip("a.b");
    b.addListener(EventType::press, owner2(), "one", noting("one"));
    b.addListener(EventType::press, owner1(), "two", noting("two"));
    b.addListener(EventType::press, {}, "three", noting("three"));
    b.addListener(EventType::press, owner1(), "four", noting("four"));
    // Each of these calls matches "two" or "four" in some parts but not in all, and a removal
    // needs target, type, owner and name together. They run before the press, so a loose match
    // would show as a missing note.
    b.removeListener(EventType::press, owner1(), "never armed");
    b.removeListener(EventType::press, owner2(), "two");      // another owner's name
    b.removeListener(EventType::release, owner1(), "two");    // another type
    clip("a").removeListener(EventType::press, owner1(), "two");  // another target
    stage().removeListener(EventType::press, owner1(), "two");
    press("a.b");
    EXPECT_EQ(notes(), (Strings{"one", "two", "three", "four"}));
    b.removeListener(EventType::press, owner1(), "two");
    b.removeListener(EventType::press, owner1(), "two");  // twice is once
    EXPECT_FALSE(b.hasListener(EventType::press, owner1(), "two"));
    EXPECT_TRUE(b.hasListener(EventType::press, owner1(), "four"));
    clearTrace();
    press("a.b");
    EXPECT_EQ(notes(), (Strings{"one", "three", "four"}));
}

TEST_F(Events, ADispatchRunsTheHandlersThatWereArmedWhenItStarted) {
    rt::Clip& b = clip("a.b");
    // Placed first, so its changes are made while the rest of b's handlers and those of a are
    // still ahead in the same dispatch.
    b.addListener(EventType::press, owner1(), "changer", [&](rt::Event&) {
        note("changer");
        b.removeListener(EventType::press, owner1(), "removed");
        b.addListener(EventType::press, owner1(), "added", noting("added"));
        // Re-arming a name removed during this dispatch: the old one still runs
        // now, the new one only next time.
        b.removeListener(EventType::press, owner1(), "rearmed");
        b.addListener(EventType::press, owner1(), "rearmed", noting("rearmed (new)"));
        // The same on an enclosing clip the event has not reached yet.
        clip("a").addListener(EventType::press, owner1(), "late", noting("a: armed late"));
    });
    b.addListener(EventType::press, owner1(), "removed", noting("removed"));
    b.addListener(EventType::press, owner1(), "rearmed", noting("rearmed (old)"));
    press("a.b");
    // The set is fixed for the whole way up, not clip by clip: "removed" still runs, and the
    // handler just armed on a does not, although a comes after b.
    EXPECT_EQ(notes(), (Strings{"changer", "removed", "rearmed (old)"}));
    clearTrace();
    press("a.b");
    // "changer" runs again here. Its additions of "added" and "late" are refused as already armed,
    // while "rearmed" is again swapped for a new registration, and the one from the first press
    // still runs.
    EXPECT_EQ(notes(), (Strings{"changer", "added", "rearmed (new)", "a: armed late"}));
}

TEST_F(Events, InputBubblesFromTheTouchedClipThroughItsAncestorsToTheStage) {
    auto recorder = [this](std::string at) {
        // The label is captured by value because the handler outlives the call that made it.
        return [this, at](rt::Event& e) {
            note(at + " target=" + (e.target ? who(*e.target) : "-") +
                 " current=" + (e.currentTarget ? who(*e.currentTarget) : "-"));
        };
    };
    clip("a.b").addListener(EventType::press, {}, "r", recorder("b"));
    clip("a").addListener(EventType::press, {}, "r", recorder("a"));
    clip("c").addListener(EventType::press, {}, "r", recorder("c"));  // a sibling: not on the way
    root().addListener(EventType::press, {}, "r", recorder("root"));
    stage().addListener(EventType::press, {}, "r", recorder("stage"));
    press("a.b");
    EXPECT_EQ(notes(), (Strings{"b target=a.b current=a.b", "a target=a.b current=a",
                                "root target=a.b current=root", "stage target=a.b current=-"}));
}

TEST_F(Events, StopPropagationEndsTheWayUpButNotTheCurrentClipsHandlers) {
    clip("a.b").addListener(EventType::click, {}, "1", noting("b"));
    // Registered before a's second handler, so that the test can tell stopping the way up from
    // stopping the handlers of the current clip.
    clip("a").addListener(EventType::click, {}, "1", [this](rt::Event& e) {
        note("a stops");
        e.stopPropagation();
    });
    clip("a").addListener(EventType::click, {}, "2", noting("a again"));
    root().addListener(EventType::click, {}, "1", noting("root"));
    stage().addListener(EventType::click, {}, "1", noting("stage"));
    stage().queueClick(clip("a.b").id());
    tick();
    EXPECT_EQ(notes(), (Strings{"b", "a stops", "a again"}));
    clearTrace();
    // A click on the root begins above a, so a's stopping handler is never reached and both upper
    // handlers run.
    stage().queueClick(root().id());  // above the clip that stops
    tick();
    EXPECT_EQ(notes(), (Strings{"root", "stage"}));
}

TEST_F(Events, AClipRemovedDuringADispatchGetsNoMoreOfIt) {
    clip("a.b").addListener(EventType::press, {}, "1", [this](rt::Event&) {
        note("b moves the root");
        // Both clips go within this call, in the middle of b's own dispatch. The rest of the way
        // is still walked, but clips that are gone are passed over.
        root().holdAt(2);  // a and b leave the stage
    });
    clip("a.b").addListener(EventType::press, {}, "2", noting("b again"));
    clip("a").addListener(EventType::press, {}, "1", noting("a"));
    root().addListener(EventType::press, {}, "1", noting("root"));
    stage().addListener(EventType::press, {}, "1", noting("stage"));
    press("a.b");
    // Removal of a clip outweighs the rule that handlers armed at the start still run: "b again"
    // and "a" are dropped, while the root and the stage, which remain, get the event.
    EXPECT_EQ(notes(), (Strings{"b moves the root", "root", "stage"}));
    EXPECT_EQ(root().child("a"), nullptr);
}

class Ticks : public StageTest {
protected:
    void SetUp() override {
        // The root keeps playing here. The kid leaves when the root reaches frame 3, while the
        // other child spans the whole timeline and survives the wrap too.
        define(clipDef("Root", 3, {}, {place("kid", "Kid", 1, 2), place("other", "Kid", 1, 3)}));
        define(clipDef("Kid", 1));
        start("Root");
    }
    // Adds the event's target to the note, "-" standing for none, which tells a handler armed on a
    // clip from one armed on the stage.
    rt::Handler tickNote(std::string text) {
        return [this, text](rt::Event& e) { note(text + " on " + (e.target ? who(*e.target) : "-")); };
    }
};

TEST_F(Ticks, PerFrameTicksRunEachTickInRegistrationOrder) {
    // Armed in an order that follows neither the tree nor the placements, so one registration
    // order across all targets is what gives the expected list. There is no bubbling: each handler
    // runs once.
    clip("other").addListener(EventType::enterFrame, {}, "t", tickNote("first"));
    stage().addListener(EventType::enterFrame, {}, "t", tickNote("free"));
    clip("kid").addListener(EventType::enterFrame, {}, "t", tickNote("third"));
    root().addListener(EventType::enterFrame, {}, "t", tickNote("fourth"));
    EXPECT_TRUE(clip("kid").hasListener(EventType::enterFrame, {}, "t"));
    EXPECT_FALSE(clip("kid").hasListener(EventType::enterFrame, {}, "u"));
    tick();
    EXPECT_EQ(notes(), (Strings{"first on other", "free on -", "third on kid", "fourth on root"}));
}

TEST_F(Ticks, ATickGoesWithTheClipItIsArmedOnAndWithTheClipThatOwnsIt) {
    const rt::ClipId kid = clip("kid").id();
    // The first handler is armed on the kid and owned by the root; the next is the reverse. Either
    // link to the kid is enough to end a handler when the kid leaves.
    clip("kid").addListener(EventType::enterFrame, root().id(), "on kid", tickNote("armed on kid"));
    root().addListener(EventType::enterFrame, kid, "owned by kid", tickNote("owned by kid"));
    clip("other").addListener(EventType::enterFrame, root().id(), "stays", tickNote("stays"));
    tick();  // root shows 2: kid is still there
    // The target is the clip a handler is armed on, not its owner, hence "owned by kid on root".
    EXPECT_EQ(notes(), (Strings{"armed on kid on kid", "owned by kid on root", "stays on other"}));
    clearTrace();
    tick();  // root shows 3: kid is gone before the ticks run
    EXPECT_EQ(stage().get(kid), nullptr);
    EXPECT_EQ(notes(), (Strings{"stays on other"}));
}

TEST_F(Ticks, ATickArmedOrRemovedDuringTheTicksTakesEffectNextTick) {
    // Runs first in the tick, so both of its changes concern handlers that would come after it in
    // the same round.
    root().addListener(EventType::enterFrame, {}, "arming", [this](rt::Event&) {
        note("arming");
        clip("other").addListener(EventType::enterFrame, {}, "armed", tickNote("armed"));
        clip("other").removeListener(EventType::enterFrame, {}, "doomed");
    });
    clip("other").addListener(EventType::enterFrame, {}, "doomed", tickNote("doomed"));
    tick();
    EXPECT_EQ(notes(), (Strings{"arming", "doomed on other"}));
    clearTrace();
    tick();
    // "arming" also repeats its calls, which now change nothing: "armed" is already there and
    // "doomed" already gone.
    EXPECT_EQ(notes(), (Strings{"arming", "armed on other"}));
    clearTrace();
    clip("other").removeListener(EventType::enterFrame, {}, "armed");
    root().removeListener(EventType::enterFrame, {}, "arming");
    // Removed between ticks, both handlers are gone from the very next one.
    tick();
    EXPECT_TRUE(notes().empty());
}

}  // namespace

// Lists long enough that removed entries are swept out between dispatches: the
// handlers found, run and dropped are still exactly the registered ones.
TEST(ManyListeners, IdentityOrderAndSnapshotsHoldAcrossSweeps) {
    constexpr std::uint32_t kClips = 300;
    rt::ListenerList list;
    std::vector<std::uint32_t> ran;
    std::uint64_t seq = 0;
    auto clipAt = [](std::uint32_t i) { return rt::ClipId{i + 1, 0}; };
    // Each clip is owner and target of its own handler. The growing sequence number dates a
    // registration or removal, which is how a dispatch can tell changes made before it started
    // from later ones.
    auto add = [&](std::uint32_t i) {
        return list.add(EventType::enterFrame, clipAt(i), "tick", [&ran, i](rt::Event&) { ran.push_back(i); }, ++seq,
                        clipAt(i));
    };
    auto runAll = [&] {
        ran.clear();
        // The current sequence number is passed as the start of this dispatch. Changes made by
        // handlers use higher numbers, so they count from the next dispatch on.
        list.dispatch(EventType::enterFrame, seq, [](const rt::Handler& fn, rt::ClipId, rt::ClipId) {
            rt::Event e;
            fn(e);
            return true;
        });
        return ran;
    };
    for (std::uint32_t i = 0; i < kClips; ++i) ASSERT_TRUE(add(i));
    for (std::uint32_t i = 0; i < kClips; ++i) EXPECT_FALSE(add(i)) << "armed once";
    // Every third removed by name, every third left by its clip; the rest stay.
    std::vector<std::uint32_t> expected;
    // Of 300 handlers, 100 are removed by name and 100 dropped with their clip, which leaves 2, 5,
    // 8 up to 299 in their old order.
    for (std::uint32_t i = 0; i < kClips; ++i) {
        if (i % 3 == 0) EXPECT_TRUE(list.remove(EventType::enterFrame, clipAt(i), "tick", ++seq, clipAt(i)));
        else if (i % 3 == 1) list.dropClip(clipAt(i));
        else expected.push_back(i);
    }
    EXPECT_EQ(list.count(EventType::enterFrame), expected.size());
    for (std::uint32_t i = 0; i < kClips; ++i)
        EXPECT_EQ(list.has(EventType::enterFrame, clipAt(i), "tick", clipAt(i)), i % 3 == 2) << i;
    EXPECT_EQ(runAll(), expected);
    // Re-armed after the removal, a handler comes last.
    ASSERT_TRUE(add(0));
    // Clip 0 was first before its removal. Added again, it runs after 299, so its old position is
    // not kept for it.
    expected.push_back(0);
    EXPECT_EQ(runAll(), expected);

    // Removing most of the list from inside a dispatch: they still run this
    // time, and not the next.
    list.add(EventType::enterFrame, {}, "remover", [&](rt::Event&) {
        // Takes out the 100 handlers that survived the first round, leaving clip 0 and the
        // remover. The remover adds nothing to "ran", so the results list clip handlers only.
        for (std::uint32_t i = 2; i < kClips; i += 3)
            list.remove(EventType::enterFrame, clipAt(i), "tick", ++seq, clipAt(i));
    }, ++seq);
    const std::size_t before = expected.size();
    EXPECT_EQ(runAll(), expected);
    // The remover runs a second time here and finds nothing left to remove.
    EXPECT_EQ(runAll(), std::vector<std::uint32_t>{0});
    EXPECT_EQ(list.count(EventType::enterFrame), 2u) << "clip 0's tick and the remover, of " << before + 1;
}
