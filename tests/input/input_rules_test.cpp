// The cats' shared input rules: swipe reactions under both mappings, the tap
// guard's sequences, guarded taps at their bound.
#include <string>
#include <vector>

#include "input/guarded_tap.h"
#include "input/swipe_reaction.h"
#include "tests/runtime/fixture.h"

namespace {

using namespace rtest;
using Strings = std::vector<std::string>;

// A cat that notes each reaction label it is played from.
class NotingCat : public TestClip {
public:
    // One action on the first frame of each reaction label. "standby" has none, so putting a cat
    // back there notes nothing.
    NotingCat() {
        for (int f : {10, 20, 30, 40, 50}) action(f, &NotingCat::arrive);
    }

private:
    // A note carries the clip's name before the label, as in "S_GATTINO touch".
    void arrive() { note(std::string(currentLabel())); }
};

// One page with both cats and a lawn to release on beside them.
class InputRules : public StageTest {
protected:
    void SetUp() override {
        define(clipDef("Page", 1, {}, {placeAt("B_GATTONE", "BigCat", 1, 1, 100, 100),
                                       placeAt("S_GATTINO", "Kitten", 1, 1, 300, 100),
                                       placeAt("prato", "Lawn", 1, 1, 500, 100)}));
        for (auto [type, p] : {std::pair{"BigCat", "B_"}, std::pair{"Kitten", "S_"}}) {
            const std::string prefix = p;
            // The swipe labels carry the cat's own prefix, while "standby" and "touch" are spelled
            // the same for both.
            rt::ClipDef d = clipDef(type, 60,
                                    {{"standby", 1}, {prefix + "swipe_sx", 10}, {prefix + "swipe_su", 20},
                                     {prefix + "swipe_giu", 30}, {prefix + "swipe_dx", 40}, {"touch", 50}});
            d.hit.kind = rt::HitShape::Kind::rect;
            d.hit.area = {0, 0, 50, 50};
            define(d);
            use<NotingCat>(type);
        }
        define(boxDef("Lawn", {0, 0, 50, 50}));
        start("Page");
        root().stop();
        // Swipes and releases are sent in this mode; the test of guarded taps changes to touch
        // points for itself.
        stage().setInputMode(rt::InputMode::gestures);
        // Left running, the cats would cross the action frames by themselves and note labels that
        // no reaction played.
        big().stop();
        kitten().stop();
    }
    rt::Clip& big() { return clip("B_GATTONE"); }
    rt::Clip& kitten() { return clip("S_GATTINO"); }
    rt::Clip& lawn() { return clip("prato"); }
    // A queued event is handled in the tick that follows, so the reaction can be read as soon as
    // this returns.
    void swipe(rt::Clip& c, int dx, int dy) {
        stage().queueSwipe(c.id(), dx, dy);
        tick();
    }
    void release(rt::Clip& c) {
        stage().queueRelease(c.id());
        tick();
    }
};

TEST_F(InputRules, TheFourTestsRunInOrderSoADiagonalEndsOnTheLastThatApplies) {
    struct Case {
        int dx, dy;
        book::SwipeMapping mapping;
        Strings played;  // every label played, in order; the last one wins
    };
    using book::SwipeMapping;
    // The tests run left, up, down, right, and each that applies plays its label. With 1,-1 up
    // plays first and right after it, so the cat ends on "swipe_dx"; with -1,1 left plays first
    // and down wins. Mirroring swaps the labels but not the order of the tests.
    const Case cases[] = {
        {1, 0, SwipeMapping::normal, {"swipe_dx"}},
        {-1, 0, SwipeMapping::normal, {"swipe_sx"}},
        {0, -1, SwipeMapping::normal, {"swipe_su"}},
        {0, 1, SwipeMapping::normal, {"swipe_giu"}},
        {1, -1, SwipeMapping::normal, {"swipe_su", "swipe_dx"}},
        {-1, 1, SwipeMapping::normal, {"swipe_sx", "swipe_giu"}},
        {-1, -1, SwipeMapping::normal, {"swipe_sx", "swipe_su"}},
        {1, 1, SwipeMapping::normal, {"swipe_giu", "swipe_dx"}},
        // On the wall the horizontal labels swap; the verticals keep their places.
        {1, 0, SwipeMapping::mirrored, {"swipe_sx"}},
        {-1, 0, SwipeMapping::mirrored, {"swipe_dx"}},
        {1, -1, SwipeMapping::mirrored, {"swipe_su", "swipe_sx"}},
        {-1, 1, SwipeMapping::mirrored, {"swipe_dx", "swipe_giu"}},
        {0, 0, SwipeMapping::normal, {}},
    };
    for (rt::Clip* cat : {&big(), &kitten()}) {
        const std::string prefix(book::catPrefix(*cat));
        for (const Case& c : cases) {
            SCOPED_TRACE(prefix + " " + std::to_string(c.dx) + "," + std::to_string(c.dy) +
                         (c.mapping == SwipeMapping::mirrored ? " mirrored" : ""));
            // Cleared and put back to rest, so that the notes hold this swipe alone.
            trace.lines.clear();
            cat->holdAt("standby");
            book::TapGuard guard;
            book::armSwipeReaction(root(), *cat, "azione", c.mapping, &guard);
            swipe(*cat, c.dx, c.dy);
            Strings expected;
            for (const std::string& l : c.played) expected.push_back(who(*cat) + " " + prefix + l);
            EXPECT_EQ(notes(), expected);
            // The notes show every label passed through, whereas swipeLabel gives only the one the
            // cat ends on, and an empty string for no direction.
            EXPECT_EQ(book::swipeLabel(prefix, c.dx, c.dy, c.mapping), c.played.empty() ? "" : prefix + c.played.back());
            EXPECT_EQ(guard.value, 1) << "every swipe sets the guard, whatever its direction";
            // Without this the reaction of one case, with its mapping, would still be armed in the
            // next.
            book::removeSwipeReaction(root(), *cat, "azione");
        }
    }
}

TEST_F(InputRules, TheTapGuardLetsOnlyAPlainReleasePlayTouch) {
    struct Case {
        const char* name;
        std::string events;  // 's' swipe on the cat, 'r' release on it, 'o' release off it
        Strings touches;  // after each event: "touch" if it played, "" if not
    };
    // The guard is a flag and not a count: in "ssrr" the second swipe sets what is already set,
    // the first release clears it and the second plays "touch". In "sorr" the release on the lawn
    // clears nothing, so the kitten's next release is still spent on the guard.
    const Case cases[] = {
        {"swipe, its release, then a plain tap", "srr", {"", "", "touch"}},
        {"a release outside the cat leaves the guard up", "sorr", {"", "", "", "touch"}},
        {"two swipes before one release", "ssrr", {"", "", "", "touch"}},
        {"plain taps", "rr", {"touch", "touch"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        book::TapGuard flag1;
        flag1.value = 0;  // as the step's set-up leaves it
        book::armSwipeReaction(root(), kitten(), "azioneGattino1S1", book::SwipeMapping::normal, &flag1);
        book::armGuardedRelease(root(), kitten(), "clickGattino1S1", &flag1);
        // Does nothing with the event; it only makes the lawn a clip that listens for releases
        // too.
        lawn().addListener(rt::EventType::release, root().id(), "prato", [](rt::Event&) {});
        for (std::size_t i = 0; i < c.events.size(); ++i) {
            // Back to rest before each event, so a "touch" left by the one before cannot count for
            // this one.
            kitten().holdAt("standby");
            trace.lines.clear();
            const char e = c.events[i];
            if (e == 's') swipe(kitten(), 1, 0);
            if (e == 'r') release(kitten());
            if (e == 'o') release(lawn());
            const Strings n = notes();
            // A swipe leaves a note as well, so it is not enough that there are notes; the last
            // must be "touch".
            const bool touched = !n.empty() && n.back() == "S_GATTINO touch";
            EXPECT_EQ(touched ? "touch" : "", c.touches[i]) << "event " << i;
        }
        book::removeSwipeReaction(root(), kitten(), "azioneGattino1S1");
        book::removeGuardedRelease(root(), kitten(), "clickGattino1S1");
    }
}

TEST_F(InputRules, AGuardNoStepHasSetUpOnlyClearsOnTheFirstRelease) {
    // Its value is left as constructed, and that already counts as raised: the first release is
    // spent on clearing it.
    book::TapGuard unset;
    book::armGuardedRelease(root(), big(), "clickGattone2S1", &unset);
    release(big());
    EXPECT_TRUE(notes().empty());
    release(big());
    EXPECT_EQ(notes(), Strings{"B_GATTONE touch"});
}

// The kitchen shares one guard between both cats.
TEST_F(InputRules, ASharedGuardSetOnOneCatSwallowsTheNextReleaseOnEither) {
    book::TapGuard flag18_2;
    flag18_2.value = 0;
    // Both cats are armed under the same name, so one name may serve several clips at a time.
    for (rt::Clip* cat : {&big(), &kitten()}) {
        book::armGuardedRelease(root(), *cat, "azionetapGatti1S1", &flag18_2);
    }
    book::armSwipeReaction(root(), kitten(), "azioneGattino1S17", book::SwipeMapping::normal, &flag18_2);
    book::armSwipeReaction(root(), big(), "azioneGattone2S17", book::SwipeMapping::normal, &flag18_2);
    swipe(big(), 0, 1);
    // Drops the note of the big cat's own swipe, leaving only what the releases play.
    trace.lines.clear();
    release(kitten());
    EXPECT_TRUE(notes().empty()) << "the big cat's swipe guards the kitten's release too";
    release(kitten());
    EXPECT_EQ(notes(), Strings{"S_GATTINO touch"}) << "and only the released cat plays";
}

TEST_F(InputRules, AGuardedTapActsBelowItsBoundOnlyAndStartsItsSoundFirst) {
    // Registered so that the mixer knows the name when the tap plays it.
    sound.mixer.addAsset("GATTONESUSSURRO2", 500);
    stage().setInputMode(rt::InputMode::touchPoints);
    book::armGuardedTap(root(), big(), {"saltone71", 30, "GATTONESUSSURRO2", "touch"});
    struct Case {
        int frame;
        bool acts;
    };
    // The bound of 30 is itself outside: 29 acts and goes to "touch" at frame 50, 30 stays where
    // it is. The order mixes both kinds, so a tap that acted does not shut out a later one.
    for (const Case c : {Case{29, true}, Case{30, false}, Case{1, true}, Case{45, false}}) {
        SCOPED_TRACE(c.frame);
        big().holdAt(c.frame);
        trace.lines.clear();
        sound.calls.clear();
        stage().queueTouchBegin(big().id());
        tick();
        EXPECT_EQ(big().currentFrame(), c.acts ? 50 : c.frame);
        // The call reads as name, start position and number of passes.
        EXPECT_EQ(sound.calls, c.acts ? Strings{"play GATTONESUSSURRO2 0 1"} : Strings{});
    }
    book::removeGuardedTap(root(), big(), "saltone71");
    // Frame 1 acted while the tap was armed, so staying there now can only come from the removal.
    big().holdAt(1);
    stage().queueTouchBegin(big().id());
    tick();
    EXPECT_EQ(big().currentFrame(), 1) << "removed";
}

}  // namespace
