// Both paths of interlude 3 read through headlessly on the book's own timelines, into
// chapter 4, with the story timeline's taps on the trees and mushrooms.
#include <string>
#include <vector>

#include "tests/support/headless_book.h"

namespace {

using Wood = booktest::HeadlessBook;

// Chapter 3 by its right choices, up to its main exit.
const std::string kChapter3 = "scene 05_SC03_ALBERO\nwait stopped livello\npress livello.btn_attivo\nwait frames 1\n"
                              "wait stopped livello\npress livello.B_GATTONE\nwait frames 1\nwait stopped livello\n"
                              "press livello.btn_attivo\n";

TEST_F(Wood, TheFirstWoodsTreesAndMushroomsAnswerBothSetsInTheOrderArmed) {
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
    EXPECT_TRUE(inOrder({"sound play Musica_TRANS_3", "scene 06_TR03_BOSCO", "sound play TRANS_3_fogliedall_albero",
                         "sound play TRANS_3_animalettoescedall_albero", "sound play TRANS_4_funghetti",
                         "sound play TRANS_3_animalettoentranell_albero", "scene 07_SC04_FIUME"}));
    // Both sets send the bare tree into "OFF"; its leaves fall once for the tap.
    EXPECT_EQ(count("sound play TRANS_3_fogliedall_albero"), 2);
    EXPECT_EQ(count("sound play TRANS_3_animalettoentranell_albero"), 1);
}

TEST_F(Wood, TheSecondWoodPathArmsItsOneSetFromTheStart) {
    ASSERT_EQ(read("scene 06_TR03_BOSCO_BIS\nwait frames 1\n"
                   "touch transizione.albero_2\ntouch transizione.albero_6\ntouch transizione.fungo_1\n"
                   "wait frame transizione.albero_2 29\nwait frames 2\n"
                   "touch transizione.albero_2\ntouch transizione.albero_6\nwait frames 1\n"
                   "expect label transizione.albero_2 OFF\nexpect frame transizione.albero_6 29\n"
                   "wait frame . 621\nexpect label transizione.B_GATTONE B_ostacolo\n"
                   "wait scene 07_SC04_FIUME\n"),
              0)
        << errors.str();
    EXPECT_TRUE(inOrder({"scene 06_TR03_BOSCO_BIS", "sound play TRANS_4_fungogrosso",
                         "sound play TRANS_3_animalettoentranell_albero", "scene 07_SC04_FIUME"}));
}

}  // namespace
