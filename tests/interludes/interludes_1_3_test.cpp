// Interludes 1 to 3 read through headlessly on the book's own timelines, from the
// chapter exit before each into the chapter after it, with their taps.
#include <string>
#include <vector>

#include "tests/support/headless_book.h"

namespace {

using Interludes = booktest::HeadlessBook;

// Chapters 2 and 3 by their right choices, up to their exits.
const std::string kChapter2 = "scene 03_SC02_GRONDAIA\nwait stopped livello\npress livello.S_GATTINO\nwait frames 1\n"
                              "wait stopped livello\npress livello.btn_attivo\nwait frames 1\nwait stopped livello\n"
                              "tap livello.btn_attivo\n";
// The one frame after each press lets the level start moving; without it the next wait could be
// met by the stop from before the press. Nothing is waited for after the last press, which leaves
// the chapter, so each test adds the interlude it expects next.
const std::string kChapter3 = "scene 05_SC03_ALBERO\nwait stopped livello\npress livello.btn_attivo\nwait frames 1\n"
                              "wait stopped livello\npress livello.B_GATTONE\nwait frames 1\nwait stopped livello\n"
                              "press livello.btn_attivo\n";

// Window f3 and both lamps are tapped early and left to reach their lit state before their second
// tap, while f42 is tapped again after one frame, in the middle of lighting up. The touch on the
// big cat waits for a frame of the cat's own clip, and the closing wait for a frame of the
// interlude.
TEST_F(Interludes, TheStreetsWindowsAndLampsAnswerAndTheCatsMeetTheGutter) {
    // Chapter 1 by its right choices: the big cat onto the wall, then the bricks.
    ASSERT_EQ(read("scene 01_SC01_MURETTO\nwait stopped livello\npress livello.B_GATTONE\nwait frames 1\n"
                   "wait stopped livello\npress livello.btn_attivo\nwait frames 1\nwait stopped livello\n"
                   "press livello.btn_attivo\nwait scene 02_TR01_MURETTO\nexpect tracks 1\n"
                   "wait frames 2\n"
                   "touch transizione.palazzi.f3\ntouch transizione.lampione_2\ntouch transizione.lampione_1\n"
                   "wait frames 5\ntouch transizione.palazzi.f42\nwait frames 1\n"
                   "touch transizione.palazzi.f42\nwait frames 1\nexpect label transizione.palazzi.f42 OFF\n"
                   "wait frames 30\nexpect frame transizione.palazzi.f3 10\nexpect label transizione.lampione_2 ON\n"
                   "expect label transizione.lampione_1 ON_nosound\n"
                   "touch transizione.palazzi.f3\ntouch transizione.lampione_2\nwait frames 1\n"
                   "expect label transizione.palazzi.f3 OFF\nexpect label transizione.lampione_2 OFF\n"
                   "wait frame transizione.B_GATTONE 10\ntouch transizione.B_GATTONE\nwait frames 1\n"
                   "expect label transizione.B_GATTONE touch\n"
                   "wait frame . 422\nexpect label transizione.B_GATTONE B_ostacolo\n"
                   "expect label transizione.S_GATTINO S_ostacolo\n"
                   "wait scene 03_SC02_GRONDAIA\n"),
              0)
        << errors.str();
    // The music is listed before the scene, so it has already started when the interlude is
    // entered. The first switch-off belongs to f42 and the last to f3, tapped some thirty frames
    // later.
    EXPECT_TRUE(inOrder({"sound play Musica_TRANS_1", "scene 02_TR01_MURETTO", "sound play TRANS_1_lampione",
                         "sound play TRANS_1_lampione", "sound play TRANS_1_Finestrasiaccende",
                         "sound play TRANS_1_Finestrasispegne", "sound play TRANS_1_Falenalampione",
                         "sound play TRANS_1_lampione", "sound play TRANS_1_Finestrasispegne",
                         "scene 03_SC02_GRONDAIA"}));
    // Two switches and the lamp without the moth once; switching it off sounds nothing.
    EXPECT_EQ(count("sound play TRANS_1_lampione"), 3);
    // Window f42 went out during its "ON": no light sound, one switch-off.
    EXPECT_EQ(count("sound play TRANS_1_Finestrasispegne"), 2);
}

// The same path, gattino_small, is touched at four stages of the walk, and what answers depends on
// the frame: the kitten early on, the big cat too from 142, the big cat alone from 213, and by 450
// the kitten once more.
TEST_F(Interludes, TheWindowsTapsFollowTheWalkingPairAlongItsStages) {
    // Each "print ." leaves the interlude's frame in the trace, to tell which stage a sound
    // belongs to; the first reads 4, three frames after frame 1. The parrot's frame 5 shows that
    // its second tap did not restart it: 3 + 1 frames on from 1. At the end fin5 is "OFF" in the
    // second house because it was tapped in the first; the test below reads it without the tap.
    ASSERT_EQ(read(kChapter2 + "wait scene 04_TR02_FINESTRE\nexpect tracks 1\n"
                   "expect label transizione.casa_con_finestre.fin1 OFF\n"
                   "wait frames 2\ntouch transizione.casa_con_finestre.fin2\n"
                   "touch transizione.casa_con_finestre.fin5\n"
                   "touch transizione.casa_con_finestre.fin1\n"  // nothing armed on the first shutter
                   "wait frames 1\nexpect label transizione.casa_con_finestre.fin1 OFF\n"
                   // Frame 1: the kitten alone.
                   "print .\ntouch transizione.B_GATTONE.gattino_small\nwait frames 1\n"
                   "expect label transizione.B_GATTONE.gattino_small touch\n"
                   "expect frame transizione.B_GATTONE.gattone_finestre <3\n"
                   // From 142 the big cat itself answers too, after the kitten.
                   "wait frame . 150\nprint .\ntouch transizione.B_GATTONE.gattino_small\nwait frames 1\n"
                   "expect label transizione.B_GATTONE.gattone_finestre B_swipe_giu_corpo\n"
                   // From 213 a fresh pair: only the big cat's squash.
                   "wait frame . 220\nprint .\ntouch transizione.B_GATTONE.gattino_small\nwait frames 1\n"
                   "expect label transizione.B_GATTONE.gattone_finestre B_swipe_giu_corpo\n"
                   "expect frame transizione.B_GATTONE.gattino_small 1\n"
                   // From 327 the parrot, ON only.
                   "wait frame . 330\ntouch transizione.B_GATTONE.pappagallo\nwait frames 3\n"
                   "touch transizione.B_GATTONE.pappagallo\nwait frames 1\n"
                   "expect frame transizione.B_GATTONE.pappagallo 5\n"
                   "wait frame . 450\nprint .\ntouch transizione.B_GATTONE.gattino_small\nwait frames 1\n"
                   "expect label transizione.B_GATTONE.gattino_small touch\n"
                   "wait frame . 519\n"
                   "expect label transizione.casa_con_finestre.fin6 ON\n"
                   "expect label transizione.casa_con_finestre2.fin6 OFF\n"
                   "expect label transizione.casa_con_finestre2.fin5 OFF\n"
                   "wait scene 05_SC03_ALBERO\n"),
              0)
        << errors.str();
    // The printed frames split the sounds by stage, so a meow or squash at the wrong stage breaks
    // the order even if the totals are right.
    EXPECT_TRUE(inOrder({"sound play Musica_TRANS_2", "scene 04_TR02_FINESTRE", "print . frame=4",
                         "sound play GATTINOMIAGOLIO2", "print . frame=150", "sound play GATTONESQUASHALTO",
                         "print . frame=220", "sound play GATTONESQUASHALTO", "sound play TRANS_3_Pappagallo",
                         "print . frame=450", "sound play GATTINOMIAGOLIO2", "sound play TRANS_2_saracinesca",
                         "sound play TRANS_2_saltanosull_albero", "scene 05_SC03_ALBERO"}));
    // One for the tap at 150 and one for that at 220; the taps at 4 and 450 must add none.
    EXPECT_EQ(count("sound play GATTONESQUASHALTO"), 2);
    // Tapped twice, but the second tap finds it already playing and sounds nothing.
    EXPECT_EQ(count("sound play TRANS_3_Pappagallo"), 1);
}

TEST_F(Interludes, TheSecondViewOfTheHouseShowsAnUntouchedWindowFiveAtRest) {
    // Entered directly and with no taps, so the second house shows its state as the interlude
    // alone leaves it. Window fin5 stays at "standby", while fin6 is "OFF" just as in the test
    // above, where it was not tapped either.
    ASSERT_EQ(read("scene 04_TR02_FINESTRE\nwait frame . 519\n"
                   "expect label transizione.casa_con_finestre2.fin5 standby\n"
                   "expect label transizione.casa_con_finestre2.fin6 OFF\n"),
              0)
        << errors.str();
}

// The trees are tapped at three moments. The first taps bring the animals out to rest at frame 29;
// at 34 the mouse and the squirrel ignore a second tap; at 50 the other set is in force and sends
// trees 1 and 3 to "OFF", while the squirrel still stays at 29. The mushrooms stand at frame 4
// after 2 + 1 frames from 1, so their second tap did not start them again.
TEST_F(Interludes, TheFirstWoodsTreesAndMushroomsAnswerBothSetsInTheOrderArmed) {
    // albero_1 leafy and albero_3 mouse (trees 1 and 3: by frame in set B),
    // albero_6 squirrel (by label in every set), fungo_2 a mushroom cluster.
    ASSERT_EQ(read(kChapter3 + "wait scene 06_TR03_BOSCO\nwait frames 1\n"
                   "touch transizione.albero_1\ntouch transizione.albero_3\ntouch transizione.albero_6\n"
                   "wait frame . 34\n"
                   "touch transizione.albero_3\ntouch transizione.albero_6\nwait frames 1\n"
                   "expect frame transizione.albero_3 29\nexpect frame transizione.albero_6 29\n"
                   "wait frame . 50\n"
                   "touch transizione.albero_1\ntouch transizione.albero_3\ntouch transizione.albero_6\n"
                   "wait frames 1\n"
                   "expect label transizione.albero_1 OFF\nexpect label transizione.albero_3 OFF\n"
                   "expect frame transizione.albero_6 29\n"
                   "touch transizione.fungo_2\nwait frames 2\ntouch transizione.fungo_2\nwait frames 1\n"
                   "expect frame transizione.fungo_2 4\n"
                   "wait frame . 624\nexpect label transizione.B_GATTONE B_ostacolo\n"
                   "expect label transizione.S_GATTINO S_ostacolo\n"
                   "wait scene 07_SC04_FIUME\n"),
              0)
        << errors.str();
    // Other lines may stand between those listed: the falling leaves appear once here but are
    // counted twice below. The mouse is sent back before the mushrooms are touched, yet its sound
    // comes after theirs, so it belongs to a later frame of "OFF" and not to the tap itself.
    EXPECT_TRUE(inOrder({"sound play Musica_TRANS_3", "scene 06_TR03_BOSCO", "sound play TRANS_3_fogliedall_albero",
                         "sound play TRANS_3_animalettoescedall_albero", "sound play TRANS_4_funghetti",
                         "sound play TRANS_3_animalettoentranell_albero", "scene 07_SC04_FIUME"}));
    // Both sets send the bare tree into "OFF"; its leaves fall once for the tap.
    EXPECT_EQ(count("sound play TRANS_3_fogliedall_albero"), 2);
    // The mouse alone goes back in. The squirrel was tapped again at 34 and at 50 and must not add
    // a second sound.
    EXPECT_EQ(count("sound play TRANS_3_animalettoentranell_albero"), 1);
}

TEST_F(Interludes, TheSecondWoodPathArmsItsOneSetFromTheStart) {
    // Entered by its scene name, since chapter 3 as played above leads to the other wood. The
    // second taps wait only for albero_2 to reach frame 29 and two frames more, not for a later
    // frame of the interlude, so they show that sending the tree back works without a change of
    // set.
    ASSERT_EQ(read("scene 06_TR03_BOSCO_BIS\nwait frames 1\n"
                   "touch transizione.albero_2\ntouch transizione.albero_6\ntouch transizione.fungo_1\n"
                   "wait frame transizione.albero_2 29\nwait frames 2\n"
                   "touch transizione.albero_2\ntouch transizione.albero_6\nwait frames 1\n"
                   "expect label transizione.albero_2 OFF\nexpect frame transizione.albero_6 29\n"
                   "wait frame . 621\nexpect label transizione.B_GATTONE B_ostacolo\n"
                   "wait scene 07_SC04_FIUME\n"),
              0)
        << errors.str();
    // The squirrel in albero_6 stays out here too, so the sound of an animal going back in comes
    // from albero_2. The mushroom fungo_1 has a sound of its own, unlike the cluster in the first
    // wood.
    EXPECT_TRUE(inOrder({"scene 06_TR03_BOSCO_BIS", "sound play TRANS_4_fungogrosso",
                         "sound play TRANS_3_animalettoentranell_albero", "scene 07_SC04_FIUME"}));
}

}  // namespace
