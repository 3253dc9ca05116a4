// Interlude 2 read through headlessly on the book's own timelines, from chapter 2's
// exit into chapter 3, with its taps on the shutters, the walking pair and the parrot.
#include <string>
#include <vector>

#include "tests/support/headless_book.h"

namespace {

using Windows = booktest::HeadlessBook;

// Chapter 2 by its right choices, up to its exit.
const std::string kChapter2 = "scene 03_SC02_GRONDAIA\nwait stopped livello\npress livello.S_GATTINO\nwait frames 1\n"
                              "wait stopped livello\npress livello.btn_attivo\nwait frames 1\nwait stopped livello\n"
                              "tap livello.btn_attivo\n";

TEST_F(Windows, TheWindowsTapsFollowTheWalkingPairAlongItsStages) {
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
    EXPECT_TRUE(inOrder({"sound play Musica_TRANS_2", "scene 04_TR02_FINESTRE", "print . frame=4",
                         "sound play GATTINOMIAGOLIO2", "print . frame=150", "sound play GATTONESQUASHALTO",
                         "print . frame=220", "sound play GATTONESQUASHALTO", "sound play TRANS_3_Pappagallo",
                         "print . frame=450", "sound play GATTINOMIAGOLIO2", "sound play TRANS_2_saracinesca",
                         "sound play TRANS_2_saltanosull_albero", "scene 05_SC03_ALBERO"}));
    EXPECT_EQ(count("sound play GATTONESQUASHALTO"), 2);
    EXPECT_EQ(count("sound play TRANS_3_Pappagallo"), 1);
}

TEST_F(Windows, TheSecondViewOfTheHouseShowsAnUntouchedWindowFiveAtRest) {
    ASSERT_EQ(read("scene 04_TR02_FINESTRE\nwait frame . 519\n"
                   "expect label transizione.casa_con_finestre2.fin5 standby\n"
                   "expect label transizione.casa_con_finestre2.fin6 OFF\n"),
              0)
        << errors.str();
}

}  // namespace
