// Interlude 4, the meadow, read headlessly on the book's own timelines: the
// cats' taps through the three phases of their trot, the rabbit bush, and the
// big bushes whose flowers open and close without squashing the bush.
#include <string>
#include <vector>

#include "interludes/interlude_clip.h"
#include "tests/support/headless_book.h"

namespace {

using Meadow = booktest::HeadlessBook;

// A tap on a cat held at a given frame of its clip, at a given frame of the
// scene: where it ends one tick later. Handlers on one cat run in the order
// armed: the story timeline's plain tap (below 30), then the clip's own.
TEST_F(Meadow, ACatsTapFollowsTheBoundsOfItsPhase) {
    struct Case {
        int sceneFrame;
        const char* cat;
        int catFrame;
        int endsOn;  // the frame one tick after the tap
    };
    // B_GATTONE: "touch" 28, "touch_foglie" 92; S_GATTINO: "touch" 22, "touch_foglie" 78.
    const Case cases[] = {
        {100, "B_GATTONE", 29, 28},  // plain trot: the story timeline's tap, at its bound - 1
        {100, "B_GATTONE", 30, 31},  // ... and at its bound
        {190, "S_GATTINO", 60, 61},  // the kitten in the leaves before the clip's tap is armed
        {300, "B_GATTONE", 60, 92},  // the leaves loop: the leaves jump
        {300, "B_GATTONE", 94, 92},  // below 95
        {300, "B_GATTONE", 95, 96},  // not at 95
        {300, "S_GATTINO", 94, 78},
        {300, "S_GATTINO", 95, 96},
        {300, "B_GATTONE", 10, 92},  // a plain trot frame: the plain jump, and at once the leaves jump
        {470, "S_GATTINO", 10, 78},  // the kitten back on the plain trot before 492: the same
        {550, "B_GATTONE", 29, 28},  // plain trot again: the plain jump
        {550, "B_GATTONE", 30, 31},
        {550, "S_GATTINO", 60, 61},  // the leaves tap is gone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sceneFrame) + " " + c.cat + " at " + std::to_string(c.catFrame));
        ASSERT_EQ(read("scene 08_TR04_PRATO\nwait frame . " + std::to_string(c.sceneFrame) + "\n"), 0) << errors.str();
        const std::string cat = std::string("transizione.") + c.cat;
        clip(cat)->playFrom(c.catFrame);
        ASSERT_EQ(run("touch " + cat + "\n"), 0) << errors.str();  // delivered by the run's last tick
        EXPECT_EQ(clip(cat)->currentFrame(), c.endsOn);
    }
}

TEST_F(Meadow, TheLeavesJumpMeowsAndThePlainJumpIsSilent) {
    ASSERT_EQ(read("scene 08_TR04_PRATO\nwait frame . 300\ntouch transizione.B_GATTONE\nwait frames 10\n"
                   "print .\nwait frame . 550\nwait frame transizione.B_GATTONE 5\ntouch transizione.B_GATTONE\n"
                   "wait frames 1\nexpect label transizione.B_GATTONE touch\nwait frames 40\n"
                   "expect label transizione.B_GATTONE B_trotto\n"),
              0)
        << errors.str();
    const std::string t = traced();
    const std::string leaves = t.substr(0, t.find("print ."));
    const std::string plain = t.substr(t.find("print ."));
    EXPECT_EQ(count(leaves, "sound play SCENA_1_gattonesalta"), 1u);
    EXPECT_EQ(count(leaves, "sound play GATTONEMIAGOLIO"), 1u);
    EXPECT_EQ(count(plain, "sound play SCENA_1_gattonesalta"), 0u);
    EXPECT_EQ(count(plain, "sound play GATTONEMIAGOLIO"), 0u);
}

TEST_F(Meadow, TheCatsChangeTheirTrotAndMeetTheGate) {
    // The cats trot on from where chapter 4 left them: its kitten hops to the
    // log and pushes the tree, its big cat goes over, and both trot off.
    ASSERT_EQ(read("scene 07_SC04_FIUME\nwait stopped livello\npress livello.S_GATTINO\nwait frames 1\n"
                   "wait stopped livello\npress livello.btn_attivo\nwait frames 1\nwait stopped livello\n"
                   "press livello.btn_attivo\nwait frames 1\nwait stopped livello\npress livello.btn_attivo\n"
                   "wait frame livello 993\n"),
              0)
        << errors.str();
    clip("livello.B_GATTONE")->playFrom(10);
    clip("livello.S_GATTINO")->playFrom(5);
    ASSERT_EQ(run("wait scene 08_TR04_PRATO\n"), 0) << errors.str();
    ASSERT_TRUE(globals().GATTONE_frame && globals().GATTINO_frame);
    EXPECT_EQ(*globals().GATTONE_frame, 19);
    EXPECT_EQ(*globals().GATTINO_frame, 14);
    EXPECT_EQ(clip("transizione.B_GATTONE")->currentFrame(), 20);  // a tick on
    EXPECT_EQ(clip("transizione.S_GATTINO")->currentFrame(), 15);
    ASSERT_EQ(run("wait frame . 183\nexpect label transizione.S_GATTINO S_trotto_foglie\n"
                   "expect label transizione.B_GATTONE B_trotto\n"
                   "wait frame . 206\nexpect label transizione.B_GATTONE B_trotto_foglie\n"
                   "wait frame . 464\nexpect label transizione.S_GATTINO S_trotto\n"
                   "expect label transizione.B_GATTONE B_trotto_foglie\n"
                   "wait frame . 493\nexpect label transizione.B_GATTONE B_trotto\n"
                   "wait frame . 637\nexpect label transizione.B_GATTONE B_ostacolo\n"
                   "expect label transizione.S_GATTINO S_ostacolo\n"
                   "wait scene 09_SC05_CANCELLO\n"),
              0)
        << errors.str();
    EXPECT_TRUE(inOrder({"sound play Musica_TRANS_4", "scene 08_TR04_PRATO", "sound play TRANS_5_cespuglio",
                         "sound play TRANS_5_cespuglio",
                         "scene 09_SC05_CANCELLO"}));
    // The interlude's music, started by the chapter's exit, plays on through it.
    const std::string t = traced();
    const std::size_t in = t.find("scene 08_TR04_PRATO");
    EXPECT_EQ(t.substr(in, t.find("scene 09_SC05_CANCELLO") - in).find("sound stop"), std::string::npos) << t;
}

TEST_F(Meadow, TheBushSoundsAreKeptInTheirFields) {
    ASSERT_EQ(read("scene 08_TR04_PRATO\nwait frame . 176\n"), 0) << errors.str();
    auto* meadow = dynamic_cast<book::InterludeClip*>(clip("transizione"));
    ASSERT_NE(meadow, nullptr);
    const rt::ChannelId first = meadow->channel("TRANS_5_cespuglio_sound");
    EXPECT_NE(first, rt::kNoChannel);
    EXPECT_TRUE(traces("sound play TRANS_5_cespuglio from=0 loops=1 ch=" + std::to_string(first) + "\n"));
    EXPECT_EQ(meadow->channel("TRANS_5_cespuglio2_sound"), rt::kNoChannel);
    ASSERT_EQ(run("wait frame . 391\n"), 0) << errors.str();
    EXPECT_NE(meadow->channel("TRANS_5_cespuglio2_sound"), rt::kNoChannel);
    EXPECT_NE(meadow->channel("TRANS_5_cespuglio2_sound"), first);
}

// Before it passes its frame 25 the rabbit bush ignores taps; from its rest it
// goes back in.
TEST_F(Meadow, TheRabbitBushTogglesByFrame) {
    ASSERT_EQ(read("scene 08_TR04_PRATO\nwait frames 2\ntouch transizione.cespuglio_coniglio\nwait frames 1\n"
                   "expect label transizione.cespuglio_coniglio ON\n"
                   "wait frame transizione.cespuglio_coniglio 24\ntouch transizione.cespuglio_coniglio\n"
                   "wait frames 1\nexpect frame transizione.cespuglio_coniglio 25\n"
                   "wait stopped transizione.cespuglio_coniglio\nexpect frame transizione.cespuglio_coniglio 27\n"
                   "touch transizione.cespuglio_coniglio\nwait frames 1\n"
                   "expect label transizione.cespuglio_coniglio OFF\n"
                   "wait stopped transizione.cespuglio_coniglio\n"
                   "expect label transizione.cespuglio_coniglio standby\n"),
              0)
        << errors.str();
    EXPECT_EQ(count("sound play TRANS_4_conigliocespuglio"), 2);
}

TEST_F(Meadow, AFlowerOpensFromRestClosesFromAnywhereElseAndNeverSquashesTheBush) {
    const std::string bush = "transizione.cespuglio_grande1";
    const std::string flower = bush + ".cespuglione.fiore_3";
    ASSERT_EQ(read("scene 08_TR04_PRATO\nwait frame . 17\ntouch " + flower + "\nwait frames 1\n" +
                   "expect frame " + flower + " 1\n"  // not armed before frame 18
                   "wait frame . 20\ntouch " + flower + "\nwait frames 1\nexpect label " + flower + " apri_fiore\n" +
                   "expect frame " + bush + " 1\n" +  // the bush stays still
                   "print .\nwait frames 2\ntouch " + flower + "\nwait frames 1\n" +  // still opening
                   "expect label " + flower + " chiudi_fiore\nexpect frame " + bush + " 1\n" +
                   "wait stopped " + flower + "\nexpect frame " + flower + " 1\n" +
                   "touch " + bush + ".cespuglione.cespuglio_inside\nwait frames 1\n" +
                   "expect label " + bush + " Cespuglione_squash\n" +
                   // the second bush answers from frame 260
                   "touch transizione.cespuglio_grande2.cespuglione.fiore_1\nwait frames 1\n" +
                   "expect frame transizione.cespuglio_grande2.cespuglione.fiore_1 1\n" +
                   "wait frame . 261\ntouch transizione.cespuglio_grande2.cespuglione.fiore_1\n" +
                   "touch transizione.cespuglio_grande2.cespuglione.cespuglio_inside\nwait frames 1\n" +
                   "expect label transizione.cespuglio_grande2.cespuglione.fiore_1 apri_fiore\n" +
                   "expect label transizione.cespuglio_grande2 Cespuglione_squash\n"),
              0)
        << errors.str();
    EXPECT_TRUE(inOrder({"sound play TRANS_4_fioresiapre", "print .", "sound play TRANS_4_fioresichiude",
                         "sound play TRANS_4_fioresiapre"}));
    EXPECT_EQ(count("sound play TRANS_4_fioresiapre"), 2);
    EXPECT_EQ(count("sound play TRANS_4_fioresichiude"), 1);
}

}  // namespace
