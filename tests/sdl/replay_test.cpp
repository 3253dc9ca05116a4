/*
 * Tests recorded input from its JSON text to the SDL events it plays back as. Parsing or loading
 * refuses bad input with one exact message and yields events in tick order. Each event is then
 * converted against a running stage and a screen mapping, so a path or an aim that depends on the
 * stage can fail only at that later step. Both steps report through the caller's error string.
 */
#include "platform/sdl/replay.h"

#include <gtest/gtest.h>

#include "test_stage.h"

namespace {

using sdltest::clipType;
using sdltest::hitRect;
using sdltest::place;

// The check is non-fatal, so when text is wrongly accepted the caller still gets a string back and
// its own comparison runs too.
std::string problemOf(const std::string& json) {
    std::string error;
    EXPECT_FALSE(sdl::Replay::parse(json, error)) << json;
    return error;
}

TEST(ReplayFile, BadEntriesAreNamedByTheirPlace) {
    // Each text is paired with its whole message. Entries count from 1 in the order written, so a
    // bad second entry is "event 2". The last case passes on each part alone, 16000 and 385, but
    // their sum of 16385 is one past the limit, so the moved point needs a check of its own.
    const std::pair<const char*, const char*> cases[] = {
        {R"([])", "expected {\"events\": [...]}"},
        {R"({"events": 3})", "expected {\"events\": [...]}"},
        {R"({"events": [{"mouse": "down", "at": [1, 2]}]})", "event 1: needs \"tick\", a whole number"},
        {R"({"events": [{"tick": -1, "mouse": "down", "at": [1, 2]}]})", "event 1: needs \"tick\", a whole number"},
        {R"({"events": [{"tick": 1, "key": "Escape"}, {"tick": 2}]})",
         "event 2: needs \"mouse\", \"finger\" or \"key\""},
        {R"({"events": [{"tick": 1, "mouse": "drag", "at": [1, 2]}]})", "event 1: \"mouse\" must be down, move or up"},
        {R"({"events": [{"tick": 1, "finger": "up", "at": [1]}]})", "event 1: \"at\" must be [x, y]"},
        {R"({"events": [{"tick": 1, "mouse": "up"}]})", "event 1: needs \"at\": [x, y] or \"on\": a path"},
        {R"({"events": [{"tick": 1, "mouse": "up", "on": "a", "by": "x"}]})", "event 1: \"by\" must be [dx, dy]"},
        {R"({"events": [{"tick": 1, "key": "NoSuchKey"}]})",
         "event 1: \"key\" must be an SDL key name such as Escape or F11"},
        {R"({"events": [{"tick": 1, "key": "Tab", "shift": 1}]})", "event 1: \"shift\" must be true or false"},
        // Beyond any window a point could not become SDL's whole-number coordinates.
        {R"({"events": [{"tick": 1, "mouse": "down", "at": [1e308, 1e308]}]})",
         "event 1: \"at\" must lie within -16384 to 16384"},
        {R"({"events": [{"tick": 1, "key": "F1"}, {"tick": 2, "finger": "move", "at": [0, 2147483648]}]})",
         "event 2: \"at\" must lie within -16384 to 16384"},
        {R"({"events": [{"tick": 1, "mouse": "up", "at": [-16384.5, 0]}]})",
         "event 1: \"at\" must lie within -16384 to 16384"},
        {R"({"events": [{"tick": 1, "mouse": "up", "on": "a", "by": [0, -1e10]}]})",
         "event 1: \"by\" must lie within -16384 to 16384"},
        {R"({"events": [{"tick": 1, "mouse": "move", "at": [16000, 5], "by": [385, 0]}]})",
         "event 1: \"at\" moved by \"by\" must lie within -16384 to 16384"},
    };
    for (const auto& [json, message] : cases) EXPECT_EQ(problemOf(json), message) << json;
}

TEST(ReplayFile, AFileThatNeverEndsOrIsNoFileIsRefused) {
    // The first path is a device that yields bytes without end, so only a cap on what is read lets
    // the load return.
    const std::pair<const char*, const char*> cases[] = {
        {"/dev/zero", "cannot read '/dev/zero': larger than the limit of 16 MiB"},
        {"/", "cannot read '/': a folder, not a file"},
        {"/no/such/replay.json", "cannot read '/no/such/replay.json': no such file"},
    };
    for (const auto& [file, message] : cases) {
        // Fresh for each path, so a message left by the previous one cannot satisfy the
        // comparison.
        std::string error;
        EXPECT_FALSE(sdl::Replay::load(file, error)) << file;
        EXPECT_EQ(error, message);
    }
}

class ReplayEvents : public ::testing::Test {
protected:
    // The fit is by height: 720 / 768 = 0.9375. The stage's 1024 units then take 960 of 1280
    // pixels, leaving 160 on either side.
    void SetUp() override {
        // A button at stage (100, 200) with its hit area to the right of its origin.
        // And one shown far beyond any window.
        t.start({clipType("button", hitRect(0, 0, 40, 20))},
                {place("btn", "button", 100, 200), place("far", "button", 1e12, 0)});
        // 1280 x 720 output in a 640 x 360 window: two pixels per point; scale 0.9375, stage at x 160 px.
        mapping = sdl::screenMapping(640, 360, 1280, 720);
    }
    // Text that should parse but doesn't fails the test with the parser's message and gives an
    // empty replay.
    sdl::Replay replay(const std::string& json) {
        std::string error;
        auto r = sdl::Replay::parse(json, error);
        EXPECT_TRUE(r) << error;
        return r ? std::move(*r) : sdl::Replay{};
    }
    sdltest::TestStage t;
    sdl::ScreenMapping mapping;
};

TEST_F(ReplayEvents, OnAimsAtTheHitAreaCentreInWindowPointsAndByShiftsIt) {
    // Written with tick 3 first, so that after sorting the event at index i has tick i + 1.
    sdl::Replay r = replay(R"({"events": [
        {"tick": 3, "mouse": "up", "on": "btn", "by": [5, 0]},
        {"tick": 1, "mouse": "down", "on": "btn"},
        {"tick": 2, "mouse": "move", "at": [10.4, 20.6]},
        {"tick": 4, "finger": "down", "on": "btn"}]})");
    ASSERT_EQ(r.events().size(), 4u);
    EXPECT_EQ(r.events()[0].tick, 1u) << "in tick order";
    std::string error;
    // Stage (120, 210) -> output (160 + 112.5, 196.875) -> window (136.25, 98.44).
    auto down = r.toSdl(r.events()[0], t.stage->root(), mapping, error);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->type, SDL_MOUSEBUTTONDOWN);
    EXPECT_EQ(down->button.button, SDL_BUTTON_LEFT);
    EXPECT_EQ(down->button.x, 136);
    EXPECT_EQ(down->button.y, 98);
    auto move = r.toSdl(r.events()[1], t.stage->root(), mapping, error);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->type, SDL_MOUSEMOTION);
    // Rounded to the nearest point: 20.6 becomes 21, where cutting off the fraction would give 20.
    EXPECT_EQ(move->motion.x, 10);
    EXPECT_EQ(move->motion.y, 21);
    EXPECT_TRUE(move->motion.state & SDL_BUTTON_LMASK) << "the button is held since the down";
    auto up = r.toSdl(r.events()[2], t.stage->root(), mapping, error);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->type, SDL_MOUSEBUTTONUP);
    // The shift counts in window points: 136.25 + 5 = 141.25. Five stage units would have moved
    // the aim by only about 2.3 points.
    EXPECT_EQ(up->button.x, 141);
    auto finger = r.toSdl(r.events()[3], t.stage->root(), mapping, error);
    ASSERT_TRUE(finger);
    EXPECT_EQ(finger->type, SDL_FINGERDOWN);
    // Back through the mapping a finger lands where the mouse did.
    const rt::Point p = mapping.normalizedToStage(finger->tfinger.x, finger->tfinger.y);
    // Finger positions are fractions of the window and keep their precision. Rounding to whole
    // points first would miss by about half a stage unit in x, well outside this tolerance.
    EXPECT_NEAR(p.x, 120, 0.01);
    EXPECT_NEAR(p.y, 210, 0.01);
}

TEST_F(ReplayEvents, AKeyIsAKeyDownAndAMissingPathStopsThePlayback) {
    // Both share tick 0, and the indexes below rely on equal ticks keeping their written order.
    sdl::Replay r = replay(R"({"events": [{"tick": 0, "key": "F11"}, {"tick": 0, "mouse": "down", "on": "nope"}]})");
    std::string error;
    auto key = r.toSdl(r.events()[0], t.stage->root(), mapping, error);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->type, SDL_KEYDOWN);
    EXPECT_EQ(key->key.keysym.sym, SDLK_F11);
    EXPECT_EQ(key->key.keysym.mod, KMOD_NONE);
    sdl::Replay shifted = replay(R"({"events": [{"tick": 0, "key": "Tab", "shift": true}]})");
    key = shifted.toSdl(shifted.events()[0], t.stage->root(), mapping, error);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->key.keysym.sym, SDLK_TAB);
    // KMOD_SHIFT covers the left and right keys, so either bit will do.
    EXPECT_TRUE(key->key.keysym.mod & KMOD_SHIFT);
    // The path parsed without complaint; it is looked up on the stage only here, and the message
    // names the tick instead of the entry's number.
    EXPECT_FALSE(r.toSdl(r.events()[1], t.stage->root(), mapping, error));
    EXPECT_EQ(error, "tick 0: path 'nope' does not exist");
}

TEST_F(ReplayEvents, PointsToTheEdgeOfTheWindowsRangeConvertAndAnAimBeyondStopsThePlayback) {
    // The limits themselves are allowed: 16000 + 384 is exactly 16384. The far button's centre
    // comes to roughly 4.7e11 window points, which no 32-bit coordinate can hold.
    sdl::Replay r = replay(R"({"events": [
        {"tick": 0, "mouse": "down", "at": [-16384, 16384]},
        {"tick": 1, "mouse": "move", "at": [16000, 0], "by": [384, -16384]},
        {"tick": 2, "mouse": "up", "on": "far"},
        {"tick": 3, "finger": "up", "on": "far"}]})");
    std::string error;
    const auto down = r.toSdl(r.events()[0], t.stage->root(), mapping, error);
    ASSERT_TRUE(down) << error;
    EXPECT_EQ(down->button.x, -16384);
    EXPECT_EQ(down->button.y, 16384);
    const auto move = r.toSdl(r.events()[1], t.stage->root(), mapping, error);
    ASSERT_TRUE(move) << error;
    EXPECT_EQ(move->motion.x, 16384);
    EXPECT_EQ(move->motion.y, -16384);
    // Index and tick coincide here, so i also builds the expected message. The finger is held to
    // the same range as the mouse, although its coordinates are fractions.
    for (const std::size_t i : {2u, 3u}) {
        EXPECT_FALSE(r.toSdl(r.events()[i], t.stage->root(), mapping, error)) << i;
        EXPECT_EQ(error, "tick " + std::to_string(i) + ": the aim at 'far' must lie within -16384 to 16384");
    }
}

}  // namespace
