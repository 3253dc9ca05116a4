/*
 * Runs web::PageApp without a browser: the page's audio, frames, canvas and storage are fakes that
 * record calls, and the clock is a plain variable the tests move. A test builds an app from a
 * handover and a clip library, starts it, then feeds it frames, pointers, keys or lifecycle
 * changes and reads back events, JSON state and the trace. Time passes only when a test advances
 * now and calls frame, so ticks can be counted against exact times. Most tests use a tiny made-up
 * story; one near the end loads the real book.
 */
#include "platform/web/page_app.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/book.h"
#include "runtime/asset_loader.h"
#include "tests/sdl/test_stage.h"

namespace {

using sdltest::clipType;
using sdltest::hitRect;
using sdltest::place;
using json = nlohmann::json;

// Logs the channel and the asset and drops the other arguments, so the tests see which sounds
// start and stop but not how they are played.
struct FakeAudio final : web::AudioOutput {
    std::vector<std::string> calls;
    void start(rt::ChannelId ch, std::string_view asset, double, int, double) override {
        calls.push_back("start " + std::to_string(ch) + " " + std::string(asset));
    }
    void stop(rt::ChannelId ch) override { calls.push_back("stop " + std::to_string(ch)); }
};

struct FakeFrames final : web::PageFrames {
    void place(rt::WebViewId, const web::CssRect&) override {}
    void load(rt::WebViewId, std::string_view) override {}
    void remove(rt::WebViewId) override {}
    void openTab(std::string_view) override {}
    bool online() const override { return true; }
};

struct FakeCanvas final : web::PageCanvas {
    // A test sets this to act as a canvas still fetching; it stays until changed, so each later
    // draw reports the same count.
    int missing = 0;  // what each draw reports still loading
    int draws = 0;
    std::vector<std::string> names;
    void nameDrawing(std::uint32_t index, std::string_view name) override {
        // Grows the table to fit the index but does not shrink it, so names may arrive in any
        // order: index 2 on an empty table makes three entries, two of them blank.
        names.resize(std::max<std::size_t>(names.size(), index + 1));
        names[index] = std::string(name);
    }
    int draw(const web::DrawList&) override {
        ++draws;
        return missing;
    }
};

struct FakeStorage final : web::PageStorage {
    std::vector<web::StoredFile> saved;
    // Appends even when the name was saved before, so the size counts saves, not different files.
    void save(const web::StoredFile& f) override { saved.push_back(f); }
};

// A story of two scenes with a button at (100, 100), 100 units square, that
// logs what reaches it, and a track-like sound that stops when the book
// loses focus.
class PageAppTest : public ::testing::Test {
protected:
    PageAppTest() {
        rt::ClipDef story = clipType("STORIA");
        story.frames = 100;
        // A scene is its name, first frame and length: TWO starts at 51 and runs for 50 frames, to
        // the story's last.
        story.scenes = {{"ONE", 1, 50}, {"TWO", 51, 50}};
        rt::Placement button = place("button", "button", 100, 100);
        // Keeps the button placed through both scenes.
        button.to = 100;
        story.children = {button};
        assets.add(story);
        assets.add(clipType("button", hitRect(0, 0, 100, 100), "button_art"));
        handover.sounds = {{"AMBIENT", 40000}};
    }

    std::unique_ptr<web::PageApp> make(const web::Handover& h, const web::PageOptions& options = {}) {
        // The app gets references to the fixture's fakes and a clock that reads now, so it must
        // not outlive the fixture.
        auto app = std::make_unique<web::PageApp>(
            web::PageServices{audio, frames, canvas, storage, [this] { return now; }, storeDir.path() / "store", log}, h,
            assets, factory);
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_EQ(app->start(options), 0) << log.str();
        // 2048 x 1536 device pixels at half a CSS pixel each: one stage unit comes to one CSS
        // pixel, so the tests can use stage coordinates for pointers.
        app->resize(2048, 1536, 0.5);
        for (rt::EventType type : {rt::EventType::press, rt::EventType::release, rt::EventType::click,
                                   rt::EventType::deactivate, rt::EventType::activate})
            app->stage().addListener(type, {}, "log", [this, type](rt::Event&) { events.push_back(rt::eventTypeName(type)); });
        return app;
    }
    // Animation frames 1/60 s apart.
    void frames60(web::PageApp& app, int n) {
        // The clock moves before the frame, so now is afterwards the time of the last frame
        // delivered.
        for (int i = 0; i < n; ++i) {
            now += 1000.0 / 60;
            app.frame(now);
        }
    }

    rt::AssetLibrary assets;
    rt::ClipFactory factory;
    web::Handover handover;
    FakeAudio audio;
    FakeFrames frames;
    FakeCanvas canvas;
    FakeStorage storage;
    sdltest::TempDir storeDir;
    std::ostringstream log;
    double now = 1000;
    std::vector<std::string> events;
};

TEST_F(PageAppTest, TheStoryWaitsForItsFirstFrameDrawingsHoweverLong) {
    auto app = make(handover);
    canvas.missing = 2;
    frames60(*app, 240);  // four seconds of fetching
    // Even the time limit that applies to later missing drawings must not start the story here:
    // four seconds pass without a tick.
    EXPECT_EQ(app->stage().tickCount(), 0u);
    EXPECT_TRUE(json::parse(app->stats())["firstFrameMs"].is_null());
    EXPECT_EQ(canvas.names, (std::vector<std::string>{"button_art"}));
    canvas.missing = 0;
    frames60(*app, 1);
    const double shownAt = now;
    EXPECT_EQ(json::parse(app->stats())["firstFrameMs"], shownAt);
    // From there the story runs at its 30 ticks a second, a draw for each tick.
    const int draws = canvas.draws;
    frames60(*app, 60);
    EXPECT_NEAR(double(app->stage().tickCount()), 30, 1);
    // Compared with the whole tick count, not a difference, so this also proves that the frame
    // which first showed the story did not tick.
    EXPECT_EQ(canvas.draws - draws, int(app->stage().tickCount()));
}

TEST_F(PageAppTest, LaterAMissingDrawingHoldsTheStoryForASecondAtMost) {
    auto app = make(handover);
    frames60(*app, 30);
    const std::uint64_t before = app->stage().tickCount();
    canvas.missing = 1;
    // About 15 ticks would fit in this half second; at most one is allowed.
    frames60(*app, 30);  // half a second
    EXPECT_LE(app->stage().tickCount(), before + 1);
    // Makes 1.5 seconds of waiting in all. With one second held, about half a second is left, or
    // some 15 ticks, and 10 are asked for.
    frames60(*app, 60);
    EXPECT_GE(app->stage().tickCount(), before + 10);  // it gave up waiting and went on
}

TEST_F(PageAppTest, PointersInCssPixelsReachTheClipUnderThem) {
    auto app = make(handover);
    // The button's middle, (150, 150) on the stage: 300 device pixels, 150 CSS pixels.
    EXPECT_EQ(json::parse(app->locate("button")), (json{{"x", 150}, {"y", 150}}));
    EXPECT_EQ(app->locate("nothing"), "null");
    app->pointer(web::PointerPhase::down, 7, 150, 150, 0);
    // One pixel away from where it went down, and still on the button, so it counts as a click.
    app->pointer(web::PointerPhase::up, 7, 151, 149, 80);
    app->pointer(web::PointerPhase::down, 8, 10, 10, 100);  // beside the button
    app->pointer(web::PointerPhase::up, 8, 10, 10, 180);
    app->pointer(web::PointerPhase::down, 9, 150, 150, 200);
    // The position that comes with a cancel is (0, 0), far from the button. The button must still
    // get its release, or it would stay pressed.
    app->pointer(web::PointerPhase::cancel, 9, 0, 0, 210);  // the browser took it: no click
    frames60(*app, 3);
    EXPECT_EQ(events, (std::vector<std::string>{"press", "release", "click", "press", "release"}));
}

TEST_F(PageAppTest, HidingThePageDeactivatesTheBookAtOnceAndShowingItActivatesItAtTheNextTick) {
    auto app = make(handover);
    // Does the part of the book's own sound tracks: the app only sends the event, and a listener
    // has to stop the sound.
    app->stage().addListener(rt::EventType::deactivate, {}, "tracks", [&](rt::Event&) { app->stage().sound().stopAll(); });
    frames60(*app, 2);
    app->stage().sound().play("AMBIENT", 0, 1);
    app->setStoreValue("Finali_scene", "finali", 1);
    // The write above was saved at once. Clearing it leaves the save made by hiding as the one
    // counted below.
    storage.saved.clear();

    // The arguments are focus, then visibility. The deactivation, the stopped sound and the save
    // are checked before another frame runs, since none may come.
    app->lifecycle(true, false);  // no frame comes while hidden
    EXPECT_EQ(events, (std::vector<std::string>{"deactivate"}));
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"start 1 AMBIENT", "stop 1"}));
    ASSERT_EQ(storage.saved.size(), 1u);
    app->lifecycle(false, false);  // and the focus goes too: no second deactivation
    app->lifecycle(true, true);
    // Coming back only notes the change; the "activate" waits for a tick.
    EXPECT_EQ(events.size(), 1u);
    frames60(*app, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"deactivate", "activate"}));
    // The time away is not made up: no burst of ticks.
    const std::uint64_t ticks = app->stage().tickCount();
    // A minute would be 1800 ticks at 30 a second; the limit of four shows that the gap is
    // dropped.
    now += 60000;
    frames60(*app, 1);
    EXPECT_LE(app->stage().tickCount() - ticks, 4u);
}

TEST_F(PageAppTest, AStoreWriteGoesToThePagesStorageAndComesBackOnTheNextVisit) {
    auto app = make(handover);
    EXPECT_EQ(app->storeValue("Finali_scene", "finali"), "null");
    app->setStoreValue("Finali_scene", "finali", 2);
    // No frame has run since the write: it is saved at once and does not wait for a tick.
    ASSERT_EQ(storage.saved.size(), 1u);
    // The capital F of the store's name is written as "^f" in the file name.
    EXPECT_EQ(storage.saved[0].name, "^finali_scene.json");
    EXPECT_NE(app->trace().since(0).find("store write Finali_scene finali=2"), std::string::npos);
    app.reset();

    // A reload: a fresh memory file system, the files the browser kept.
    sdltest::TempDir fresh;
    web::Handover again = handover;
    again.store = storage.saved;
    // Built by hand, since make() would use storeDir again. The files left there could make the
    // test pass without the handover's copy.
    auto reloaded = std::make_unique<web::PageApp>(
        web::PageServices{audio, frames, canvas, storage, [this] { return now; }, fresh.path() / "store", log}, again,
        assets, factory);
    ASSERT_EQ(reloaded->start({}), 0);
    EXPECT_EQ(reloaded->storeValue("Finali_scene", "finali"), "2");
}

TEST_F(PageAppTest, TheStartCanBeAnyScene) {
    web::PageOptions options;
    options.scene = "TWO";
    auto app = make(handover, options);
    EXPECT_EQ(json::parse(app->status())["scene"], "TWO");
    // make() expects start to succeed, so the failing start needs an app of its own, with its own
    // store folder.
    auto bad = std::make_unique<web::PageApp>(
        web::PageServices{audio, frames, canvas, storage, [this] { return now; }, storeDir.path() / "s2", log}, handover,
        assets, factory);
    options.scene = "THREE";
    EXPECT_EQ(bad->start(options), 2);
    EXPECT_NE(log.str().find("no scene 'THREE'"), std::string::npos);
}

TEST_F(PageAppTest, ABackKeyNobodyTakesIsTraced) {
    auto app = make(handover);
    app->keyBack();
    // Three frames are 50 ms, enough for a tick to pass before the trace is read.
    frames60(*app, 3);
    EXPECT_NE(app->trace().since(0).find("back default"), std::string::npos);
}

}  // namespace

namespace {

// The real book: a child's swipe across the kitten in chapter 1, through the
// page's pointers, as the browser delivers them, one animation frame apart.
TEST(PageAppBook, ASwipeAcrossTheKittenMakesItReact) {
    rt::LoadResult assets = rt::loadTimelines(std::filesystem::path(STORYBOOK_ASSETS_DIR) / "timelines");
    ASSERT_TRUE(assets.ok());
    rt::ClipFactory factory;
    app::registerBook(factory);
    FakeAudio audio;
    FakeFrames frames;
    FakeCanvas canvas;
    FakeStorage storage;
    sdltest::TempDir dir;
    std::ostringstream log;
    double now = 0;
    web::Handover h;
    web::PageApp page({audio, frames, canvas, storage, [&] { return now; }, dir.path(), log}, h, assets.library, factory);
    web::PageOptions options;
    options.scene = "01_SC01_MURETTO";
    ASSERT_EQ(page.start(options), 0);
    page.resize(2048, 1536, 0.5);
    auto frame = [&] {
        now += 1000.0 / 60;
        page.frame(now);
    };
    // Waits for the level's clip to stop playing, for at most 600 frames or ten seconds, so that a
    // clip which keeps playing fails the test instead of hanging it.
    for (int i = 0; i < 600 && json::parse(page.clipState("livello"))["playing"] != false; ++i) frame();
    for (int i = 0; i < 18; ++i) frame();
    // Asked for after the wait, because the kitten's place is known for certain only once the
    // level has settled.
    const json at = json::parse(page.locate("livello.S_GATTINO"));
    page.pointer(web::PointerPhase::down, 1, at["x"], at["y"], now);
    // Six moves of 20 CSS pixels, two frames apart, so that about one tick falls between moves:
    // 120 pixels in 200 ms.
    for (int i = 1; i <= 6; ++i) {
        frame();
        frame();
        page.pointer(web::PointerPhase::move, 1, double(at["x"]) + 20 * i, at["y"], now);
    }
    page.pointer(web::PointerPhase::up, 1, double(at["x"]) + 120, at["y"], now);
    // The reaction is a few frames long: it is seen at the next tick.
    frame();
    frame();
    // The trace is printed on failure, to show what the swipe did reach.
    EXPECT_EQ(json::parse(page.clipState("livello.S_GATTINO"))["label"], "S_swipe_dx") << page.trace().since(0);
}

}  // namespace

namespace {

TEST(PageAppWatch, EveryLabelAClipComesToIsNotedTickByTick) {
    // A clip whose labels last one frame each.
    sdltest::TempDir dir;
    rt::AssetLibrary assets;
    rt::ClipDef story = clipType("STORIA");
    rt::Placement blink = place("blink", "blink", 0, 0);
    story.children = {blink};
    assets.add(story);
    rt::ClipDef blinking = clipType("blink");
    // Three frames that loop, so that the fourth label is "open" again.
    blinking.frames = 3;
    blinking.labels = {{"open", 1}, {"shut", 2}, {"half", 3}};
    assets.add(blinking);
    rt::ClipFactory factory;
    FakeAudio audio;
    FakeFrames frames;
    FakeCanvas canvas;
    FakeStorage storage;
    std::ostringstream log;
    double now = 0;
    web::PageApp page({audio, frames, canvas, storage, [&] { return now; }, dir.path(), log}, {}, assets, factory);
    ASSERT_EQ(page.start({}), 0);
    page.watch("blink");
    // A path without a clip is accepted and reported with an empty list.
    page.watch("nobody");
    // The first frame starts the clock and the other seven bring 116.7 ms, enough for three ticks
    // of 33.3 ms. With the label it starts on, that makes four.
    for (int i = 0; i < 8; ++i) page.frame(now += 1000.0 / 60);  // three ticks, at 30 a second
    EXPECT_EQ(json::parse(page.watched()),
              json::parse(R"({"blink": ["open", "shut", "half", "open"], "nobody": []})"));
}

}  // namespace
