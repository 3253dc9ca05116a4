// Interlude 6, the washing line, read headlessly on the book's own timelines:
// the garments flap with one of three sounds, the socks on the lines drop once,
// the single sock jumps only from rest, the basin's hedgehog by frame, and the
// cats jump over the socks.
#include <set>
#include <string>
#include <vector>

#include "tests/support/headless_book.h"

namespace {

using Washing = booktest::HeadlessBook;

TEST_F(Washing, EachSockOnTheLinesDropsOnceAndStaysDropped) {
    for (const char* sock : {"stendino_2.calzino_1", "stendino_2.calzino_2", "stendino_3.calzino_1"}) {
        SCOPED_TRACE(sock);
        const std::string s = std::string("transizione.") + sock;
        // The rule plays "ON" whatever the label: armed still, a second tap would start it again.
        ASSERT_EQ(read("scene 12_TR06_PANNI\nwait frames 2\ntouch " + s + "\nwait frames 4\ntouch " + s +
                       "\nwait frames 1\nexpect frame " + s + " 6\nwait stopped " + s + "\nexpect frame " + s +
                       " 25\ntouch " + s + "\nwait frames 3\nexpect frame " + s + " 25\n"),
                  0)
            << errors.str();
        EXPECT_EQ(count("sound play TRANS_6_calzecadono"), 1);
    }
}

TEST_F(Washing, TheSingleSockJumpsOnlyFromRestWithItsOwnSound) {
    ASSERT_EQ(read("scene 12_TR06_PANNI\nwait frames 2\ntouch transizione.calzino_singolo\nwait frames 5\n"
                   "touch transizione.calzino_singolo\nwait frames 1\nexpect frame transizione.calzino_singolo 7\n"
                   "wait stopped transizione.calzino_singolo\nexpect label transizione.calzino_singolo standby\n"
                   "touch transizione.calzino_singolo\nwait frames 1\nexpect label transizione.calzino_singolo ON\n"),
              0)
        << errors.str();
    EXPECT_EQ(count("sound play TRANS_7_librisaltano"), 1);
}

TEST_F(Washing, TheBasinsHedgehogGoesBackOnlyFromItsRest) {
    ASSERT_EQ(read("scene 12_TR06_PANNI\nwait frames 2\ntouch transizione.catino\n"
                   "wait frame transizione.catino 25\ntouch transizione.catino\nwait frames 1\n"
                   "expect frame transizione.catino 26\nwait stopped transizione.catino\n"
                   "expect frame transizione.catino 27\ntouch transizione.catino\nwait frames 1\n"
                   "expect label transizione.catino OFF\nwait stopped transizione.catino\n"
                   "expect label transizione.catino standby\n"),
              0)
        << errors.str();
    EXPECT_EQ(count("sound play TRANS_6_riccio"), 1);
}

// The seven garments pick their flapping sound from the book's seeded source:
// the same seed gives the same sounds, and over a few seeds each of the three
// turns up. A tap during the flapping undoes it, a sheet likewise.
TEST_F(Washing, TheGarmentsFlapWithASeededPickOfThreeSounds) {
    const std::vector<std::string> garments = {"stendino_1.canotta", "stendino_1.maglia", "stendino_1.jeans",
                                               "stendino_2.maglia",  "stendino_2.jeans",  "stendino_3.canotta",
                                               "stendino_3.maglia"};
    std::string script = "scene 12_TR06_PANNI\nwait frames 2\n";
    for (const std::string& g : garments) script += "touch transizione." + g + "\n";
    script += "wait frames 12\n";
    for (const std::string& g : garments) script += "expect label transizione." + g + " ON\n";
    script += "touch transizione.stendino_1.maglia\ntouch transizione.stendino_2.lenzuolo\nwait frames 1\n"
              "expect label transizione.stendino_1.maglia OFF\nexpect label transizione.stendino_2.lenzuolo ON\n"
              "touch transizione.stendino_2.lenzuolo\nwait frames 1\n"
              "expect label transizione.stendino_2.lenzuolo OFF\n";
    auto sounds = [this] {
        std::vector<std::string> picked;
        const std::string t = traced();
        for (std::size_t at = t.find("sound play TRANS_6_pannistesi"); at != std::string::npos;
             at = t.find("sound play TRANS_6_pannistesi", at + 1))
            picked.push_back(t.substr(at + 11, t.find(' ', at + 11) - at - 11));
        return picked;
    };
    std::set<std::string> heard;
    std::vector<std::string> first;
    for (std::uint64_t seed : {1, 2, 3, 1}) {
        SCOPED_TRACE(seed);
        ASSERT_EQ(read(script, {}, seed), 0) << errors.str();
        const std::vector<std::string> picked = sounds();
        ASSERT_EQ(picked.size(), 7u);  // one for each garment: the sheet has its own sound
        heard.insert(picked.begin(), picked.end());
        if (first.empty()) {
            first = picked;
        } else if (seed == 1) {
            EXPECT_EQ(picked, first);
        }
    }
    EXPECT_EQ(heard, (std::set<std::string>{"TRANS_6_pannistesi", "TRANS_6_pannistesi_2", "TRANS_6_pannistesi_3"}));
    EXPECT_EQ(count("sound play TRANS_6_pannistesi_lenzuolo"), 0);  // undone before it flapped
}

// The clip's own taps on the cats, from 345 and 635, only repeat the story
// timeline's: one jump over the socks per tap, and none from the bound on.
TEST_F(Washing, TheCatsJumpOverTheSocksOncePerTapBelowTheBound) {
    for (int sceneFrame : {100, 400, 700}) {
        for (const char* cat : {"B_GATTONE", "S_GATTINO"}) {
            SCOPED_TRACE(std::to_string(sceneFrame) + " " + cat);
            const std::string c = std::string("transizione.") + cat;
            ASSERT_EQ(read("scene 12_TR06_PANNI\nwait frame . " + std::to_string(sceneFrame) + "\n"), 0)
                << errors.str();
            clip(c)->playFrom(29);
            ASSERT_EQ(run("touch " + c + "\nwait frames 40\n"), 0) << errors.str();
            const std::string jump = cat[0] == 'B' ? "GATTONESALTOTRANSIZIONE" : "GATTINOSALTOTRANSIZIONE";
            EXPECT_EQ(count("sound play " + jump), 1);
            clip(c)->playFrom(30);
            ASSERT_EQ(run("touch " + c + "\n"), 0) << errors.str();  // delivered by the run's last tick
            EXPECT_EQ(clip(c)->currentFrame(), 31);
        }
    }
}

TEST_F(Washing, TheCatsMeetTheDoor) {
    // Chapter 6 read by its right choices: the big cat stops the fountain.
    ASSERT_EQ(read("scene 11_SC06_IRRIGATORE\nwait stopped livello\npress livello.B_GATTONE\nwait frames 1\n"
                   "wait stopped livello\npress livello.btn_attivo\nwait scene 12_TR06_PANNI\nexpect tracks 1\n"
                   "wait frame . 834\nexpect label transizione.B_GATTONE B_ostacolo\n"
                   "expect label transizione.S_GATTINO S_ostacolo\nwait scene 13_SC07_PORTA\n"),
              0)
        << errors.str();
    EXPECT_TRUE(inOrder({"sound play Musica_TRANS_6", "scene 12_TR06_PANNI",
                         "scene 13_SC07_PORTA"}));
    // The interlude's music, started by the chapter's exit, plays on through it.
    const std::string t = traced();
    const std::size_t in = t.find("scene 12_TR06_PANNI");
    EXPECT_EQ(t.substr(in, t.find("scene 13_SC07_PORTA") - in).find("sound stop"), std::string::npos) << t;
}

}  // namespace
