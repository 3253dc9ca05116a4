// Interlude 7, the living room, read headlessly on the book's own timelines:
// the furniture's taps and their rules, the dog falling asleep and the snoring
// that is a plain sound, stopped a frame before chapter 8.
#include <string>

#include "tests/support/headless_book.h"

namespace {

using LivingRoom = booktest::HeadlessBook;

const std::string kIn = "scene 14_TR07_CASA\nwait frames 2\n";
// Into the living room as a reading comes, with chapter 7's music playing on.
const std::string kChapter7ByItsRightChoices =
    "scene 13_SC07_PORTA\nwait stopped livello\npress livello.S_GATTINO\nwait frames 1\nwait stopped livello\n"
    "press livello.btn_attivo\nwait frames 1\nwait stopped livello\npress livello.B_GATTONE\n";

TEST_F(LivingRoom, TheFurnitureTogglesBothWaysAndIsReadyAgain) {
    struct Case {
        const char* prop;  // under transizione
        int into;          // frames into "ON" for the tap that undoes it
        const char* undone = "OFF";  // where that tap leaves it
    };
    const Case cases[] = {
        {"ombrello", 10},         {"pianta", 8},           {"orologio", 20},
        // The table's books have no "OFF" of their own: it holds them at rest at once.
        {"tavolino.c_libri", 10, "standby"},
        {"mobile1.libri_1a", 4},  {"mobile2.libri_4", 5},  {"mobile3.libri_3", 12},
        {"mobile3.pesce_rosso_c.pesce_rosso", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prop);
        const std::string p = std::string("transizione.") + c.prop;
        EXPECT_EQ(read(kIn + "touch " + p + "\nwait frames 1\nexpect label " + p + " ON\nwait frames " +
                       std::to_string(c.into) + "\ntouch " + p + "\nwait frames 1\nexpect label " + p +
                       " " + c.undone + "\nwait label " + p + " standby\ntouch " + p + "\nwait frames 1\nexpect label " + p +
                       " ON\n"),
                  0)
            << errors.str();
    }
}

TEST_F(LivingRoom, ACushionPuffsOnlyWhileTheSofaRestsAndTheCupOnlyOnceAtATime) {
    EXPECT_EQ(read(kIn + "touch transizione.divano.cuscino_dx\nwait frames 3\n"
                         "touch transizione.divano.cuscino_sx\ntouch transizione.divano.cuscino_dx\nwait frames 1\n"
                         "expect frame transizione.divano 5\n"
                         "wait label transizione.divano standby\ntouch transizione.divano.cuscino_sx\nwait frames 1\n"
                         "expect label transizione.divano ON_sx\n"
                         "touch transizione.tavolino.c_tazza\nwait frames 10\ntouch transizione.tavolino.c_tazza\n"
                         "wait frames 1\nexpect frame transizione.tavolino.c_tazza 12\n"
                         "wait label transizione.tavolino.c_tazza standby\ntouch transizione.tavolino.c_tazza\n"
                         "wait frames 1\nexpect frame transizione.tavolino.c_tazza 2\n"),
              0)
        << errors.str();
    EXPECT_EQ(count("sound play TRANS_7_Cuscino"), 2);
    EXPECT_EQ(count("sound play TRANS_7_tazza"), 1) << "the second play has not reached its sound yet";
}

TEST_F(LivingRoom, TheFlowersTapAreaTogglesItAndTheBowlsMakesTheSwimmingFishDart) {
    const std::string fish = "transizione.mobile3.pesce_rosso_c.pesce_rosso";
    EXPECT_EQ(read(kIn + "touch transizione.mobile2.bottone_fiore\nwait frames 1\n"
                         "expect label transizione.mobile2.fiore ON\n"
                         "touch transizione.mobile2.bottone_fiore\nwait frames 1\n"
                         "expect label transizione.mobile2.fiore OFF\n"
                         // Swimming its loop, the fish darts off from the bowl's tap area.
                         "wait frame " + fish + " 79\ntouch transizione.mobile3.bottone_pesce_rosso\nwait frames 1\n"
                         "expect label " + fish + " OFF\n"
                         // Taken into its turn by a tap on itself, it is past 80: the area does nothing.
                         "wait label " + fish + " standby\ntouch " + fish + "\nwait frames 1\nexpect label " + fish +
                         " ON\ntouch transizione.mobile3.bottone_pesce_rosso\nwait frames 1\nexpect label " + fish +
                         " ON\n"),
              0)
        << errors.str();
    EXPECT_EQ(count("sound play TRANS_7_pesce"), 1);
}

TEST_F(LivingRoom, TheDogFallsAsleepTheCatsMeetItAndTheSnoringStopsBeforeChapterEight) {
    ASSERT_EQ(read(kChapter7ByItsRightChoices + "wait scene 14_TR07_CASA\nwait frame . 1000\nexpect tracks 1\n"
                   // A focus change does not bring the snoring back: it is no track.
                   "deactivate\nactivate\nwait frames 1\n"
                   "wait frame . 1066\nexpect label transizione.B_GATTONE B_ostacolo\n"
                   "expect label transizione.S_GATTINO S_ostacolo\n"
                   "expect frame transizione.cane.testa 1\nexpect frame transizione.cane_russare.testa 1\n"
                   "wait frames 10\nexpect frame transizione.cane.testa 1\nexpect frame transizione.cane_russare.testa 1\n"
                   "wait scene 15_SC08_CANE\n"),
              0)
        << errors.str();
    const std::string t = traced();
    const std::string start = "sound play SCEN_8_CANERUSSOLOOP from=0 loops=10 ch=";
    const std::size_t at = t.find(start);
    ASSERT_NE(at, std::string::npos) << t;
    const std::string channel = t.substr(at + start.size(), t.find('\n', at) - at - start.size());
    EXPECT_TRUE(inOrder({start, "app deactivate", "app activate", "sound stop ch=" + channel + "\n",
                         "scene 15_SC08_CANE"}));
    const std::string afterFocus = traceAfter(t.find("app activate"));
    EXPECT_EQ(afterFocus.find("loops=10"), std::string::npos) << afterFocus;
}

}  // namespace
