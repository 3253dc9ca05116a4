// Chapter 2, the gutter, read through the headless book: the big cat's failed
// try and its raise-to-select bounds, the kitten's right try, and the last
// action step with its guard that starts at 1 and its start control on release.
#include <string>

#include "tests/chapters/book.h"

namespace {

using chapters_test::Book;

const std::string k2s2 = "scene 03_SC02_GRONDAIA\nwait stopped livello\nexpect frame livello 69\n";
const std::string k1s2g = k2s2 + "press livello.S_GATTINO\nwait frames 1\nwait stopped livello\nexpect frame livello 320\n";
const std::string kGrondaia = k1s2g + "press livello.btn_attivo\nwait frames 1\nwait stopped livello\n"
                                      "expect frame livello 604\n";

class Chapter2 : public Book {
protected:
    // Holds the idle kitten on a frame of its clip, as if a raise or a watch had left it there.
    void holdKitten(int frame) { clip("livello.S_GATTINO")->holdAt(frame); }
};

TEST_F(Chapter2, TheRightChoicesReadItIntoTheSecondInterludeWithItsSoundsInOrder) {
    ASSERT_EQ(read(kGrondaia + "tap livello.btn_attivo\nwait scene 04_TR02_FINESTRE\nprint globals\n"), 0)
        << errors.str() << traced();
    const std::string t = traced();
    for (const char* line : {"sound play SCENA_2_Smalldaquandoparteaquandocade from=0 loops=1",
                             "sound play SCENA_2_grondaiasimuove", "sound play TRANS_2_saracinesca"})
        EXPECT_NE(t.find(line), std::string::npos) << line << '\n' << t;
    EXPECT_EQ(count(t, "sound play TRANS_2_saracinesca"), 2u) << "both houses' shutters";
    // The exit stops everything, starts the interlude's music, then the big cat meows.
    const std::size_t music = t.find("sound play Musica_TRANS_2");
    ASSERT_NE(music, std::string::npos) << t;
    EXPECT_LT(t.rfind("sound stopall", music), music);
    EXPECT_GT(t.find("sound play GATTONEMIAGOLIO2"), music);
    // The windows interlude places its cats afresh: nothing is saved for it.
    EXPECT_TRUE(traces("global GATTONE_frame=none")) << t;
}

TEST_F(Chapter2, TheBigCatsTryReadsTheKittenStrictlyAgainstItsBounds) {
    struct Case {
        const char* name;
        std::string during;  // script lines during the big cat's try
        int lands;
    };
    const Case cases[] = {
        // A press after frame 77 raises it through frame 476 of its clip.
        {"raised", "wait frame livello 90\npress livello.S_GATTINO\nwait frames 1\nexpect frame livello.S_GATTINO 476\n",
         320},
        {"left alone", "wait frame livello 108\nexpect label livello.S_GATTINO gattino_guarda_gattone_salta\n", 69},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(k2s2 + "press livello.btn_attivo\n" + c.during + "wait stopped livello\nexpect frame livello " +
                       std::to_string(c.lands) + "\n"),
                  0)
            << errors.str();
    }
}

// The reaction tap is one-use: a get-up that the kitten's own idle cut short
// would leave the child no way to raise it again.
TEST_F(Chapter2, AKittenRaisedJustBeforeItsIdleIsDueStaysUpAndTheChapterContinues) {
    // Left waiting in 2s2, its idle comes next a few frames after the press.
    EXPECT_EQ(read(k2s2 + "wait frames 300\npress livello.btn_attivo\nwait frame livello 186\n"
                          "expect frame livello.S_GATTINO.S_occhi_timer >205\npress livello.S_GATTINO\n"
                          "wait frames 1\nexpect frame livello.S_GATTINO 476\nwait frames 9\n"
                          "expect frame livello.S_GATTINO 485\nwait frame livello 274\n"
                          "expect frame livello.S_GATTINO 485\nwait stopped livello\nexpect frame livello 320\n"),
              0)
        << errors.str();
}

TEST_F(Chapter2, AKittenOnTheBoundsFrameIsNeitherRaisedNorLeftBehind) {
    struct Case {
        int kitten;       // its frame from before the watching test on
        bool watches;     // frame 107 starts its watching stretch
        int lands;
    };
    const Case cases[] = {
        {329, true, 69},
        {335, false, 69},  // from 330 to 349 it does not start watching
        {350, false, 320}, // 350 passes neither strict test: on through 283..315
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kitten);
        ASSERT_EQ(read(k2s2 + "press livello.btn_attivo\nwait frame livello 100\n"), 0) << errors.str();
        holdKitten(c.kitten);
        ASSERT_EQ(run("wait frame livello 108\n"), 0) << errors.str();
        EXPECT_EQ(clip("livello.S_GATTINO")->currentLabel() == "gattino_guarda_gattone_salta", c.watches);
        if (!c.watches) holdKitten(c.kitten);
        EXPECT_EQ(run("wait stopped livello\nexpect frame livello " + std::to_string(c.lands) +
                      "\n"),
                  0)
            << errors.str();
    }
}

TEST_F(Chapter2, TheLastStepActsOnTheSecondReleaseOnTheBigCatOrOnTheStartControlsRelease) {
    struct Case {
        const char* name;
        std::string input;
        bool leaves;
    };
    const Case cases[] = {
        {"one tap on the big cat", "tap livello.B_GATTONE\n", false},
        {"two taps", "tap livello.B_GATTONE\ntap livello.B_GATTONE\n", true},
        {"a swipe's release between", "tap livello.B_GATTONE\nswipe livello.B_GATTONE 0 1\n", false},
        {"a tap after the swipe", "tap livello.B_GATTONE\nswipe livello.B_GATTONE 0 1\ntap livello.B_GATTONE\n", true},
        {"a press on the start control", "press livello.btn_attivo\n", false},
        {"its release", "press livello.btn_attivo\nwait frames 3\nrelease livello.btn_attivo\n", true},
        {"the kitten on its back", "tap livello.S_GATTINO\nwait frames 1\nexpect label livello.S_GATTINO touch\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(read(kGrondaia + c.input + "wait frames 2\n"), 0) << errors.str();
        EXPECT_EQ(clip("livello")->currentLabel() == "s2_azione2", c.leaves) << clip("livello")->currentLabel();
        if (c.leaves) {
            EXPECT_EQ(run("wait scene 04_TR02_FINESTRE\n"), 0) << errors.str();
        }
    }
}

TEST_F(Chapter2, TheBeforeHandlerHandsTheTurnBackButNeverUndoesTheKittensTry) {
    // A kitten on exactly 350 at the end of the big cat's try plays on through
    // the stretch that arms the Before handler at 309.
    const auto to1s2g = [&] {
        ASSERT_EQ(read(k2s2 + "press livello.btn_attivo\nwait frame livello 270\n"), 0) << errors.str();
        holdKitten(350);
        ASSERT_EQ(run("wait frame livello 310\n"), 0) << errors.str();
    };
    to1s2g();
    // Pressed during the stretch, it hands the turn back to the big cat.
    EXPECT_EQ(run("press livello.B_GATTONE\nwait frames 1\nwait stopped livello\nexpect frame livello 69\n"), 0)
        << errors.str();
    // Left unused, the kitten's try takes it off: a press on the big cat during
    // the try or in the last step leaves the right road alone.
    to1s2g();
    EXPECT_EQ(run("wait stopped livello\nexpect frame livello 320\npress livello.btn_attivo\nwait frame livello 400\n"
                  "press livello.B_GATTONE\nwait frames 1\nwait stopped livello\nexpect frame livello 604\n"
                  "press livello.B_GATTONE\nwait frames 2\nexpect frame livello 604\n"),
              0)
        << errors.str();
}

}  // namespace
