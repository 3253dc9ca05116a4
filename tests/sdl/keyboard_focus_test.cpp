#include "platform/sdl/keyboard_focus.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "test_stage.h"

namespace {

using rt::EventType;
using sdltest::clipType;
using sdltest::hitRect;
using sdltest::place;

// Only the type, key and modifiers are set; the rest of the event stays zero.
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

// Clips of 100 x 100 units on a 1024 x 768 window that shows the stage one to one.
class KeyboardFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::ClipDef shell = clipType("shell");
        shell.children = {place("inside", "box", 20, 30)};
        shell.children[0].to = 1;
        // Its frame 2 places another "paw" where frame 1's was, as a timeline swaps a clip.
        rt::ClipDef swapper = clipType("swapper");
        swapper.frames = 2;
        swapper.children = {place("paw", "box", 0, 0), place("paw", "box", 0, 0)};
        swapper.children[1].from = swapper.children[1].to = 2;
        t.start({clipType("box", hitRect(0, 0, 100, 100)), shell, swapper},
                {place("A", "box", 600, 100), place("B", "box", 100, 300), place("C", "box", 300, 100),
                 place("hidden", "box", 400, 100), place("away", "box", -500, 100), place("idle", "box", 800, 100),
                 place("group", "shell", 900, 500), place("swap", "swapper", 450, 400)});
        t.clip("hidden").setVisible(false);
        focusOf.emplace(*t.stage);
    }

    // Arms a handler that logs "TYPE NAME" on the clip.
    void arm(std::string_view path, EventType type) {
        rt::Clip& c = t.clip(path);
        // The listener is named after its event, as in "presslog"; the tests must give the same
        // name to remove it.
        c.addListener(type, {}, std::string(rt::eventTypeName(type)) + "log",
                      [this, type, name = c.name()](rt::Event& e) {
                          std::string line = std::string(rt::eventTypeName(type)) + " " + name;
                          if (type == EventType::swipe) line += " " + std::to_string(e.offsetX) + " " + std::to_string(e.offsetY);
                          t.log.push_back(line);
                      });
    }
    void armTap(std::string_view path) {
        for (EventType type : {EventType::touchBegin, EventType::press, EventType::release, EventType::click})
            arm(path, type);
    }

    std::vector<std::string> paths() {
        std::vector<std::string> out;
        for (const auto& s : focus.stops(mapping)) out.push_back(s.path);
        return out;
    }
    // Keeps the status text up to the first " (", or all of it when there is none.
    std::string focused() {
        const std::string s = focus.status(mapping);
        return s.substr(0, s.find(" ("));
    }
    // The result tells whether the focus took the key for itself.
    bool press(SDL_Keycode sym, Uint16 mod = KMOD_NONE) { return focus.handle(key(SDL_KEYDOWN, sym, mod), mapping); }
    bool lift(SDL_Keycode sym) { return focus.handle(key(SDL_KEYUP, sym), mapping); }
    // Steps the stage once and takes the log, leaving it empty, so each expectation covers only
    // what came since the last tick.
    std::vector<std::string> tick() {
        t.stage->tick(1.0 / 30);
        return std::exchange(t.log, {});
    }

    sdltest::TestStage t;
    std::optional<sdl::KeyboardFocus> focusOf;  // made once the stage is
    sdl::KeyboardFocus& focus = *focusOf;
    const sdl::ScreenMapping mapping = sdl::screenMapping(1024, 768, 1024, 768);
};

using V = std::vector<std::string>;

TEST_F(KeyboardFocusTest, TheStopsAreTheShownClipsWithHandlersArmedInReadingOrder) {
    EXPECT_EQ(paths(), V{});
    arm("A", EventType::press);
    arm("B", EventType::release);
    arm("C", EventType::click);
    arm("hidden", EventType::press);
    arm("away", EventType::press);
    arm("group", EventType::touchBegin);
    arm("idle", EventType::enterFrame);  // not input
    // Order follows the left edge first: B at x = 100 comes before C at 300, although it stands
    // lower on the stage.
    EXPECT_EQ(paths(), (V{"B", "C", "A", "group"}));
    // A clip with no shape of its own is where its children can be touched.
    const auto stops = focus.stops(mapping);
    // The shell's place plus that of the box inside: 900 + 20 and 500 + 30.
    EXPECT_EQ(stops[3].box.x, 920);
    EXPECT_EQ(stops[3].box.y, 530);
    EXPECT_EQ(stops[3].box.w, 100);
    t.clip("C").removeListener(EventType::click, {}, "clicklog");
    EXPECT_EQ(paths(), (V{"B", "A", "group"})) << "only while armed";
}

TEST_F(KeyboardFocusTest, TabAndShiftTabGoRoundAndTheFocusComesBackToItsClip) {
    for (const char* p : {"A", "B", "C"}) arm(p, EventType::press);
    EXPECT_EQ(focus.ring(mapping), std::nullopt) << "nothing shown before a key";
    const char* order[] = {"focus B", "focus C", "focus A", "focus B"};
    // The fourth Tab goes past the last stop, A, and round to B again.
    for (const char* expected : order) {
        EXPECT_TRUE(press(SDLK_TAB));
        EXPECT_EQ(focused(), expected);
    }
    press(SDLK_TAB, KMOD_LSHIFT);
    EXPECT_EQ(focused(), "focus A");
    ASSERT_TRUE(focus.ring(mapping));
    EXPECT_EQ(focus.ring(mapping)->x, 600);

    // A disarmed (a stretch playing): no ring; armed again: the focus is back.
    t.clip("A").removeListener(EventType::press, {}, "presslog");
    // The ring goes, but the focus still remembers its clip, so arming A again brings it back with
    // no key pressed.
    EXPECT_EQ(focus.ring(mapping), std::nullopt);
    arm("A", EventType::press);
    EXPECT_EQ(focused(), "focus A");
    // Gone for good, Tab goes on from where it was: round to the first.
    t.clip("A").removeListener(EventType::press, {}, "presslog");
    // A was the last stop, so going on from its place leads round to B.
    press(SDLK_TAB);
    EXPECT_EQ(focused(), "focus B");
}

// A try plays: what the child focused has nothing armed for a while. Enter then
// presses nothing, and above all not what lies beside it (the home button, a
// jump forward): the focus waits for the clip, or the one that takes its place.
TEST_F(KeyboardFocusTest, EnterPressesNothingWhileTheFocusedClipHasNothingArmedAndTheFocusWaitsForIt) {
    t.stage->setInputMode(rt::InputMode::gestures);  // as a chapter's steps set it
    t.clip("swap").holdAt(1);
    for (const char* p : {"A", "B", "C", "swap.paw"}) armTap(p);
    auto disarm = [&](std::string_view path) {
        for (EventType type : {EventType::touchBegin, EventType::press, EventType::release, EventType::click})
            t.clip(path).removeListener(type, {}, std::string(rt::eventTypeName(type)) + "log");
    };
    auto enter = [&](SDL_Keycode k = SDLK_RETURN) {
        press(k);
        lift(k);
        return tick();
    };
    press(SDLK_TAB);
    press(SDLK_TAB);
    ASSERT_EQ(focused(), "focus C");
    EXPECT_EQ(enter(), (V{"press C", "release C", "click C"}));

    disarm("C");
    for (SDL_Keycode k : {SDLK_RETURN, SDLK_SPACE, SDLK_KP_ENTER, SDLK_RETURN}) EXPECT_EQ(enter(k), V{});
    EXPECT_EQ(focus.ring(mapping), std::nullopt);
    armTap("C");
    EXPECT_EQ(focused(), "focus C");
    ASSERT_TRUE(focus.ring(mapping));
    EXPECT_EQ(focus.ring(mapping)->x, 300);
    EXPECT_EQ(enter(), (V{"press C", "release C", "click C"}));

    // The same after the mouse hid the ring: the key shows it once the clip is back.
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    focus.handle(mouse, mapping);
    disarm("C");
    EXPECT_EQ(enter(), V{});
    armTap("C");
    EXPECT_EQ(focused(), "focus C");
    EXPECT_EQ(enter(), (V{"press C", "release C", "click C"}));

    // Swapped by its timeline for a new clip at the same path, armed a while later.
    press(SDLK_TAB);
    ASSERT_EQ(focused(), "focus swap.paw");
    const rt::ClipId first = t.clip("swap.paw").id();
    t.clip("swap").holdAt(2);
    tick();
    ASSERT_NE(t.clip("swap.paw").id(), first);
    EXPECT_EQ(enter(), V{});
    EXPECT_EQ(enter(), V{});
    EXPECT_EQ(focus.ring(mapping), std::nullopt);
    armTap("swap.paw");
    EXPECT_EQ(focused(), "focus swap.paw");
    EXPECT_EQ(enter(), (V{"press paw", "release paw", "click paw"}));

    // Tab still goes on from where the focus was, and Enter presses where it lands.
    disarm("swap.paw");
    press(SDLK_TAB);
    EXPECT_EQ(focused(), "focus A");
    EXPECT_EQ(enter(), (V{"press A", "release A", "click A"}));
    press(SDLK_TAB, KMOD_LSHIFT);
    EXPECT_EQ(focused(), "focus C");
}

TEST_F(KeyboardFocusTest, EnterAndSpacePressAndLetGoAsATapWould) {
    armTap("A");
    EXPECT_TRUE(press(SDLK_RETURN));
    EXPECT_EQ(tick(), V{}) << "the first key only shows the focus";
    EXPECT_EQ(focused(), "focus A");
    t.stage->setInputMode(rt::InputMode::touchPoints);
    press(SDLK_RETURN);
    // In this mode a touchBegin comes before the press. In gestures mode below it does not,
    // although the same handler is armed.
    EXPECT_EQ(tick(), (V{"touchBegin A", "press A"}));
    EXPECT_TRUE(lift(SDLK_RETURN));
    EXPECT_EQ(tick(), (V{"release A", "click A"}));
    // Letting go of a key with no press behind it is not taken, so the caller may still use it.
    EXPECT_FALSE(lift(SDLK_RETURN)) << "nothing held";

    t.stage->setInputMode(rt::InputMode::gestures);
    // Down and up arrive before a single tick, and the clip must still get the whole tap in order.
    press(SDLK_SPACE);
    lift(SDLK_SPACE);
    EXPECT_EQ(tick(), (V{"press A", "release A", "click A"}));

    // The mouse hides the ring; the next key shows it again before pressing anything.
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    // The mouse event only hides the ring; it is not taken, so it can still act as a mouse press.
    EXPECT_FALSE(focus.handle(mouse, mapping));
    EXPECT_EQ(focus.ring(mapping), std::nullopt);
    press(SDLK_KP_ENTER);
    EXPECT_EQ(tick(), V{});
    EXPECT_TRUE(focus.ring(mapping));

    // Held as the window loses focus: let go without a click.
    press(SDLK_SPACE);
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_FALSE(focus.handle(lost, mapping));
    // The release must come so that the clip is not left held down, but no click follows, unlike
    // when the key is lifted.
    EXPECT_EQ(tick(), (V{"press A", "release A"}));
}

TEST_F(KeyboardFocusTest, ArrowsSwipeAFocusedClipThatTakesSwipesElsePanWhereSomethingListens) {
    t.stage->setInputMode(rt::InputMode::gestures);
    for (EventType type : {EventType::press, EventType::swipe, EventType::release, EventType::click}) arm("B", type);
    arm("C", EventType::press);
    press(SDLK_TAB);  // B
    struct Case {
        SDL_Keycode key;
        const char* swipe;
    };
    // One arrow key makes a whole gesture: press, a swipe of one unit along its axis, release and
    // click. Up is negative y.
    for (const Case& c : {Case{SDLK_LEFT, "swipe B -1 0"}, Case{SDLK_RIGHT, "swipe B 1 0"}, Case{SDLK_UP, "swipe B 0 -1"},
                          Case{SDLK_DOWN, "swipe B 0 1"}}) {
        EXPECT_TRUE(press(c.key));
        lift(c.key);
        EXPECT_EQ(tick(), (V{"press B", c.swipe, "release B", "click B"}));
    }
    press(SDLK_TAB);  // C takes no swipes, and nothing pans
    press(SDLK_UP);
    // With C focused and no listener for pan, the arrow reaches nothing.
    EXPECT_EQ(tick(), V{});
    std::vector<std::string> pans;
    t.stage->addListener(EventType::pan, {}, "gate", [&](rt::Event& e) {
        pans.push_back(rt::formatNumber(e.panX) + " " + rt::formatNumber(e.panY) +
                       (e.phase == rt::PanPhase::end ? " end" : " update"));
    });
    press(SDLK_UP);
    press(SDLK_RIGHT);
    tick();
    // Each arrow key is a complete pan of 40 units: one update, then an end with zero offsets. No
    // key has to be lifted for the end to come.
    EXPECT_EQ(pans, (V{"0 -40 update", "0 0 end", "40 0 update", "0 0 end"}));
}

}  // namespace
