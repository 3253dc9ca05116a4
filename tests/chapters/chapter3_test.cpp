// Chapter 3, the tree, read through the headless book: the flag that picks the
// big cat's step, raise-to-select without an upper bound, the branch timer and
// what stays armed through its jump, the kitten reached through the branch,
// and both endings with what each leaves for its wood.
#include <string>

#include "tests/chapters/book.h"

namespace {

using chapters_test::Book;

const std::string k1s3 = "scene 05_SC03_ALBERO\nwait stopped livello\nexpect frame livello 171\n";
const std::string kTry = k1s3 + "press livello.btn_attivo\n";
const std::string k2s3gEnd = kTry + "wait frames 1\nwait stopped livello\nexpect frame livello 378\n";
const std::string k2S3 = k2s3gEnd + "press livello.B_GATTONE\nwait frames 1\nwait stopped livello\nexpect frame livello 475\n";
const std::string kAlternative = k2s3gEnd + "wait label livello muovi_ramo\n";

class Chapter3 : public Book {};

TEST_F(Chapter3, TheBigCatsSelectionLeadsToItsGroundStepUntilTheKittenHasTried) {
    EXPECT_EQ(read(k1s3 + "press livello.B_GATTONE\nwait frames 1\nwait stopped livello\nexpect frame livello 122\n"
                          // its jump from the ground falls short and the kitten's step comes back
                          "press livello.btn_attivo\nwait frames 1\nwait stopped livello\nexpect frame livello 171\n"),
              0)
        << errors.str();
    // Once the kitten's first try has started, the same stretch ends in 2S3.
    ASSERT_EQ(read(kTry + "wait frame livello 180\n"), 0) << errors.str();
    clip("livello")->playFrom("s3_gattone");
    EXPECT_EQ(run("wait stopped livello\nexpect frame livello 475\n"), 0) << errors.str();
}

TEST_F(Chapter3, AnyBigCatFrameAboveTheBoundAtTheEndOfTheKittensTrySkipsTheBranchSteps) {
    struct Case {
        const char* name;
        std::string during;  // script lines during the kitten's first try
        int hold;            // a frame to hold the big cat on before the test; 0: none
        int lands;
    };
    const Case cases[] = {
        {"raised at once", "wait frame livello 180\npress livello.B_GATTONE\n", 0, 475},
        // by the second reaction tap, armed at 224 in the first one's place
        {"raised late", "wait frame livello 300\npress livello.B_GATTONE\n", 0, 475},
        {"far above, no upper bound", "", 500, 475},
        {"exactly on the bound", "", 350, 378},
        {"left alone", "", 0, 378},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(read(kTry + c.during + "wait frame livello 375\n"), 0) << errors.str();
        if (c.hold) clip("livello.B_GATTONE")->holdAt(c.hold);
        EXPECT_EQ(run("wait stopped livello\nexpect frame livello " + std::to_string(c.lands) + "\n"), 0) << errors.str();
    }
}

TEST_F(Chapter3, TheBranchTimerMovesTheBranchAndLeavesTheKittensStepArmed) {
    // Still waiting on the timer's frame 100; its next frame plays "muovi_ramo".
    ASSERT_EQ(read(k2s3gEnd + "wait frame livello.S_gattino_timer 100\nexpect frame livello 378\n"
                              "wait frames 1\nexpect label livello muovi_ramo\n"),
              0)
        << errors.str();
    // The start control still sends the kitten again, with its one-shot, back to its step.
    EXPECT_EQ(run("wait frames 20\npress livello.btn_attivo\nwait frames 1\nexpect label livello s3_loop_gattino\n"
                  "wait stopped livello\nexpect frame livello 378\n"),
              0)
        << errors.str();
    EXPECT_TRUE(traces("sound play SCENA_3_Smalldaquandoparteaquandotornaindietro_2avolta"));
    // Each visit of the step counts from the timer's own start.
    EXPECT_EQ(run("wait frame livello.S_gattino_timer 90\nexpect frame livello 378\n"), 0) << errors.str();
}

// The step's remover holds both cats; in the other ending's two jumps the big
// cat is drawn in mid-air by another clip and the level has none. Strictly
// read, any report about the book's content fails.
TEST_F(Chapter3, TheStartControlDuringTheBranchsMoveSendsTheKittenAgainWhereverTheBigCatIs) {
    // The edges of both jumps, and the frames just outside them.
    for (const int frame : {765, 766, 786, 787, 845, 846, 866, 867}) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(read(kAlternative + "wait frame livello " + std::to_string(frame) +
                       "\npress livello.btn_attivo\nwait frames 1\nexpect label livello s3_loop_gattino\n"
                       "wait stopped livello\nexpect frame livello 378\n"),
                  0)
            << errors.str();
    }
}

TEST_F(Chapter3, TheKittenOnTheBranchIsReachedThroughItAndTheBigCatsEarlyPressSelects) {
    // Pressing the branch brings the kitten down into 2s3_g; the big cat's press
    // armed at frame 393, before that step, already selects it.
    EXPECT_EQ(read(k2S3 + "press livello.ramo_con_gatto\nwait frames 1\nexpect label livello s3_azione1_gattino_end\n"
                          "wait frame livello 396\npress livello.B_GATTONE\nwait frames 1\n"
                          "wait stopped livello\nexpect frame livello 475\n"),
              0)
        << errors.str();
    // In 2s3_g the timer runs too, and the start control sends the kitten again.
    EXPECT_EQ(read(k2S3 + "press livello.ramo_con_gatto\nwait frames 1\nwait stopped livello\nexpect frame livello 405\n"
                          "press livello.btn_attivo\nwait frames 1\nwait stopped livello\nexpect frame livello 378\n"),
              0)
        << errors.str();
    EXPECT_EQ(read(k2S3 + "press livello.ramo_con_gatto\nwait frames 1\nwait stopped livello\n"
                          "wait label livello muovi_ramo\nwait stopped livello\nexpect frame livello 898\n"),
              0)
        << errors.str();
}

TEST_F(Chapter3, TheMainExitSavesNoCatFramesAndStopsTheSoundsBeforeItsMeow) {
    ASSERT_EQ(read(k2S3 + "press livello.btn_attivo\nwait scene 06_TR03_BOSCO\nprint globals\n"), 0) << errors.str();
    const std::string t = traced();
    EXPECT_TRUE(traces("global GATTONE_frame=none")) << t;
    const std::size_t meow = t.find("sound play SCENA_3_Bigsaltasulramo_miagolio");
    ASSERT_NE(meow, std::string::npos) << t;
    EXPECT_LT(t.rfind("sound stopall", meow), meow);
    EXPECT_GT(t.find("sound play Musica_TRANS_3 "), meow);
}

TEST_F(Chapter3, TheOtherExitSavesTheCatsForTheSecondWoodAndKeepsItsMusicThrough) {
    struct Case {
        const char* name;
        std::string raise;
        int after880;  // where frame 880 sends the level
    };
    const Case cases[] = {
        {"raised", "wait frame livello 830\npress livello.S_GATTINO\n", 887},
        {"left seated", "", 881},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(read(kAlternative + c.raise + "wait frame livello 879\nwait frames 1\nexpect frame livello " +
                       std::to_string(c.after880) + "\nwait stopped livello\nexpect frame livello 898\n"),
                  0)
            << errors.str();
    }
    const std::size_t from = traced().size();
    ASSERT_EQ(run("press livello.btn_attivo\nwait scene 06_TR03_BOSCO_BIS\nprint globals\nexpect tracks 1\n"
                  "deactivate\nactivate\nwait frames 1\n"),
              0)
        << errors.str();
    const std::string t = traceAfter(from);
    // The home icon's frame leaves the kitten's track playing into the exit.
    EXPECT_EQ(t.substr(0, t.find("scene 06_TR03_BOSCO_BIS")).find("sound stopall"), std::string::npos) << t;
    EXPECT_TRUE(globals().GATTONE_frame && globals().GATTINO_frame) << t;
    // The interlude's music, started under the other exit's own track, comes back after a focus change.
    EXPECT_GT(t.rfind("sound play Musica_TRANS_3 from="), t.find("app activate")) << t;
}

TEST_F(Chapter3, TheAmbientTheOtherExitLeavesSoundingGivesWayToChapterFours) {
    ASSERT_EQ(read(kAlternative + "wait stopped livello\npress livello.btn_attivo\nwait scene 07_SC04_FIUME\n"), 0)
        << errors.str();
    const std::string t = traced();
    // Chapter 3's ambient was started first of all, on channel 1, and still sounded through the wood.
    ASSERT_NE(t.find("sound play AMBIENTEESTERNO from=0 loops=999 ch=1\n"), std::string::npos) << t;
    const std::size_t entry = t.find("scene 07_SC04_FIUME");
    EXPECT_EQ(t.find("sound stop ch=1\n"), t.find("sound stop ch=1\n", entry)) << t;
    EXPECT_TRUE(inOrder({"scene 07_SC04_FIUME", "sound stop ch=1\n", "sound play AMBIENTEESTERNO"})) << t;
    EXPECT_FALSE(session->mixer().isPlaying(1)) << t;
}

}  // namespace
