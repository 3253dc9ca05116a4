// Chapter 5, the gate, read through the headless book: its two selection
// steps and the kitten's action step, the kitten's failed try and the big
// cat's raise, and the gate and the plank sounding as they move.
#include <sstream>
#include <string>
#include <vector>

#include "tests/chapters/book.h"

namespace {

// Script lines that bring the chapter to each of its steps by the shortest way.
const std::string k1s5 = "scene 09_SC05_CANCELLO\nwait stopped livello\nexpect frame livello 90\n";
const std::string k2s5 = k1s5 + "press livello.B_GATTONE\nwait frames 1\nwait stopped livello\nexpect frame livello 363\n";
const std::string k1S99 = k2s5 + "press livello.btn_attivo\nwait frames 1\nwait stopped livello\nexpect frame livello 499\n";
// The kitten's try, from step 1s5 up to a frame of it.
const std::string kKittenTriesTo = k1s5 + "press livello.btn_attivo\nwait frame livello ";

class Chapter5 : public chapters_test::Book {};

TEST_F(Chapter5, TheRightChoicesReadItIntoTheVegetableGardenWhoseMusicPlaysOn) {
    ASSERT_EQ(read(k1S99 + "press livello.btn_attivo\nwait scene 10_TR05_ORTO\nexpect tracks 1\nprint tracks\n"
                           "wait frames 60\n"),
              0)
        << errors.str();
    EXPECT_TRUE(traces("sound play SCENA_5_Bigazionecancello from=0 loops=1"));
    EXPECT_EQ(count("sound play SCENA_5_cancellosimuove"), 1) << "the gate swings once";
    EXPECT_TRUE(traces("track Musica_TRANS_5\n"));
    EXPECT_FALSE(traces("SCENA_5_Smallazionecancello")) << "no kitten's try on the right road";
    // The meow comes right after everything stopped, then the music, which goes on in the garden.
    EXPECT_TRUE(inOrder({"sound stopall", "sound play GATTINOMIAGOLIO2", "sound play Musica_TRANS_5", "scene 10_TR05_ORTO"}));
    const std::string garden = traceAfter(traced().find("scene 10_TR05_ORTO"));
    EXPECT_EQ(garden.find("sound stop"), std::string::npos) << garden;
    ASSERT_TRUE(globals().GATTONE_frame && globals().GATTINO_frame);
    EXPECT_LT(*globals().GATTINO_frame, 22) << "on its trot loop";
}

TEST_F(Chapter5, EachSelectionEndsInTheStepOfTheCatItSelects) {
    struct Case {
        std::string step;
        const char* cat;
        int lands;
    };
    const Case cases[] = {{k1s5, "B_GATTONE", 363}, {k2s5, "S_GATTINO", 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cat);
        EXPECT_EQ(read(c.step + chapters_test::selectTwice(c.cat, c.lands)), 0) << errors.str();
    }
}

TEST_F(Chapter5, TheKittensTryReturnsToItsStepUnlessTheBigCatReadsAbove350) {
    // A press on the seated big cat raises it from "gattone_si_alza"; frame 322
    // reads the frame it showed on frame 321 and hands it the turn only above 350.
    struct Case {
        const char* name;
        std::string raise;
        int lands;
    };
    const Case cases[] = {
        {"not raised", "200\n", 90},
        {"raised early", "120\npress livello.B_GATTONE\nwait frames 1\nexpect label livello.B_GATTONE gattone_si_alza\n", 363},
        {"reads 350 at 322", "310\npress livello.B_GATTONE\nwait frame livello 321\nexpect frame livello.B_GATTONE 350\n", 90},
        {"reads 351 at 322", "309\npress livello.B_GATTONE\nwait frame livello 321\nexpect frame livello.B_GATTONE 351\n", 363},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(kKittenTriesTo + c.raise + "wait stopped livello\nexpect frame livello " + std::to_string(c.lands) +
                       "\n"),
                  0)
            << errors.str();
        EXPECT_TRUE(traces("sound play SCENA_5_Smallazionecancello from=0 loops=1"));
    }
}

TEST_F(Chapter5, FromFrame113OnePressRunsBothRaisesAndTheBigCatGetsUpOnce) {
    ASSERT_EQ(read(kKittenTriesTo + "120\n"), 0) << errors.str();
    rt::Clip& level = *clip("livello");
    for (const char* tap : {"alzaGattone1S5", "alzaGattone1S5b"})
        EXPECT_TRUE(level.at("B_GATTONE").hasListener(rt::EventType::press, level.id(), tap)) << tap;
    ASSERT_EQ(run("press livello.B_GATTONE\nwait frames 1\nwait stopped livello.B_GATTONE\nexpect frame livello.B_GATTONE 360\n"),
              0)
        << errors.str();
    EXPECT_EQ(count("sound play GATTONESIALZA"), 1);
}

TEST_F(Chapter5, SwipesOnTheActiveCatOnlyReactAndTheReleaseEndingThemPlaysNoTouch) {
    struct Case {
        std::string step;
        const char* cat;
        const char* label;
        int waits;
    };
    const Case cases[] = {
        {k1s5, "S_GATTINO", "S_swipe_dx", 90},
        {k2s5, "B_GATTONE", "B_swipe_dx", 363},
        {k1S99, "S_GATTINO", "S_swipe_dx", 499},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label + std::string(" ") + std::to_string(c.waits));
        const std::string cat = std::string("livello.") + c.cat;
        EXPECT_EQ(read(c.step + "swipe " + cat + " 1 0\nwait frames 1\nexpect label " + cat + " " + c.label +
                       "\nexpect frame livello " + std::to_string(c.waits) + "\ntap " + cat + "\nwait frames 1\n" +
                       "expect label " + cat + " touch\nexpect frame livello " + std::to_string(c.waits) + "\n"),
                  0)
            << errors.str();
    }
}

TEST_F(Chapter5, ABeforeHandlerLeftArmedHandsTheTurnToTheBigCatOnce) {
    // Selecting the kitten again from the big cat's step arms a press on the big cat at 67.
    const std::string before = k2s5 + "press livello.S_GATTINO\nwait frames 1\nwait stopped livello\nexpect frame livello 90\n";
    ASSERT_EQ(read(before + "press livello.B_GATTONE\nwait frames 1\nexpect frame livello 340\nwait stopped livello\n"
                            "expect frame livello 363\n"),
              0)
        << errors.str();
    rt::Clip& level = *clip("livello");
    EXPECT_FALSE(level.at("B_GATTONE").hasListener(rt::EventType::press, level.id(), "clickGattoneBefore1s5"));
    // During the kitten's try it hands the big cat the turn at once, and the
    // kitten, cut short on the plank, is back on its standing pose.
    EXPECT_EQ(read(before + "press livello.btn_attivo\nwait frame livello 230\npress livello.B_GATTONE\n"
                            "wait frames 1\nexpect frame livello 340\nexpect frame livello.S_GATTINO.corpo_s 1\n"
                            "wait stopped livello\nexpect frame livello 363\n"),
              0)
        << errors.str();
}

TEST_F(Chapter5, APressOnTheKittenWhileTheGateOpensDoesNotShutItAgain) {
    // Reached through the big cat's selection, step 2s5 finds the kitten still
    // carrying the press armed at 351; the big cat's try takes it off.
    ASSERT_EQ(read(k2s5 + "press livello.btn_attivo\nwait frame livello 420\npress livello.S_GATTINO\nwait frames 1\n"
                          "expect frame livello 421\nwait stopped livello\nexpect frame livello 499\n"),
              0)
        << errors.str();
    EXPECT_EQ(count("sound play SCENA_5_cancellosimuove"), 1);
}

TEST_F(Chapter5, ThePlankWobblesWithItsSoundOncePerPassOfItsLoop) {
    // Frame 132 sends it back to its frame 1: its wobble and knock come round every 131 frames.
    ASSERT_EQ(read("scene 09_SC05_CANCELLO\nwait frames 400\n"), 0) << errors.str();
    std::vector<long> ticks;
    std::istringstream lines(traced());
    for (std::string line; std::getline(lines, line);)
        if (line.find("sound play SCENA_5_assetraballa") != std::string::npos) ticks.push_back(std::stol(line));
    ASSERT_EQ(ticks.size(), 3u) << traced();
    EXPECT_EQ(ticks[1] - ticks[0], 131);
    EXPECT_EQ(ticks[2] - ticks[1], 131);
}

}  // namespace
