// Chapter 7, the door, read through the headless book: the big cat's failed
// try and the raise that hands the turn to the kitten, the kitten's way in,
// the big cat's turn started by itself or by the door, and the pick of either
// cat behind the opening.
#include <string>

#include "tests/chapters/book.h"

namespace {

using chapters_test::Book;

const std::string k2s7 = "scene 13_SC07_PORTA\nwait stopped livello\nexpect frame livello 60\n";
const std::string k1s7 = k2s7 + "press livello.S_GATTINO\nwait frames 1\nwait stopped livello\nexpect frame livello 333\n";
const std::string k3S13 = k1s7 + "press livello.btn_attivo\nwait frames 1\nwait stopped livello\nexpect frame livello 517\n";
// Into the kitten's step by raising it during the big cat's try: its reaction
// tap stays armed from there on.
const std::string k1s7Raised = k2s7 + "press livello.btn_attivo\nwait frame livello 90\npress livello.S_GATTINO\n"
                                      "wait frames 1\nwait stopped livello\nexpect frame livello 333\n";

class Chapter7 : public Book {};

TEST_F(Chapter7, TheRightChoicesReadItIntoTheSeventhInterludeWithoutSavingTheCats) {
    ASSERT_EQ(read(k3S13 + "press livello.btn_attivo_porta\nwait frames 1\nexpect label livello s13_azione2\n"
                           "wait scene 14_TR07_CASA\nexpect tracks 1\n"),
              0)
        << errors.str() << traced();
    EXPECT_TRUE(inOrder({"scene 13_SC07_PORTA", "sound play SCENA_7_Smallazioneporta from=0 loops=1",
                         "sound play SCENA_7_Gattaiola", "sound stopall", "sound play Musica_TRANS_7 from=0 loops=1",
                         "scene 14_TR07_CASA"}));
    EXPECT_FALSE(traces("SCENA_7_Bigazioneporta")) << "no big cat's try on the right road";
    EXPECT_FALSE(globals().GATTONE_frame.has_value());
    EXPECT_FALSE(globals().GATTINO_frame.has_value());
}

TEST_F(Chapter7, InTheBigCatsTurnEitherStartControlPlaysOnAtOnceAndOnlyOnce) {
    for (const char* control : {"B_GATTONE", "btn_attivo_porta"}) {
        SCOPED_TRACE(control);
        EXPECT_EQ(read(k3S13 + "press livello." + control + "\nwait frames 1\nexpect frame livello 518\n"
                       "press livello.B_GATTONE\nwait frames 1\nexpect frame livello 519\n"
                       "wait scene 14_TR07_CASA\n"),
                  0)
            << errors.str();
    }
}

TEST_F(Chapter7, InTheBigCatsTurnASwipeTheKittenAndBtnAttivoLeaveItWaiting) {
    ASSERT_EQ(read(k1s7Raised + "press livello.btn_attivo\nwait frames 1\nwait stopped livello\n"
                                "expect frame livello 517\n"
                                // The kitten's raise, armed in the big cat's try, still acts.
                                "press livello.S_GATTINO\nwait frames 1\n"
                                "expect label livello.S_GATTINO gattino_si_alza\nexpect frame livello 517\n"),
              0)
        << errors.str();
    rt::Clip& big = *clip("livello.B_GATTONE");
    const std::string_view label = big.currentLabel();
    session->stage().queueSwipe(big.id(), 1, 0);
    ASSERT_EQ(run("wait frames 2\nexpect frame livello 517\n"), 0) << errors.str();
    EXPECT_EQ(clip("livello.B_GATTONE")->currentLabel(), label) << "no swipe reaction in this step";
    EXPECT_EQ(clip("livello.btn_attivo"), nullptr) << "the start control is the big cat or the door here";
}

TEST_F(Chapter7, EachSelectionEndsInTheStepOfTheCatItSelects) {
    struct Case {
        std::string step;
        const char* cat;
        int lands;
    };
    const Case cases[] = {{k2s7, "S_GATTINO", 333}, {k1s7, "B_GATTONE", 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lands));
        EXPECT_EQ(read(c.step + chapters_test::selectTwice(c.cat, c.lands)), 0) << errors.str();
    }
}

TEST_F(Chapter7, TheBigCatsTryFailsAndARaisedKittenTakesTheTurnAtEitherTest) {
    struct Case {
        const char* name;
        std::string during;  // script lines during the big cat's try
        int lands;
    };
    // Frames 313 and 322 read the kitten as the tick before left it; its get-up
    // starts at 345 and rests at 359.
    const Case cases[] = {
        {"not raised", "", 60},
        {"raised early", "wait frame livello 90\npress livello.S_GATTINO\nwait frame livello 312\n"
                         "expect frame livello.S_GATTINO 359\nwait frames 2\nexpect frame livello 314\n",
         333},
        {"reads 350 at 313", "wait frame livello 306\npress livello.S_GATTINO\nwait frame livello 312\n"
                             "expect frame livello.S_GATTINO 350\nwait frames 2\nexpect frame livello 314\n",
         333},
        // Pressed again before 322, it reads 347 there: the level plays on into 1s7.
        {"reads 350 at 313, 347 at 322", "wait frame livello 306\npress livello.S_GATTINO\nwait frame livello 318\n"
                                         "press livello.S_GATTINO\nwait frame livello 321\n"
                                         "expect frame livello.S_GATTINO 347\nwait frames 2\nexpect frame livello 323\n",
         333},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(k2s7 + "press livello.btn_attivo\n" + c.during + "wait stopped livello\nexpect frame livello " +
                       std::to_string(c.lands) + "\n"),
                  0)
            << errors.str();
        EXPECT_TRUE(traces("sound play SCENA_7_Bigazioneporta from=0 loops=1"));
    }
}

TEST_F(Chapter7, SwipesOnTheActiveCatOnlyReactAndTheKittensRaiseActsWithItsTap) {
    struct Case {
        std::string step;
        const char* cat;
        const char* label;
        int waits;
    };
    const Case cases[] = {{k2s7, "B_GATTONE", "B_swipe_dx", 60}, {k1s7, "S_GATTINO", "S_swipe_dx", 333}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(read(c.step + chapters_test::swipeThenTap(c.cat, "1 0", c.label, c.waits)), 0) << errors.str();
    }
    // Raised once, the kitten's tap in its own step plays the raise on the
    // press and "touch" on the release.
    EXPECT_EQ(read(k1s7Raised + "press livello.S_GATTINO\nwait frames 1\nexpect label livello.S_GATTINO gattino_si_alza\n"
                                "release livello.S_GATTINO\nwait frames 1\nexpect label livello.S_GATTINO touch\n"
                                "expect frame livello 333\n"),
              0)
        << errors.str();
}

TEST_F(Chapter7, ThePickBehindTheOpeningHandsTheTurnToThePressedCatAndTakesBothPresses) {
    struct Case {
        const char* first;
        const char* second;
        int lands;
    };
    const Case cases[] = {{"S_GATTINO", "B_GATTONE", 333}, {"B_GATTONE", "S_GATTINO", 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        // Only a level led into frames 9 to 11 reaches the pick: hold it there.
        ASSERT_EQ(read("scene 13_SC07_PORTA\nwait frames 2\n"), 0) << errors.str();
        clip("livello")->holdAt(11);
        EXPECT_EQ(run("wait frames 3\nexpect frame livello 11\npress livello." + std::string(c.first) +
                      "\npress livello." + c.second + "\nwait frames 1\nwait stopped livello\nexpect frame livello " +
                      std::to_string(c.lands) + "\n"),
                  0)
            << errors.str();
    }
}

}  // namespace
