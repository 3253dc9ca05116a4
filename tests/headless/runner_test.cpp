/*
 * Runs small scripts against a headless session and checks the status, trace and error text they
 * leave. Two clip classes and a tiny asset tree make up the story: the clips write "got" lines to
 * the stage's trace when input or web events reach them. The run() helper builds a fresh session,
 * plays a script through a Runner and copies what can be observed into a Result before the session
 * ends. Each trace line starts with its tick, so expected texts depend on the lengths, labels and
 * action frames of the fixtures; changing one of those shifts numbers in many tests.
 */
#include "platform/headless/runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/trace.h"

namespace headless {
namespace {

using rt::EventType;

// The story timeline of these tests: scene A holds at its frame 10, scene B
// opens a web page, plays a sound and names an instance that is not there.
class TestStory final : public rt::Clip, public rt::GlobalsView {
public:
    std::string link_exit = "https://example.com/out";
    std::string lang = "it";
    std::string chosen = "row";
    double positionAtB16 = -1;  // ms, where the sound was when B's frame 16 ran

    TestStory() {
        // Frame numbers count from the start of the named scene. B begins at timeline frame 11, so
        // its frame 16 is timeline frame 26.
        action("A", 10, &TestStory::holdHere);
        action("B", 1, &TestStory::openPage);
        action("B", 2, &TestStory::nameSomethingMissing);
        action("B", 16, &TestStory::listen16);
    }

    // These values back "print globals", "expect global" and the ${name} parts of a script. Their
    // order here is the order of the printed lines.
    std::vector<std::pair<std::string, std::string>> globalsText() const override {
        return {{"link_exit", link_exit}, {"lang", lang}, {"chosen", chosen}};
    }

protected:
    void onCreated() override {
        // The handler does nothing, but its name matters: the expected lines "0 track Music" and
        // "0 tracks 1" have no other source in these fixtures.
        stage().addListener(EventType::deactivate, id(), "handleDeactivateMusic", [](rt::Event&) {});
        // Pans are heard on the stage and not on a clip, so the line carries no path. The suffix
        // tells "pan" (update) from "pan-end" (end).
        stage().addListener(EventType::pan, id(), "pan", [this](rt::Event& e) {
            stage().trace("got", "pan " + rt::formatNumber(e.panX) + " " + rt::formatNumber(e.panY) +
                                     (e.phase == rt::PanPhase::end ? " end" : " update"));
        });
    }

private:
    // Holds the story on A's last frame, so it gets to B only through a "scene B" command. The
    // failing "wait scene B" cases rely on this.
    void holdHere() { stop(); }
    void openPage() {
        rt::WebView& w = stage().createWebView();
        // Both listeners are in place before load() starts the page. The load itself adds no "got"
        // line; those come from the script's web-location and web-error commands.
        w.addListener(EventType::locationChanging, id(), "where",
                      [this](rt::Event& e) { stage().trace("got", "location " + std::string(e.location)); });
        w.addListener(EventType::webError, id(), "error",
                      [this](rt::Event& e) { stage().trace("got", "web-error " + std::string(e.errorKind)); });
        w.load(link_exit);
        // The channel is kept so that listen16, fifteen frames later, can ask for the position of
        // this same sound.
        channel_ = stage().sound().play("tone");
    }
    // A path that leads nowhere does not stop the story: play() on it ends in a report, and only a
    // strict run turns that into status 1.
    void nameSomethingMissing() { at("missing.thing").play(); }
    void listen16() { positionAtB16 = stage().sound().position(channel_); }

    rt::ChannelId channel_ = rt::kNoChannel;
};

// Traces every input it receives; a click moves it to "down"; it stops on its last frame.
class TestButton final : public rt::Clip {
public:
    // Frame 4 is the last frame of BTN. Without this stop, "wait stopped btn" would run into the
    // tick limit.
    TestButton() { action(4, &TestButton::rest); }

protected:
    void onCreated() override {
        for (EventType t : {EventType::touchBegin, EventType::press, EventType::release, EventType::click,
                            EventType::swipe})
            listen(*this, t, "got", &TestButton::got);
    }

private:
    void got(rt::Event& e) {
        // Both BTN instances use this class, so the path in the line is what tells "btn" from
        // "panel.row.btn".
        std::string s = std::string(rt::eventTypeName(e.type)) + " " + path();
        if (e.type == EventType::swipe) s += " " + std::to_string(e.offsetX) + " " + std::to_string(e.offsetY);
        stage().trace("got", s);
        // "down" is frame 3, so a click also restarts a button that rests on frame 4; it plays 3,
        // then 4, and stops again. It does not pass frame 1, which the failing "wait frame btn 1"
        // case needs.
        if (e.type == EventType::click) playFrom("down");
    }
    void rest() { stop(); }
};

rt::Placement place(std::string instance, std::string type, int from, int to) {
    rt::Placement p;
    p.instance = std::move(instance);
    p.type = std::move(type);
    p.from = from;
    p.to = to;
    return p;
}

// ROOT { panel: PANEL { row: ROW { btn: BTN } }, btn: BTN }
rt::AssetLibrary testLibrary() {
    rt::AssetLibrary lib;
    rt::ClipDef root;
    root.type = "ROOT";
    root.frames = 30;
    // A scene is a name, a first frame and a length: B covers timeline frames 11 to 30, and its
    // frame 20 is where b_end sits.
    root.scenes = {{"A", 1, 10}, {"B", 11, 20}};
    // A label stays current until the next one is reached, so the story stopped on frame 10 still
    // shows "middle", set at frame 5.
    root.labels = {{"start", 1}, {"middle", 5}, {"b_end", 30}};
    // Both children span frames 1 to 30, the whole timeline, so their paths resolve in scene A and
    // in scene B.
    root.children = {place("panel", "PANEL", 1, 30), place("btn", "BTN", 1, 30)};
    lib.add(root);

    rt::ClipDef panel;
    panel.type = "PANEL";
    // run() registers no class for PANEL or ROW. They have no action that stops them, which is why
    // "wait stopped panel" keeps seeing 'playing'.
    panel.children = {place("row", "ROW", 1, 1)};
    lib.add(panel);

    rt::ClipDef row;
    row.type = "ROW";
    row.children = {place("btn", "BTN", 1, 1)};
    lib.add(row);

    rt::ClipDef btn;
    btn.type = "BTN";
    btn.frames = 4;
    btn.labels = {{"idle", 1}, {"down", 3}};
    lib.add(btn);
    return lib;
}

// What a test may vary about a run; the defaults give a scripted, non-strict run with the stage's
// own frame rate and input mode.
struct RunSetup {
    double fps = 0;  // 0: the stage's default
    bool gestures = false;
    RunSettings settings;
    // When false, the script text is ignored and the Runner overload without a script is used,
    // which ends at its frame cap.
    bool scripted = true;
    std::function<void(Session&)> inspect;  // after the run
};

RunSetup atFps(double fps) {
    RunSetup s;
    s.fps = fps;
    return s;
}

RunSetup inMode(bool gestures) {
    RunSetup s;
    s.gestures = gestures;
    return s;
}

RunSetup strict() {
    RunSetup s;
    s.settings.strict = true;
    return s;
}

struct Result {
    // Stays -1 until the runner returns. The tests expect 0 for a run that held or hit its frame
    // cap, 1 for a failed command or a strict run with reports, and 2 for a script with bad lines.
    int status = -1;
    std::string trace;
    std::string errors;
    std::vector<std::string> lines;  // of the trace
    std::vector<FakeWeb::Call> web;

    std::string last() const { return lines.empty() ? "" : lines.back(); }
    // Compares the whole line with its tick, so a caller pins both what happened and when.
    bool has(const std::string& line) const {
        for (const std::string& l : lines)
            if (l == line) return true;
        return false;
    }
    // The tick of the first line of a kind; -1 for none.
    long tickOf(const std::string& kind) const {
        for (const std::string& l : lines) {
            const std::size_t sp = l.find(' ');
            // The space after the kind is part of the match, so "track" finds "0 track Music" but
            // not "0 tracks 1". The tick is the text before the first space.
            if (l.compare(sp + 1, kind.size() + 1, kind + " ") == 0) return std::stol(l.substr(0, sp));
        }
        return -1;
    }
    // The lines of one kind ("got"), without their tick.
    std::vector<std::string> of(const std::string& kind) const {
        std::vector<std::string> out;
        for (const std::string& l : lines) {
            const std::size_t sp = l.find(' ');
            if (l.compare(sp + 1, kind.size() + 1, kind + " ") == 0) out.push_back(l.substr(sp + 1));
        }
        return out;
    }
};

// Plays one script in a new session and gathers the results. Parse errors, a failed start and the
// runner's status are all left for the caller's test to show, as the function returns a value and
// so cannot use the ASSERT macros.
Result run(std::string_view script, const RunSetup& setup = {}) {
    const rt::AssetLibrary assets = testLibrary();
    rt::ClipFactory factory;
    factory.add<TestStory>("ROOT");
    factory.add<TestButton>("BTN");
    std::ostringstream traceText;
    rt::StreamTrace trace(traceText);
    // The assets, factory and trace are declared before the session, so they are destroyed after
    // it.
    Session session(assets, factory, trace,
                    {rt::DeviceInfo{}, 1, std::filesystem::temp_directory_path() / "runner_test_store_unused"});
    // The sound must be known before the script runs, since a "scene B" command plays it at once.
    session.mixer().addAsset("tone", 60000);
    EXPECT_TRUE(session.stage().start("ROOT"));
    if (setup.fps > 0) session.stage().setFrameRate(setup.fps);
    if (setup.gestures) session.stage().setInputMode(rt::InputMode::gestures);

    std::ostringstream errors;
    Runner runner(session, errors);
    Result r;
    if (setup.scripted) {
        const Script s = parseScript(script);
        EXPECT_TRUE(s.ok()) << script;
        r.status = runner.run(s, setup.settings);
    } else {
        r.status = runner.run(setup.settings);
    }
    // The last moment to look at live clips: the session and its stage are gone once this function
    // returns, and only copies leave in the Result.
    if (setup.inspect) setup.inspect(session);
    r.trace = traceText.str();
    r.errors = errors.str();
    std::istringstream in(r.trace);
    // getline drops the newline that ends each line, so the final one adds no empty entry and
    // last() is the "end" line.
    for (std::string l; std::getline(in, l);) r.lines.push_back(l);
    r.web = session.web().calls();
    return r;
}

// One bad line keeps the good ones from running too: "wait frames 5" comes first, yet the tick
// count stays 0. The only trace line comes from starting the stage, and there is no "end" line.
TEST(Runner, AScriptWithBadLinesRunsNothing) {
    const rt::AssetLibrary assets = testLibrary();
    // Nothing is registered here, so the story starts without the test classes and their actions.
    const rt::ClipFactory factory;
    std::ostringstream traceText;
    rt::StreamTrace trace(traceText);
    Session session(assets, factory, trace, {rt::DeviceInfo{}, 1, std::filesystem::temp_directory_path()});
    ASSERT_TRUE(session.stage().start("ROOT"));
    std::ostringstream errors;
    Runner runner(session, errors);
    EXPECT_EQ(runner.run(parseScript("wait frames 5\ntapp btn\n"), {}), 2);
    EXPECT_EQ(errors.str(), "script line 2: unknown command 'tapp'\n");
    EXPECT_EQ(traceText.str(), "0 scene A\n");
    EXPECT_EQ(session.stage().tickCount(), 0u);
}

TEST(Runner, TraceLinesOfPrintsAndTheEnd) {
    // Prints act at once, on tick 0, while the app and key events queue up and are delivered
    // together on tick 1. No clip here handles the back key, hence "back default". The script
    // itself ends on tick 1; the closing tick that delivers any input still queued makes it "2
    // end".
    const Result r = run(
        "print .\n"
        "print globals\n"
        "print tracks\n"
        "deactivate\n"
        "activate\n"
        "key back\n"
        "wait frames 1\n"
        "print btn\n"
        "print panel.row.btn\n");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.trace,
              "0 scene A\n"
              "0 print . frame=1 label=start playing=1\n"
              "0 global link_exit=https://example.com/out\n"
              "0 global lang=it\n"
              "0 global chosen=row\n"
              "0 track Music\n"
              "0 tracks 1\n"
              "1 app deactivate\n"
              "1 app activate\n"
              "1 key back\n"
              "1 back default\n"
              "1 print btn frame=2 label=idle playing=1\n"
              "1 print panel.row.btn frame=2 label=idle playing=1\n"
              "2 end\n");
    EXPECT_EQ(r.errors, "");
}

TEST(Runner, PrintShowsAStoppedClip) {
    // A clip starts on frame 1 and gains a frame per tick, so the button rests on frame 4 at tick
    // 3 and the story on frame 10 at tick 9.
    const Result r = run("wait stopped btn\nprint btn\nwait stopped .\nprint .\n");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(r.has("3 print btn frame=4 label=down playing=0")) << r.trace;
    EXPECT_TRUE(r.has("9 print . frame=10 label=middle playing=0")) << r.trace;
}

TEST(Runner, WaitsAndChecksThatHold) {
    // Frames of the story are counted within its scene, so b_end, timeline frame 30, is checked as
    // frame 20 of B. After it the timeline wraps to frame 1 of A. The bounds < and > are strict:
    // after four ticks the story is on frame 5, which is >4 and <6.
    const char* scripts[] = {
        "wait label . middle\nexpect frame . 5\nexpect label . middle",
        "wait stopped .\nexpect frame . 10\nexpect scene A",
        "wait frame btn 3\nexpect label btn down",
        "wait frames 0\nexpect frame . 1",
        "expect frame . <2\nexpect frame . >0\nexpect frame btn 1",
        "wait frames 4\nexpect frame . >4\nexpect frame . <6",
        "expect global lang it\nexpect global link_exit https://example.com/out",
        "expect global chosen ${chosen}\nexpect label panel.${chosen}.btn idle",
        "expect tracks 1",
        "scene B\nexpect scene B\nexpect frame . 1\nwait label . b_end\nexpect frame . 20\n"
        "wait scene A\nexpect frame . 1",
        "wait scene A\nwait label . start",
    };
    for (const char* s : scripts) {
        const Result r = run(s);
        EXPECT_EQ(r.status, 0) << s << "\n" << r.errors;
        // The tick differs from script to script, so it is cut off. The rest must be exactly "
        // end", which rules out " end failed" and " end max-frames".
        EXPECT_EQ(r.last().substr(r.last().find(' ')), " end") << s;
    }
}

TEST(Runner, FailuresEndTheRunWithOneLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    // Lines with "after 20000 ticks" are waits that gave up; the other errors come at once. A wait
    // for an unknown scene fails at once too, but one for a missing path keeps ticking, as the
    // clip might still appear. The literal before "b" is split because b is a hex digit and would
    // otherwise join the \x9b escape. The trailing \r is dropped as a line end, so no %0D is
    // expected.
    const Case cases[] = {
        {"expect scene B", "script line 1: expect scene B: saw 'A'"},
        {"wait frames 3\nexpect label . middle", "script line 2: expect label . middle: saw 'start'"},
        {"expect frame . 2", "script line 1: expect frame . 2: saw '1'"},
        {"expect frame . >1", "script line 1: expect frame . >1: saw '1'"},
        {"expect frame . <1", "script line 1: expect frame . <1: saw '1'"},
        {"wait frames 2\nexpect frame btn <3", "script line 2: expect frame btn <3: saw '3'"},
        {"expect global lang en", "script line 1: expect global lang en: saw 'it'"},
        {"expect global lang", "script line 1: expect global lang: saw 'it'"},
        {"expect global nope x", "script line 1: expect global nope x: no global 'nope'"},
        {"expect tracks 0", "script line 1: expect tracks 0: saw '1'"},
        {"expect scene Z", "script line 1: expect scene Z: no scene 'Z'"},
        {"wait scene Z", "script line 1: wait scene Z: no scene 'Z'"},
        {"scene Z", "script line 1: scene Z: no scene 'Z'"},
        {"expect label panel.nope x", "script line 1: expect label panel.nope x: path 'panel.nope' does not exist"},
        {"tap nope", "script line 1: tap nope: path 'nope' does not exist"},
        {"swipe btn.x 1 0", "script line 1: swipe btn.x 1 0: path 'btn.x' does not exist"},
        {"print **.nope", "script line 1: print **.nope: path '**.nope' does not exist"},
        {"web-location ${nope}", "script line 1: web-location ${nope}: no global 'nope'"},
        {"tap panel.${chosen}x.btn", "script line 1: tap panel.${chosen}x.btn: path 'panel.rowx.btn' does not exist"},
        {"wait scene B", "script line 1: wait scene B: saw 'A' after 20000 ticks"},
        {"wait label btn gone", "script line 1: wait label btn gone: saw 'down' after 20000 ticks"},
        {"wait frame panel.nope 3",
         "script line 1: wait frame panel.nope 3: path 'panel.nope' does not exist after 20000 ticks"},
        {"wait stopped panel", "script line 1: wait stopped panel: saw 'playing' after 20000 ticks"},
        {"wait stopped btn\ntap btn\nwait frame btn 1",
         "script line 3: wait frame btn 1: saw '4' after 20000 ticks"},
        // Script text is echoed with its control characters escaped, C1 ones included.
        {"tap a\x1b[2J\xc2\x9b" "b", "script line 1: tap a%1B[2J%C2%9Bb: path 'a%1B[2J%C2%9Bb' does not exist"},
        {"expect global lang \x1b]0;x\x07\r", "script line 1: expect global lang %1B]0;x%07: saw 'it'"},
    };
    for (const Case& c : cases) {
        const Result r = run(c.script);
        EXPECT_EQ(r.status, 1) << c.script;
        EXPECT_EQ(r.errors, std::string(c.error) + "\n") << c.script;
        EXPECT_EQ(r.last().substr(r.last().find(' ')), " end failed") << c.script;
    }
}

TEST(Runner, AFailedWaitGivesUpAfterItsLimitAndTheScriptStops) {
    const Result r = run("wait frames 5\nwait scene B\nprint .\n");
    EXPECT_EQ(r.status, 1);
    // The limit counts from the start of the wait and not of the run: 5 ticks plus kWaitLimit. No
    // closing tick follows a failure.
    EXPECT_EQ(r.last(), std::to_string(5 + kWaitLimit) + " end failed");
    EXPECT_TRUE(r.of("print").empty());
}

TEST(Runner, WaitMsCountsVirtualTimeAtTheFrameRate) {
    struct Case {
        double fps;
        double ms;
        int ticks;
    };
    // The ticks are ms * fps / 1000 rounded up. At 30 fps, 33.3 ms is 0.999 of a tick and takes 1,
    // 33.4 ms is 1.002 and takes 2, and 101 ms is 3.03 and takes 4.
    const Case cases[] = {
        {30, 1000, 30}, {60, 1000, 60}, {24, 1000, 24}, {30, 100, 3},  {60, 100, 6},  {30, 101, 4},
        {30, 0, 0},     {30, 33.3, 1},  {30, 33.4, 2},  {60, 16.7, 2}, {30, 60000, 1800},
    };
    for (const Case& c : cases) {
        const Result r = run("wait ms " + rt::formatNumber(c.ms) + "\nprint .\n", atFps(c.fps));
        EXPECT_EQ(r.status, 0) << c.fps << " fps, " << c.ms << " ms";
        // Reads the tick of the print and not of the "end" line, which comes one closing tick
        // later.
        EXPECT_EQ(r.tickOf("print"), c.ticks) << c.fps << " fps, " << c.ms << " ms\n" << r.trace;
    }
}

TEST(Runner, AWaitMsTooLongForTheLimitFails) {
    // The longest wait a script may ask for, at twice the book's frame rate.
    const Result r = run("wait ms 600000\n", atFps(60));
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.errors.starts_with("script line 1: wait ms 600000: saw '333333.333")) << r.errors;
    EXPECT_TRUE(r.errors.ends_with(" ms' after 20000 ticks\n")) << r.errors;
}

TEST(Runner, InputWaitsForTheNextTick) {
    // Not delivered before a tick: the check sees the button as it was.
    Result r = run("tap btn\nexpect label btn idle\n");
    EXPECT_EQ(r.status, 0) << r.errors;
    // One tap gives three events, in this order, all on the one closing tick.
    EXPECT_EQ(r.of("got"), (std::vector<std::string>{"got press btn", "got release btn", "got click btn"}));
    EXPECT_TRUE(r.has("1 got click btn")) << "the tick after the script delivers it";
    EXPECT_EQ(r.last(), "1 end");

    // A wait whose condition holds already still delivers queued input first.
    r = run("tap btn\nwait scene A\nprint btn\n");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(r.has("1 got click btn")) << r.trace;
    // Frame 3 shows that the click's jump to "down" has happened; a button that was not tapped
    // would be on frame 2 after one tick.
    EXPECT_TRUE(r.has("1 print btn frame=3 label=down playing=1")) << r.trace;

    // With nothing queued it does not tick.
    r = run("wait scene A\nprint btn\n");
    EXPECT_TRUE(r.has("0 print btn frame=1 label=idle playing=1")) << r.trace;
}

TEST(Runner, InputsAreDeliveredAsTheInputModeAllows) {
    struct Case {
        bool gestures;
        const char* script;
        std::vector<std::string> got;
    };
    const std::string b = "panel.row.btn";
    // Touch mode drops swipes and pans, and gestures mode drops touchBegin. A swipe still gives
    // press, release and click in both modes; with gestures the swipe event comes between press
    // and release.
    const Case cases[] = {
        {false, "tap **.btn", {"got press " + b, "got release " + b, "got click " + b}},
        {true, "tap **.btn", {"got press " + b, "got release " + b, "got click " + b}},
        {false, "touch btn", {"got touchBegin btn"}},
        {true, "touch btn", {}},
        {false, "press btn\nrelease btn", {"got press btn", "got release btn"}},
        {true, "press btn\nrelease btn", {"got press btn", "got release btn"}},
        {false, "swipe btn 1 0", {"got press btn", "got release btn", "got click btn"}},
        {true, "swipe btn 1 -1", {"got press btn", "got swipe btn 1 -1", "got release btn", "got click btn"}},
        {true, "swipe btn 0 1\nswipe btn -1 0",
         {"got press btn", "got swipe btn 0 1", "got release btn", "got click btn", "got press btn",
          "got swipe btn -1 0", "got release btn", "got click btn"}},
        {false, "pan 3 4", {}},
        {true, "pan 3 4.5\npan-end -1.25 0", {"got pan 3 4.5 update", "got pan -1.25 0 end"}},
    };
    for (const Case& c : cases) {
        const Result r = run(c.script, inMode(c.gestures));
        EXPECT_EQ(r.status, 0) << c.script << "\n" << r.errors;
        EXPECT_EQ(r.of("got"), c.got) << (c.gestures ? "gestures: " : "touch: ") << c.script;
    }
}

TEST(Runner, PathsWithAnyChainOfInstances) {
    struct Case {
        const char* path;
        const char* found;
    };
    // "**" stands for any number of instances, none included, and the first match in depth-first
    // order wins, so "**" alone finds "panel". Without it each part must name a direct child:
    // "row.**" fails because row sits under panel, and "**.panel.btn" because panel holds only
    // row. "btn.**.btn" fails as one button cannot match both ends.
    const Case cases[] = {
        {".", "."},
        {"btn", "btn"},
        {"panel.row.btn", "panel.row.btn"},
        {"**.btn", "panel.row.btn"},  // depth first: the panel's button before the story's own
        {"panel.**.btn", "panel.row.btn"},
        {"**.row", "panel.row"},
        {"panel.**.row", "panel.row"},  // "**" may stand for no instance at all
        {"**.row.**", "panel.row"},
        {"**", "panel"},
        {"**.**.btn", "panel.row.btn"},
        {"**.panel.**.btn", "panel.row.btn"},
        {"panel.${chosen}.btn", "panel.row.btn"},
        {"${chosen}", nullptr},
        {"**.panel.btn", nullptr},
        {"row.**", nullptr},
        {"btn.**.btn", nullptr},
    };
    for (const Case& c : cases) {
        const Result r = run(std::string("print ") + c.path + "\n");
        if (c.found) {
            EXPECT_EQ(r.status, 0) << c.path << ": " << r.errors;
            // Must stop the test on a mismatch, since the next check reads element 0.
            ASSERT_EQ(r.of("print").size(), 1u) << c.path;
            // The " frame=" after the path marks its end; without it, "panel" would also accept
            // "panel.row.btn".
            EXPECT_TRUE(r.of("print")[0].starts_with(std::string("print ") + c.found + " frame=")) << c.path << " -> "
                                                                                                << r.of("print")[0];
        } else {
            EXPECT_EQ(r.status, 1) << c.path;
            EXPECT_NE(r.errors.find("does not exist"), std::string::npos) << c.path << ": " << r.errors;
        }
    }
}

TEST(Runner, WebLocationAndErrorsReachTheNewestPage) {
    // The page exists only from the "scene B" jump on, which runs openPage at once, on tick 1. A
    // web-location before that is no error and leaves no "got" line. The later three events wait
    // for the next tick and arrive in script order, with "io" as the kind when none is given.
    const Result r = run(
        "web-location https://nobody.example/\n"  // no page yet: nobody hears it
        "wait frames 1\n"
        "scene B\n"
        "web-location ${link_exit}\n"
        "web-error\n"
        "web-error other\n"
        "wait frames 1\n");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(r.has("1 web load https://example.com/out")) << r.trace;
    EXPECT_EQ(r.of("got"), (std::vector<std::string>{"got location https://example.com/out", "got web-error io",
                                                     "got web-error other"}));
    EXPECT_EQ(r.web, (std::vector<FakeWeb::Call>{{"create", 1, ""}, {"load", 1, "https://example.com/out"}}));
}

TEST(Runner, TheMixerAdvancesWithTheStage) {
    for (double fps : {30.0, 60.0}) {
        double seen = -1;
        RunSetup setup = atFps(fps);
        // The position must be read while the session lives, so it is copied out through the
        // reference to seen. The cast throws if the root is not a TestStory.
        setup.inspect = [&](Session& s) { seen = dynamic_cast<TestStory&>(s.stage().root()).positionAtB16; };
        const Result r = run("scene B\nwait frames 15\n", setup);
        EXPECT_EQ(r.status, 0) << r.errors;
        EXPECT_TRUE(r.has("0 sound play tone from=0 loops=1 ch=1")) << r.trace;
        // Played at the jump, read fifteen ticks later during frame 16's action.
        EXPECT_NEAR(seen, 15 * 1000 / fps, 1e-6) << fps;
    }
}

TEST(Runner, FrameCap) {
    struct Case {
        const char* script;  // null: no script
        std::optional<std::uint64_t> maxFrames;
        const char* last;
        bool printed;
    };
    // Reaching the cap ends a run with status 0, not as a failure. The closing tick counts: 1000
    // ms are 30 ticks, so a cap of 31 just lets the run end normally. Commands that need no tick
    // still run under a cap of 0, so the first print appears. Without a script or a cap, the run
    // stops at 900 ticks.
    const Case cases[] = {
        {"wait frames 10\nprint .", 5, "5 end max-frames", false},
        {"wait frames 3", 3, "3 end max-frames", false},  // the closing tick would pass the cap
        {"wait frames 3", 4, "4 end", false},
        {"print .\nwait scene B", 0, "0 end max-frames", true},
        {"wait ms 1000\nprint .", 31, "31 end", true},
        {nullptr, std::nullopt, "900 end max-frames", false},
        {nullptr, 7, "7 end max-frames", false},
        {nullptr, 0, "0 end max-frames", false},
    };
    for (const Case& c : cases) {
        RunSetup setup;
        setup.settings.maxFrames = c.maxFrames;
        setup.scripted = c.script != nullptr;
        // A null script is replaced by an empty text because building a string_view from a null
        // pointer is undefined.
        const Result r = run(c.script ? c.script : "", setup);
        EXPECT_EQ(r.status, 0) << (c.script ? c.script : "(no script)") << "\n" << r.errors;
        EXPECT_EQ(r.last(), c.last) << (c.script ? c.script : "(no script)");
        EXPECT_EQ(!r.of("print").empty(), c.printed) << (c.script ? c.script : "(no script)");
    }
}

TEST(Runner, ReportsAreShownOnceAndFailAStrictRun) {
    // B runs twice: the second time the same report is not repeated.
    const char* script = "scene B\nwait frames 2\nscene B\nwait frames 2\n";
    // The jump at tick 0 shows frame 1 of B, so frame 2 and its report come at tick 1. The second
    // jump, at tick 2, reaches the same action again at tick 3 without a new line.
    Result r = run(script);
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.of("report").size(), 1u) << r.trace;
    // "TICK report WHERE frame=F MESSAGE" in the trace is "report: tick T, WHERE frame F: MESSAGE" here.
    const std::string traced = r.of("report")[0];
    const std::size_t at = traced.find(" frame=2 no instance 'missing.thing'");
    ASSERT_NE(at, std::string::npos) << traced;
    // Position 7 skips "report ", so this is the WHERE text between the kind and " frame=2". It is
    // taken from the trace to build the expected error line.
    const std::string where = traced.substr(7, at - 7);
    EXPECT_NE(where.find("(ROOT)"), std::string::npos) << where;
    const std::string report = "report: tick 1, " + where + " frame 2: no instance 'missing.thing'\n";
    EXPECT_EQ(r.errors, report);

    r = run(script, strict());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.errors, report + "strict: 1 report\n");
    // Strict mode does not cut the run short: it still ends on tick 5, four waited ticks and the
    // closing one, and only then does the report count make the status 1.
    EXPECT_EQ(r.last(), "5 end");

    r = run("wait frames 3", strict());
    EXPECT_EQ(r.status, 0) << "a clean strict run passes: " << r.errors;
}

}  // namespace
}  // namespace headless
