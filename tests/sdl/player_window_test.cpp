// The player in a real window on a virtual X server: input replayed through SDL's
// queue, a screenshot and the trace checked afterwards. Runs the built executable
// on an Xvfb of each test's own (installed by scripts/install-deps.sh).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/volume.h"
#include "runtime/store.h"
#include "test_stage.h"
#include "player_run.h"
#include "tests/support/shell_words.h"
#include "virtual_display.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCrowd = fs::path(STORYBOOK_SOURCE_DIR) / "tests" / "sdl" / "data" / "crowd";

using testsupport::slurp;

class PlayerWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(sdltest::kPlayer)) << sdltest::kPlayer;
        // Larger than the default window, so that fullscreen shows as a change of size.
        server = std::make_unique<sdltest::VirtualDisplay>("1600x900x24", dir.path() / "xvfb.log");
        if (server->display().empty()) GTEST_SKIP() << "no virtual X server: " << server->problem();
    }

    // Runs the player on the test's X server; returns its exit status.
    int play(const std::string& replayJson, const std::string& args) {
        const sdltest::PlayerRun run = sdltest::runPlayer(dir.path(), server->display(), replayJson, args);
        trace = run.trace;
        errors = run.errors;
        return run.status;
    }

    sdltest::TempDir dir;
    std::unique_ptr<sdltest::VirtualDisplay> server;
    std::string trace, errors;
};

TEST_F(PlayerWindow, AClickAndATapOnTheHomeButtonFlyTheCameraUpAndTheScreenShowsTheStage) {
    // The home button takes taps from its frame 10; two within its window leave the
    // chapter. The first is a mouse click, the second a finger's tap.
    const std::string replay = R"({"events": [
        {"tick": 14, "mouse": "down", "on": "bottone_home.btn_click_home"},
        {"tick": 15, "mouse": "up", "on": "bottone_home.btn_click_home"},
        {"tick": 18, "finger": "down", "on": "bottone_home.btn_click_home"},
        {"tick": 19, "finger": "up", "on": "bottone_home.btn_click_home", "by": [3, 2]}]})";
    ASSERT_EQ(play(replay, "--scene 01_SC01_MURETTO --debug --strict --screenshot shot.png --at-frame 30"), 0)
        << errors;
    EXPECT_NE(trace.find("scene 01_SC01_MURETTO"), std::string::npos) << trace;
    const std::size_t tween = trace.find(" tween start livello.camera y ");
    ASSERT_NE(tween, std::string::npos) << trace;
    // The second click lands at tick 19 and is delivered by the next tick.
    EXPECT_EQ(std::stoi(trace.substr(trace.rfind('\n', tween) + 1)), 20) << trace;
    EXPECT_NE(trace.find("sound stopall", tween), std::string::npos) << trace;
    const sdltest::Shot shot = sdltest::readShot(dir.path() / "shot.png");
    EXPECT_EQ(shot.width, 1280);
    EXPECT_EQ(shot.height, 720);
    EXPECT_GT(shot.lit, 2000u) << "the debug overlay at least";
}

TEST_F(PlayerWindow, DebugModeOutlinesTheHitAreasWhereTheStageHasThem) {
    // Before the chapter is left the home button's tap area is on the screen.
    ASSERT_EQ(play(R"({"events": []})", "--scene 01_SC01_MURETTO --debug --screenshot shot.png --at-frame 12"), 0)
        << errors;
    EXPECT_GT(sdltest::readShot(dir.path() / "shot.png").cyan, 50u);
}

TEST_F(PlayerWindow, TestDrawingsFillTheStageAndF11GoesFullscreen) {
    // A window smaller than the screen; F11 makes it the screen's size.
    ASSERT_EQ(play(R"({"events": [{"tick": 2, "key": "F11"}, {"tick": 3, "finger": "down", "at": [800, 450]},
                                  {"tick": 4, "finger": "move", "at": [900, 450]},
                                  {"tick": 5, "finger": "up", "at": [1000, 450]}]})",
                   "--assets " + kCrowd.string() + " --scene FOLLA --window 1280x720 --screenshot shot.png --at-frame 20"),
              0)
        << errors;
    const sdltest::Shot shot = sdltest::readShot(dir.path() / "shot.png");
    EXPECT_EQ(shot.width, 1600);
    EXPECT_EQ(shot.height, 900);
    // The stage (1200 x 900 pixels at this size) is covered by the backdrop, the sides partly by figures.
    EXPECT_GT(shot.lit, std::size_t(1200 * 900));
    EXPECT_GT(shot.colours.size(), 100u) << "gradients, outlines and blending, not a flat fill";
}

TEST_F(PlayerWindow, EscapeIsTheBackKeyAndUnhandledItClosesThePlayer) {
    ASSERT_EQ(play(R"({"events": [{"tick": 5, "key": "Escape"}]})",
                   "--scene 01_SC01_MURETTO --screenshot shot.png --at-frame 200"),
              0)
        << errors;
    EXPECT_NE(trace.find("6 key back\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find("6 back default\n"), std::string::npos) << trace;
    EXPECT_FALSE(fs::exists(dir.path() / "shot.png")) << "closed before the screenshot was due";
}

TEST_F(PlayerWindow, AReplayAimingAtNothingFailsTheRun) {
    EXPECT_EQ(play(R"({"events": [{"tick": 3, "mouse": "down", "on": "nessuno"}]})",
                   "--scene 01_SC01_MURETTO --screenshot shot.png --at-frame 20"),
              1);
    EXPECT_NE(errors.find("storybook: replay: tick 3: path 'nessuno' does not exist"), std::string::npos) << errors;
    EXPECT_NE(trace.find(" end failed"), std::string::npos) << trace;
}

TEST_F(PlayerWindow, TheVolumeKeysAreRememberedAndWhatIsGivenAtLaunchHoldsForTheLaunch) {
    auto kept = [&] {
        rt::LocalStore store(dir.path() / "data" / "storybook");
        return sdl::loadVolume(store);
    };
    ASSERT_EQ(play(R"({"events": [{"tick": 5, "key": "M"}, {"tick": 6, "key": "-"}, {"tick": 7, "key": "M"}]})",
                   "--scene 01_SC01_MURETTO --screenshot shot.png --at-frame 20"),
              0)
        << errors;
    EXPECT_EQ(kept().master, 90);
    EXPECT_TRUE(kept().muted) << "M, then - (which unmutes), then M again";
    // A launch with its own levels and no key leaves what was kept be; a key
    // keeps what it makes of the launch's levels.
    ASSERT_EQ(play(R"({"events": []})", "--scene 01_SC01_MURETTO --volume 40,music=20 --screenshot shot.png --at-frame 20"),
              0)
        << errors;
    EXPECT_EQ(kept().master, 90);
    ASSERT_EQ(play(R"({"events": [{"tick": 5, "key": "Keypad +"}]})",
                   "--scene 01_SC01_MURETTO --volume 40,music=20 --screenshot shot.png --at-frame 20"),
              0)
        << errors;
    const sdl::Volume v = kept();
    EXPECT_EQ(v.master, 50);
    EXPECT_EQ(v.kinds[static_cast<std::size_t>(sdl::SoundKind::music)], 20);
    EXPECT_FALSE(v.muted);
}

// Chapter 1 read by keys alone, every choice as the chapter's script makes it
// (assets/scripts/chapter1.txt): the kitten's try, the big cat onto the
// wall, the kitten again, the big cat over it. The stops, left to right: the home
// button, the big cat, the kitten (the big cat once it is on the wall), btn_attivo;
// the focus stays on a clip through a try and comes back with its handler.
TEST_F(PlayerWindow, ChapterOneIsReadByKeysAlone) {
    const std::string replay = R"({"events": [
        {"tick": 20, "key": "Tab"}, {"tick": 22, "key": "Tab"}, {"tick": 24, "key": "Tab"},
        {"tick": 30, "key": "Right"},
        {"tick": 40, "key": "Tab"}, {"tick": 42, "key": "Return"},
        {"tick": 190, "key": "Tab", "shift": true}, {"tick": 192, "key": "Tab", "shift": true},
        {"tick": 194, "key": "space"},
        {"tick": 240, "key": "Tab"}, {"tick": 242, "key": "Tab"}, {"tick": 244, "key": "Return"},
        {"tick": 390, "key": "Tab", "shift": true}, {"tick": 392, "key": "Right"},
        {"tick": 400, "key": "Tab", "shift": true}, {"tick": 402, "key": "Return"},
        {"tick": 430, "key": "Tab"}, {"tick": 432, "key": "Tab"}, {"tick": 434, "key": "Return"},
        {"tick": 540, "key": "Tab", "shift": true}, {"tick": 542, "key": "Return"},
        {"tick": 590, "key": "Tab"}, {"tick": 592, "key": "Return"}]})";
    ASSERT_EQ(play(replay, "--seed 1 --strict --scene 01_SC01_MURETTO --screenshot shot.png --at-frame 820"), 0)
        << errors;
    // The four tries, in order, then the way out into the interlude.
    std::size_t at = 0;
    for (const char* line : {" sound play SCENA_1_saltoetentativo ", " sound play SCENA_1_Bigchesaltasulmuro ",
                             " sound play SCENA_1_saltoetentativo ",
                             " sound play SCENA_1_bigchespingemattoniemattonichecadono ", " sound play Musica_TRANS_1 ",
                             " scene 02_TR01_MURETTO\n"}) {
        at = trace.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << trace;
    }
}

// A child who keeps pressing Enter while a try plays: the start control has
// nothing armed then, and the presses must not wander onto the home button or
// chapter 4's forward button (`avanti`). Each chapter is read by its right choices
// by keys alone, with Enter every half second through each try and on into the
// interlude; the story goes through every scene in turn and never to the cover.
struct KeyReading {
    const char* chapter;
    const char* interlude;
    // "T" Tab, "S" Shift-Tab, "E" Enter, "E+" Enter every 15 ticks up to the next
    // entry's tick (a try playing), "-" nothing (the end of one): (tick, what) in order.
    std::vector<std::pair<int, std::string>> keys;
    std::vector<const char*> inOrder;  // trace lines, in order
    int atFrame;
};

void PrintTo(const KeyReading& r, std::ostream* os) { *os << r.chapter; }

std::string replayOf(const KeyReading& r) {
    std::string out = R"({"events": [)";
    auto add = [&](int tick, const char* key, bool shift) {
        if (out.back() == '}') out += ", ";
        out += R"({"tick": )" + std::to_string(tick) + R"(, "key": ")" + key + '"' + (shift ? R"(, "shift": true})" : "}");
    };
    for (std::size_t i = 0; i < r.keys.size(); ++i) {
        const auto& [tick, what] = r.keys[i];
        if (what == "T" || what == "S") add(tick, "Tab", what == "S");
        if (what == "E") add(tick, "Return", false);
        if (what == "E+") {
            const int until = i + 1 < r.keys.size() ? r.keys[i + 1].first : r.atFrame;
            for (int t = tick; t < until; t += 15) add(t, "Return", false);
        }
    }
    return out + "]}";
}

class KeysDuringTries : public PlayerWindow, public ::testing::WithParamInterface<KeyReading> {};

TEST_P(KeysDuringTries, EnterDuringATryNeitherSkipsAScene) {
    const KeyReading& r = GetParam();
    ASSERT_EQ(play(replayOf(r), std::string("--seed 1 --strict --scene ") + r.chapter + " --screenshot shot.png --at-frame " +
                                    std::to_string(r.atFrame)),
              0)
        << errors;
    std::size_t at = 0;
    for (const char* line : r.inOrder) {
        at = trace.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << trace;
    }
    std::vector<std::string> scenes;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);)
        if (const std::size_t s = line.find(" scene "); s != std::string::npos) scenes.push_back(line.substr(s + 7));
    EXPECT_EQ(scenes, (std::vector<std::string>{"COPERTINA", r.chapter, r.interlude})) << trace;
}

// The stops, left to right: the home button, the big cat, the kitten, btn_attivo
// (and in chapter 4 `avanti`). Each try is started from btn_attivo.
INSTANTIATE_TEST_SUITE_P(
    Chapters, KeysDuringTries,
    ::testing::Values(
        // The big cat's try fails; the kitten is chosen and its try succeeds; a
        // release on btn_attivo sends both cats away.
        KeyReading{"03_SC02_GRONDAIA", "04_TR02_FINESTRE",
                   {{12, "T"}, {14, "T"}, {16, "T"}, {18, "T"}, {20, "E"}, {40, "E+"}, {215, "-"},
                    {235, "S"}, {237, "E"}, {265, "T"}, {267, "E"}, {285, "E+"}, {540, "-"},
                    {560, "E"}, {575, "E+"}},
                   {" sound play SCENA_2_Bigchevaversolagrondaia_spingeetornaindietro ",
                    " sound play SCENA_2_Smalldaquandoparteaquandocade ", " sound play Musica_TRANS_2 ",
                    " scene 04_TR02_FINESTRE\n"},
                   720},
        // The big cat's try fails; the kitten to the log, then its push, then the
        // big cat over the tree.
        KeyReading{"07_SC04_FIUME", "08_TR04_PRATO",
                   {{12, "T"}, {14, "T"}, {16, "T"}, {18, "T"}, {20, "E"}, {40, "E+"}, {280, "-"},
                    {305, "S"}, {307, "E"}, {330, "T"}, {332, "E"}, {350, "E+"}, {600, "-"},
                    {620, "E"}, {640, "E+"}, {815, "-"}, {835, "E"}, {850, "E+"}},
                   {" sound play SCENA_4_Bigdaquandoparteasciugato ",
                    " sound play SCENA_4_Smalldaquandoparteaquandoarrivaaltronco ",
                    " sound play SCENA_4_Smallspingealbero ", " sound play SCENA_4_Bigsultronco ",
                    " sound play Musica_TRANS_4 ", " scene 08_TR04_PRATO\n"},
                   1010}),
    [](const ::testing::TestParamInfo<KeyReading>& p) { return std::string(p.param.chapter); });

TEST_F(PlayerWindow, OnTheParentalGateTheArrowKeysPan) {
    // On the cover's main page the sign for grown-ups is the second stop; on the
    // gate the arrow keys pan, and one of the four is the arrow's direction.
    const std::string replay = R"({"events": [
        {"tick": 440, "key": "Tab"}, {"tick": 442, "key": "Tab"}, {"tick": 450, "key": "Return"},
        {"tick": 540, "key": "Right"}, {"tick": 542, "key": "Down"}, {"tick": 544, "key": "Left"},
        {"tick": 546, "key": "Up"}]})";
    ASSERT_EQ(play(replay, "--seed 1 --screenshot shot.png --at-frame 560"), 0) << errors;
    EXPECT_NE(trace.find(" scene CREDITS\n"), std::string::npos) << trace;
}

TEST_F(PlayerWindow, TheFocusRingShowsInTheBooksButtonYellow) {
    // Against the same page without it: the first stop is the home button.
    ASSERT_EQ(play(R"({"events": []})", "--scene 01_SC01_MURETTO --screenshot shot.png --at-frame 20"), 0) << errors;
    const std::size_t without = sdltest::readShot(dir.path() / "shot.png").ringYellow;
    ASSERT_EQ(play(R"({"events": [{"tick": 10, "key": "Tab"}]})",
                   "--scene 01_SC01_MURETTO --screenshot shot.png --at-frame 20"),
              0)
        << errors;
    EXPECT_GT(sdltest::readShot(dir.path() / "shot.png").ringYellow, without + 500);
}

TEST(VirtualDisplay, AServerThatCannotStartGivesItsReason) {
    sdltest::TempDir dir;
    const sdltest::VirtualDisplay server("no-such-size", dir.path() / "xvfb.log");
    if (server.problem().starts_with("Xvfb cannot be started")) GTEST_SKIP() << server.problem();
    EXPECT_EQ(server.display(), "");
    EXPECT_NE(server.problem().find("Xvfb"), std::string::npos);
    EXPECT_NE(server.problem().find("no-such-size"), std::string::npos) << server.problem();
}

// The desktop keeps the store in $XDG_DATA_HOME/storybook, written at the fridge's
// press: five readings, each a launch of its own, rotate the endings and start again.
TEST_F(PlayerWindow, FiveReadingsOfTheKitchenRotateTheEndingsThroughTheDesktopsStore) {
    // The fridge's press at its step; the release lands where it was, the
    // ending having replaced the kitchen by then.
    const std::string replay = R"({"events": [{"tick": 820, "mouse": "down", "on": "livello.frigorifero"},
                                             {"tick": 821, "mouse": "up", "at": [489, 188]}]})";
    const fs::path store = dir.path() / "data" / "storybook" / "^finali_scene.json";
    int value = 0;
    for (const char* ending : {"18_FINALE_salsiccia", "18_FINALE_dolce", "18_FINALE_pollo", "18_FINALE_pesce",
                               "18_FINALE_salsiccia"}) {
        SCOPED_TRACE(ending);
        ASSERT_EQ(play(replay, "--scene 17_TR09_CUCINA --window 640x360 --strict --screenshot shot.png --at-frame 860"), 0)
            << errors;
        value = value % 4 + 1;
        EXPECT_NE(trace.find("821 store write Finali_scene finali=" + std::to_string(value) + "\n821 scene " + ending + "\n"),
                  std::string::npos)
            << trace;
        EXPECT_NE(slurp(store).find("\"finali\": " + std::to_string(value) + ".0"), std::string::npos) << slurp(store);
    }
}

}  // namespace
