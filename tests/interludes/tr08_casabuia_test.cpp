// Interlude 8, the dark house, read headlessly on the book's own timelines:
// the creeping cats go on from chapter 8, whisper when touched, hand their
// taps over to tap areas at frame 180, and their second figures are brought
// back into step at 202 and 235.
#include <string>

#include "interludes/interlude_clip.h"
#include "tests/support/headless_book.h"

namespace {

using DarkHouse = booktest::HeadlessBook;

// Chapter 8 by its right choices, into the dark house.
const std::string kIn = "scene 15_SC08_CANE\nwait stopped livello\npress livello.S_GATTINO\nwait frames 1\n"
                        "wait stopped livello\npress livello.btn_attivo\nwait scene 16_TR08_CASABUIA\n";

TEST_F(DarkHouse, BothFiguresOfEachCatGoOnFromWhereTheChapterLeftThem) {
    ASSERT_EQ(read(kIn), 0) << errors.str();
    ASSERT_TRUE(globals().GATTONE_frame && globals().GATTINO_frame);
    // The hook plays them on from the saved frames; the first tick has moved them one on.
    for (const char* big : {"transizione.B_GATTONE", "transizione.B_GATTONE2"})
        EXPECT_EQ(clip(big)->currentFrame(), *globals().GATTONE_frame + 1) << big;
    for (const char* kit : {"transizione.S_GATTINO", "transizione.S_GATTINO2"})
        EXPECT_EQ(clip(kit)->currentFrame(), *globals().GATTINO_frame + 1) << kit;
    EXPECT_TRUE(inOrder({"sound play Musica_TRANS_8", "scene 16_TR08_CASABUIA"}));
}

TEST_F(DarkHouse, BeforeFrame181ACatWhispersAndTwitchesOnlyBelowItsBound) {
    struct Case {
        const char* cat;
        int at;
        bool acts;
        const char* whisper;
    };
    const Case cases[] = {
        {"B_GATTONE", 49, true, "GATTONESUSSURRO2"},
        {"S_GATTINO", 16, true, "GATTINOSUSSURRA1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cat) + " " + std::to_string(c.at));
        const std::string cat = std::string("transizione.") + c.cat;
        const std::string after = c.acts ? "expect label " + cat + " touch\n"
                                         : "expect frame " + cat + " " + std::to_string(c.at + 1) + "\n";
        ASSERT_EQ(read("scene 16_TR08_CASABUIA\nwait frame " + cat + " " + std::to_string(c.at) + "\ntouch " + cat +
                       "\nwait frames 1\n" + after),
                  0)
            << errors.str();
        EXPECT_EQ(count(std::string("sound play ") + c.whisper), c.acts ? 1 : 0);
    }
}

// The kitten's walk loop closes on frame 17, so a touch finds it past its bound
// only in its whisker twitch: one there neither whispers nor twitches it again.
TEST_F(DarkHouse, AKittenAlreadyTwitchingIgnoresTheNextTouch) {
    ASSERT_EQ(read("scene 16_TR08_CASABUIA\nwait frame transizione.S_GATTINO 16\ntouch transizione.S_GATTINO\n"
                   "wait frames 2\nexpect label transizione.S_GATTINO touch\nexpect frame transizione.S_GATTINO 19\n"
                   "touch transizione.S_GATTINO\nwait frames 1\nexpect frame transizione.S_GATTINO 20\n"),
              0)
        << errors.str();
    EXPECT_EQ(count("sound play GATTINOSUSSURRA1"), 1);
}

TEST_F(DarkHouse, FromFrame180TheTapAreasWhisperAloneAndTheCatsNoLongerAnswer) {
    ASSERT_EQ(read("scene 16_TR08_CASABUIA\nwait frame . 200\nwait frame transizione.B_GATTONE 10\n"
                   "touch transizione.B_GATTONE\nwait frames 1\nexpect frame transizione.B_GATTONE 11\n"
                   "touch transizione.B_GATTONE_btn\ntouch transizione.S_GATTINO_btn\nwait frames 1\n"
                   "expect frame transizione.B_GATTONE 12\n"),
              0)
        << errors.str();
    EXPECT_EQ(count("sound play GATTONESUSSURRO2"), 1) << "the tap area's whisper alone";
    EXPECT_EQ(count("sound play GATTINOSUSSURRA1"), 1);
}

TEST_F(DarkHouse, TheSecondFiguresAreBroughtIntoStepAt202And235) {
    // A twitch early on puts the first big cat out of step with its reflection.
    // A reading ends with one tick more than its last wait: this one on 201.
    ASSERT_EQ(read("scene 16_TR08_CASABUIA\nwait frame transizione.B_GATTONE 10\ntouch transizione.B_GATTONE\n"
                   "wait frame . 200\n"),
              0)
        << errors.str();
    auto& hall = dynamic_cast<book::InterludeClip&>(*clip("transizione"));
    rt::Clip& big = *clip("transizione.B_GATTONE");
    rt::Clip& kitten = *clip("transizione.S_GATTINO");
    ASSERT_NE(big.currentFrame(), clip("transizione.B_GATTONE2")->currentFrame());
    ASSERT_EQ(run("wait frame . 201\n"), 0) << errors.str();  // on 202
    EXPECT_EQ(hall.number("num_frame"), big.currentFrame());
    EXPECT_EQ(clip("transizione.B_GATTONE2")->currentFrame(), big.currentFrame()) << "the same frame, not one behind";
    EXPECT_EQ(hall.number("num_frame2"), kitten.currentFrame());
    EXPECT_EQ(clip("transizione.S_GATTINO2")->currentFrame(), kitten.currentFrame());
    EXPECT_EQ(hall.number("anum_frame"), 0) << "not before 235";
    ASSERT_EQ(run("wait frame . 234\n"), 0) << errors.str();  // on 235
    EXPECT_EQ(hall.number("anum_frame"), big.currentFrame());
    EXPECT_EQ(hall.number("anum_frame2"), kitten.currentFrame());
    EXPECT_EQ(clip("transizione.B_GATTONE2")->currentFrame(), big.currentFrame());
    EXPECT_EQ(run("wait scene 17_TR09_CUCINA\n"), 0) << errors.str();
}

}  // namespace
