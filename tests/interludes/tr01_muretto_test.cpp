// Interlude 1 read through headlessly on the book's own timelines, from chapter 1's
// exit into chapter 2, with its taps on the windows, the lamps and the cats.
#include <string>
#include <vector>

#include "tests/support/headless_book.h"

namespace {

using Street = booktest::HeadlessBook;

TEST_F(Street, TheStreetsWindowsAndLampsAnswerAndTheCatsMeetTheGutter) {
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

}  // namespace
