// The kitchen read through the headless book: the walk-in with its whispers and
// props, the fridge step, the fridge press and the ending rotation it keeps in
// the local store.
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "endings/ending_rotation.h"
#include "tests/endings/book.h"

namespace {

namespace fs = std::filesystem;

// Script lines that bring the kitchen to its fridge step.
const std::string kFridgeStep =
    "scene 17_TR09_CUCINA\nwait stopped livello\nexpect frame livello 810\nwait frame bottone_home 10\n";

class Kitchen : public endings_test::FreshStoreBook {
protected:
    std::string storeText() const {
        std::ifstream in(storeFile(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(Kitchen, TheCatsCreepInWhisperingAllTheWayAndMeetTheFridgeAt754) {
    ASSERT_EQ(read("scene 17_TR09_CUCINA\nwait frames 1\nexpect global label_scena uscita_livello_17\n"
                   "expect global time_uscita 2\n"
                   // The fridge stays shut all through the walk-in.
                   "wait frame livello 200\nexpect frame livello.frigorifero 1\n"
                   "touch livello.B_GATTONE\ntouch livello.S_GATTINO\nwait frames 1\n"
                   "expect label livello.B_GATTONE S_tap_casa\nexpect label livello.S_GATTINO S_tap_casa\n"
                   // Mid-whisper the kitten is past its bound: a touch does not restart it.
                   "wait frames 3\ntouch livello.S_GATTINO\nwait frames 1\nexpect frame livello.S_GATTINO >74\n"
                   // The cats have stood up by the fridge: the whispers are still theirs.
                   "wait frame livello 745\ntouch livello.B_GATTONE\ntouch livello.S_GATTINO\nwait frames 1\n"
                   "expect label livello.B_GATTONE S_tap_casa\nexpect label livello.S_GATTINO S_tap_casa\n"
                   "wait frame livello 754\nexpect label livello.B_GATTONE B_ostacolo\n"
                   "expect label livello.S_GATTINO S_ostacolo\nexpect frame livello.frigorifero 1\n"
                   "wait frame livello 809\nexpect frame livello.frigorifero 1\n"),
              0)
        << errors.str();
    EXPECT_EQ(count("sound play GATTONESUSSURRO1 "), 2) << traced();
    EXPECT_EQ(count("sound play GATTINOSUSSURRA1 "), 2) << traced();
    EXPECT_TRUE(traces("sound play MIAGOLIOOSTACOLO")) << traced();
    EXPECT_FALSE(traces("sound play SCENA_9_frigo")) << "the door stays shut until the fridge step";
}

TEST_F(Kitchen, EachPropAnswersByItsRule) {
    struct Case {
        const char* prop;
        std::string lines;  // after the first touch has played "ON"
    };
    const Case cases[] = {
        // Two-way: any touch but at "standby" puts it back.
        {"pentola", "wait frames 5\ntouch livello.pentola\nwait frames 1\nexpect label livello.pentola OFF\n"},
        {"padella", "wait frames 5\ntouch livello.padella\nwait frames 1\nexpect label livello.padella OFF\n"},
        {"presina", "wait frames 5\ntouch livello.presina\nwait frames 1\nexpect label livello.presina OFF\n"},
        {"forno", "wait frame livello.forno 38\ntouch livello.forno\nwait frames 1\nexpect label livello.forno OFF\n"},
        // The plates: only at frame 27 exactly, where their "ON" rests.
        {"piatto1", "wait frame livello.piatto1 26\ntouch livello.piatto1\nwait frames 1\n"
                    "expect label livello.piatto1 ON\nexpect frame livello.piatto1 27\n"
                    "touch livello.piatto1\nwait frames 1\nexpect label livello.piatto1 OFF\n"},
        {"piatto2", "wait frames 3\ntouch livello.piatto2\nwait frames 1\nexpect frame livello.piatto2 6\n"
                    "wait frame livello.piatto2 27\ntouch livello.piatto2\nwait frames 1\n"
                    "expect label livello.piatto2 OFF\n"},
        // ON-only: nothing until it is back at "standby".
        {"cassetto", "wait frames 5\ntouch livello.cassetto\nwait frames 1\nexpect frame livello.cassetto 8\n"
                     "wait label livello.cassetto standby\ntouch livello.cassetto\nwait frames 1\n"
                     "expect label livello.cassetto ON\n"},
        {"sedia", "wait frames 5\ntouch livello.sedia\nwait frames 1\nexpect frame livello.sedia 8\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prop);
        const std::string p = std::string("livello.") + c.prop;
        EXPECT_EQ(read("scene 17_TR09_CUCINA\nwait frames 2\ntouch " + p + "\nwait frames 1\nexpect label " + p +
                       " ON\n" + c.lines),
                  0)
            << errors.str();
    }
}

TEST_F(Kitchen, AtTheFridgeSwipesAndTapsOnEitherCatOnlyMakeItReact) {
    ASSERT_EQ(read(kFridgeStep + "expect global label_scena uscita_livello_17\n"
                   "swipe livello.B_GATTONE 1 0\nwait frames 1\nexpect label livello.B_GATTONE B_swipe_dx\n"
                   "swipe livello.S_GATTINO -1 1\nwait frames 1\nexpect label livello.S_GATTINO S_swipe_giu\n"
                   "tap livello.S_GATTINO\nwait frames 1\nexpect label livello.S_GATTINO touch\n"
                   "tap livello.B_GATTONE\nwait frames 1\nexpect label livello.B_GATTONE touch\n"
                   "wait frames 30\nexpect frame livello 810\n"),
              0)
        << errors.str();
    EXPECT_TRUE(traces("sound play SCENA_9_frigo")) << "the fridge plays at its step, its door with a sound";
    EXPECT_FALSE(traces("store write")) << traced();
}

// Both cats share one tap guard: a swipe on one makes the next release on
// either clear it, and only the release after that is a tap.
TEST_F(Kitchen, ASwipeOnOneCatKeepsTheNextReleaseOnEitherFromCountingAsATap) {
    ASSERT_EQ(read(kFridgeStep), 0) << errors.str();
    rt::Stage& stage = session->stage();
    rt::Clip& big = *clip("livello.B_GATTONE");
    rt::Clip& kitten = *clip("livello.S_GATTINO");
    stage.queueSwipe(big.id(), 0, -1);  // its release falls outside the cat
    ASSERT_EQ(run("wait frames 1\nexpect label livello.B_GATTONE B_swipe_su\nwait frame livello.B_GATTONE 1\n"), 0)
        << errors.str();
    stage.queueRelease(kitten.id());
    ASSERT_EQ(run("wait frames 2\nexpect frame livello.S_GATTINO <12\n"), 0) << errors.str();
    stage.queueRelease(kitten.id());
    ASSERT_EQ(run("wait frames 1\nexpect label livello.S_GATTINO touch\n"), 0) << errors.str();
}

TEST_F(Kitchen, TheFridgePressShutsItStopsEverySoundWritesTheRotationAndPlaysTheEnding) {
    ASSERT_EQ(read(kFridgeStep + "press livello.frigorifero\nwait scene 18_FINALE_salsiccia\n"), 0) << errors.str();
    EXPECT_TRUE(inOrder({"sound play SCENA_9_frigo", "sound stopall\n", "store write Finali_scene finali=1\n",
                         "scene 18_FINALE_salsiccia\n", "sound stopall\n"}))
        << traced();
    // On disk before the ending begins: nothing waits for the book to close.
    EXPECT_NE(storeText().find("\"finali\": 1.0"), std::string::npos) << storeText();
}

// The rotation: absent or not a number counts as absent; 1 to 4 are the
// endings in turn, anything else the first; 5 or more starts again at 1.
TEST_F(Kitchen, TheRotationMovesOnOneStepPerPressAndWrapsAfterTheFourthEnding) {
    struct Case {
        const char* name;
        const char* stored;  // the store file's "finali", or null for no file
        const char* written;
        const char* ending;
        bool damaged = false;
    };
    const Case cases[] = {
        {"first reading ever", nullptr, "1", "18_FINALE_salsiccia"},
        {"after the first", "1", "2", "18_FINALE_dolce"},
        {"after the second", "2", "3", "18_FINALE_pollo"},
        {"after the third", "3", "4", "18_FINALE_pesce"},
        {"after the fourth: back to 1", "4", "1", "18_FINALE_salsiccia"},
        {"beyond the cycle", "12", "1", "18_FINALE_salsiccia"},
        {"not a whole number", "2.5", "3.5", "18_FINALE_salsiccia"},
        {"below the cycle", "-3", "-2", "18_FINALE_salsiccia"},
        {"zero", "0", "1", "18_FINALE_salsiccia"},
        {"not a number", "\"pollo\"", "1", "18_FINALE_salsiccia", true},
        {"null", "null", "1", "18_FINALE_salsiccia", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(storeDir);
        if (c.stored) writeStore(std::string(R"({"version": 1, "values": {"finali": )") + c.stored + "}}\n");
        launch();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(runLenient(kFridgeStep + "press livello.frigorifero\nwait scene " + c.ending + "\n"), 0)
            << errors.str();
        EXPECT_TRUE(traces(std::string("store write Finali_scene finali=") + c.written + "\n")) << traced();
        // A damaged value is told once, when the fridge step opens the store.
        EXPECT_EQ(count("report store Finali_scene"), c.damaged ? 1 : 0) << traced();
    }
}

TEST_F(Kitchen, TwoPressesOnTheFridgeInOneMomentMoveTheRotationOnce) {
    ASSERT_EQ(read(kFridgeStep), 0) << errors.str();
    const rt::ClipId fridge = clip("livello.frigorifero")->id();
    session->stage().queuePress(fridge);
    session->stage().queuePress(fridge);
    ASSERT_EQ(run("wait scene 18_FINALE_salsiccia\nwait frames 5\n"), 0) << errors.str();
    EXPECT_EQ(count("store write "), 1) << traced();
}

TEST_F(Kitchen, AStoreThatCannotBeWrittenIsOneReportAndTheEndingStillPlays) {
    fs::create_directories(storeDir.parent_path());
    std::ofstream(storeDir) << "a file where the store's folder should be";
    launch();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(runLenient(kFridgeStep + "press livello.frigorifero\nwait scene 18_FINALE_salsiccia\n"), 0)
        << errors.str();
    EXPECT_EQ(count("report store Finali_scene could not be written"), 1) << traced();
    EXPECT_FALSE(traces("store write")) << traced();
    fs::remove(storeDir);
}

// Two players on one store, both at the fridge with the same `finali` read: the
// second to press moves the rotation on from the first one's ending, not from what
// it read when it opened the store.
TEST_F(Kitchen, TwoPlayersOnOneStoreNeverCountTheSameEndingTwice) {
    writeStore("{\"version\": 1, \"values\": {\"finali\": 2}}\n");
    ASSERT_EQ(read(kFridgeStep), 0) << errors.str();

    std::ostringstream otherTrace, otherErrors;
    rt::StreamTrace otherTraceOut{otherTrace};
    headless::SessionSettings settings;
    settings.seed = 1;
    settings.storeDir = storeDir;
    headless::Session other(loaded.library, factory, otherTraceOut, settings);
    headless::addSounds(headless::readCatalogue(fs::path(STORYBOOK_ASSETS_DIR) / "sounds" / "catalogue.json"),
                        other.mixer());
    ASSERT_TRUE(other.stage().start("STORIA"));
    headless::Runner otherRunner(other, otherErrors);
    ASSERT_EQ(otherRunner.run(headless::parseScript(kFridgeStep + "press livello.frigorifero\n"
                                                                  "wait scene 18_FINALE_pollo\n"),
                              {.maxFrames = {}, .strict = true}),
              0)
        << otherErrors.str();
    EXPECT_NE(otherTrace.str().find("store write Finali_scene finali=3\n"), std::string::npos) << otherTrace.str();

    ASSERT_EQ(run("press livello.frigorifero\nwait scene 18_FINALE_pesce\n"), 0) << errors.str();
    EXPECT_TRUE(traces("store write Finali_scene finali=4\n")) << traced();
    EXPECT_NE(storeText().find("\"finali\": 4.0"), std::string::npos) << storeText();
}

// The home button is gone until the fridge step places it again; from there its
// two taps leave the kitchen and the rotation stays as it was.
TEST_F(Kitchen, TheHomeButtonComesBackAtTheFridgeAndLeavesWithoutTouchingTheRotation) {
    ASSERT_EQ(read("scene 17_TR09_CUCINA\nwait frame livello 400\nexpect frame bottone_home 80\n"
                   "tap bottone_home\ntap bottone_home\nwait frames 5\nexpect frame bottone_home 80\n"
                   "expect scene 17_TR09_CUCINA\n"
                   "wait stopped livello\nwait frame bottone_home 10\n"
                   "tap bottone_home.btn_click_home\nwait frames 2\ntap bottone_home.btn_click_home\n"
                   "wait label livello end_livello\nexpect frame . 60\n"
                   "wait scene COPERTINA\nexpect label . ico_home_discesa\n"),
              0)
        << errors.str();
    EXPECT_TRUE(traces("tween start livello.camera y 384 -2116 2\n")) << traced();
    EXPECT_FALSE(traces("store write")) << traced();
    EXPECT_FALSE(fs::exists(storeFile()));
}

TEST(EndingRotation, ValuesAndTheirEndings) {
    struct Case {
        std::optional<double> before;
        double after;
        std::string_view scene;
    };
    const Case cases[] = {
        {std::nullopt, 1, "18_FINALE_salsiccia"}, {1, 2, "18_FINALE_dolce"},     {2, 3, "18_FINALE_pollo"},
        {3, 4, "18_FINALE_pesce"},                {4, 1, "18_FINALE_salsiccia"}, {1e300, 1, "18_FINALE_salsiccia"},
        {0.5, 1.5, "18_FINALE_salsiccia"},       {-1e300, -1e300, "18_FINALE_salsiccia"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(book::nextEnding(c.before), c.after);
        EXPECT_EQ(book::endingScene(book::nextEnding(c.before)), c.scene);
    }
}

}  // namespace
