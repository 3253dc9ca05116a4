// Interlude 5, the vegetable garden, read headlessly on the book's own timelines:
// every vegetable toggles both ways except the fourth tomato of each plant,
// which falls once and stays down.
#include <string>
#include <vector>

#include "tests/support/headless_book.h"

namespace {

using Garden = booktest::HeadlessBook;

TEST_F(Garden, TheVegetablesToggleBothWaysAndComeBack) {
    struct Case {
        const char* vegetable;  // under transizione.orticello
        const char* on;         // the sound of its "ON" stretch
        int sounded;            // how often, "OFF" included, before the last tap's stretch sounds
    };
    const Case cases[] = {
        {"carota_1", "TRANS_5_carotaesce", 1},     {"carota_7", "TRANS_5_carotaesce", 1},
        {"pianta_1.pomo_1", "TRANS_5_pomodori", 1}, {"pianta_3.pomo_5", "TRANS_5_pomodori", 1},
        {"cavolo_1", "TRANS_5_insalata", 2},       {"cavolo_2", "TRANS_5_insalata", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vegetable);
        const std::string v = std::string("transizione.orticello.") + c.vegetable;
        // A second tap during "ON" undoes it at once, whether the stretch rests or
        // comes back by itself; then the vegetable is ready again.
        ASSERT_EQ(read("scene 10_TR05_ORTO\nwait frames 2\ntouch " + v + "\nwait frames 1\nexpect label " + v +
                       " ON\nwait frames 12\ntouch " + v + "\nwait frames 1\nexpect label " + v + " OFF\n" +
                       "wait stopped " + v + "\nexpect label " + v + " standby\ntouch " + v + "\nwait frames 1\n" +
                       "expect label " + v + " ON\n"),
                  0)
            << errors.str();
        EXPECT_EQ(count(std::string("sound play ") + c.on), c.sounded);
    }
}

TEST_F(Garden, TheFourthTomatoOfEachPlantFallsOnceAndStaysDown) {
    for (const char* plant : {"pianta_1", "pianta_2", "pianta_3"}) {
        SCOPED_TRACE(plant);
        const std::string t = std::string("transizione.orticello.") + plant + ".pomo_4";
        ASSERT_EQ(read("scene 10_TR05_ORTO\nwait frames 2\ntouch " + t + "\nwait frames 5\ntouch " + t +
                       "\nwait frames 1\nexpect frame " + t + " 7\nwait stopped " + t + "\nexpect frame " + t +
                       " 36\ntouch " + t + "\nwait frames 30\nexpect frame " + t + " 36\n"
                       "expect label " + t + " ON\n"),
                  0)
            << errors.str();
        EXPECT_EQ(count("sound play TRANS_5_pomodorosischianta"), 1);
    }
}

TEST_F(Garden, TheSnailComesOutOfItsLettuceAndTheCatsMeetTheSprinkler) {
    ASSERT_EQ(read("scene 09_SC05_CANCELLO\nwait stopped livello\npress livello.B_GATTONE\nwait frames 1\n"
                   "wait stopped livello\npress livello.btn_attivo\nwait frames 1\nwait stopped livello\n"
                   "press livello.btn_attivo\nwait scene 10_TR05_ORTO\nexpect tracks 1\n"
                   "touch transizione.orticello.cavolo_2\n"
                   "wait frame transizione.orticello.cavolo_2.lumaca 20\nwait frames 5\n"
                   "expect frame transizione.orticello.cavolo_2.lumaca 20\n"
                   "wait frame transizione.B_GATTONE 5\ntouch transizione.B_GATTONE\nwait frames 1\n"
                   "expect label transizione.B_GATTONE touch\n"
                   "wait frame . 855\nexpect label transizione.B_GATTONE B_ostacolo\n"
                   "expect label transizione.S_GATTINO S_ostacolo\n"
                   "wait scene 11_SC06_IRRIGATORE\n"),
              0)
        << errors.str();
    EXPECT_TRUE(inOrder({"sound play Musica_TRANS_5", "scene 10_TR05_ORTO", "sound play TRANS_5_insalata",
                         "sound play SCENA_1_gattonesalta", "scene 11_SC06_IRRIGATORE"}));
    // The interlude's music, started by the chapter's exit, plays on through it.
    const std::string t = traced();
    const std::size_t in = t.find("scene 10_TR05_ORTO");
    EXPECT_EQ(t.substr(in, t.find("scene 11_SC06_IRRIGATORE") - in).find("sound stop"), std::string::npos) << t;
}

}  // namespace
