// Chapter 4, the river, read through the headless book: its two selection
// steps and two action steps, the big cat's failed try and the kitten's
// raise, the props driven on their frames, and the forward button to chapter 5.
#include <algorithm>
#include <string>

#include "tests/chapters/book.h"

namespace {

// Script lines that bring the chapter to each of its steps by the shortest way.
const std::string k2s4 = "scene 07_SC04_FIUME\nwait stopped livello\nexpect frame livello 77\n";
const std::string k1s4 = k2s4 + "press livello.S_GATTINO\nwait frames 1\nwait stopped livello\nexpect frame livello 376\n";
const std::string k3s4 = k1s4 + "press livello.btn_attivo\nwait frames 1\nwait stopped livello\nexpect frame livello 656\n";
const std::string k5S4bb = k3s4 + "press livello.btn_attivo\nwait frames 1\nwait stopped livello\nexpect frame livello 861\n";
// The big cat's try, from step 2s4 up to a frame of it.
const std::string kBigTriesTo = k2s4 + "press livello.btn_attivo\nwait frame livello ";

class Chapter4 : public chapters_test::Book {};

TEST_F(Chapter4, TheRightChoicesReadItIntoTheMeadowWhoseMusicPlaysOn) {
    ASSERT_EQ(read(k5S4bb + "press livello.btn_attivo\nwait scene 08_TR04_PRATO\nexpect tracks 1\nprint tracks\n"
                            "wait frames 60\n"),
              0)
        << errors.str();
    for (const char* line : {"sound play SCENA_4_Smalldaquandoparteaquandoarrivaaltronco from=0 loops=1",
                             "sound play SCENA_4_Smallspingealbero from=0 loops=1", "sound play SCENA_4_troncosimuove",
                             "sound play SCENA_4_tronconellago", "sound play SCENA_4_Bigsultronco from=0 loops=1",
                             "track Musica_TRANS_4\n"})
        EXPECT_TRUE(traces(line)) << line << '\n' << traced();
    EXPECT_FALSE(traces("SCENA_4_Bigdaquandoparteasciugato")) << "no big cat's try on the right road";
    // The exit stops everything, then starts the music and the meow; the music
    // goes on in the meadow: nothing stops it there.
    EXPECT_TRUE(inOrder({"sound stopall", "sound play Musica_TRANS_4", "sound play GATTONEMIAGOLIO2", "scene 08_TR04_PRATO"}));
    const std::string meadow = traceAfter(traced().find("scene 08_TR04_PRATO"));
    EXPECT_EQ(meadow.find("sound stop"), std::string::npos) << meadow;
    // The meadow's walking cats go on from the frames the chapter left them on.
    ASSERT_TRUE(globals().GATTONE_frame && globals().GATTINO_frame);
    EXPECT_LT(*globals().GATTONE_frame, 28) << "on its trot loop";
}

TEST_F(Chapter4, EachSelectionEndsInTheStepOfTheCatItSelects) {
    struct Case {
        std::string step;
        const char* cat;
        int lands;
    };
    const Case cases[] = {{k2s4, "S_GATTINO", 376}, {k1s4, "B_GATTONE", 77}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cat);
        EXPECT_EQ(read(c.step + chapters_test::selectTwice(c.cat, c.lands)), 0) << errors.str();
    }
}

TEST_F(Chapter4, TheBigCatsTryReturnsToItsStepUnlessTheKittenReadsAboveTheBounds) {
    // A press on the kitten during the try raises it from "gattino_si_alza"; the
    // test of frame 352 reads the frame it showed on frame 351 and sends a kitten
    // below 350 back to the big cat, the one of frame 359 a kitten above 350 on
    // to its own step.
    struct Case {
        const char* name;
        std::string raise;  // script lines during the try
        int lands;
    };
    const Case cases[] = {
        {"not raised", "160\n", 77},
        {"raised early", "120\npress livello.S_GATTINO\nwait frames 1\nexpect label livello.S_GATTINO gattino_si_alza\n", 376},
        {"reads 349 at 352", "346\npress livello.S_GATTINO\nwait frame livello 351\nexpect frame livello.S_GATTINO 349\n", 77},
        {"reads 350 at 352", "345\npress livello.S_GATTINO\nwait frame livello 351\nexpect frame livello.S_GATTINO 350\n", 376},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(kBigTriesTo + c.raise + "wait stopped livello\nexpect frame livello " + std::to_string(c.lands) + "\n"),
                  0)
            << errors.str();
        EXPECT_TRUE(traces("sound play SCENA_4_Bigdaquandoparteasciugato from=0 loops=1"));
    }
}

TEST_F(Chapter4, AKittenReadingExactly350AtBothTestsPlaysOnIntoItsStep) {
    ASSERT_EQ(read(kBigTriesTo + "340\n"), 0) << errors.str();
    clip("livello.S_GATTINO")->holdAt(350);
    // Neither test moves the level: it plays through frame 360 into step 1s4.
    EXPECT_EQ(run("wait frame livello 360\nexpect frame livello.S_GATTINO 350\nwait stopped livello\n"
                  "expect frame livello 376\n"),
              0)
        << errors.str();
}

TEST_F(Chapter4, SwipesOnTheActiveCatOnlyReactAndTheReleaseEndingThemPlaysNoTouch) {
    struct Case {
        std::string step;
        const char* cat;
        const char* label;
        int waits;
    };
    const Case cases[] = {
        {k2s4, "B_GATTONE", "B_swipe_dx", 77},
        {k1s4, "S_GATTINO", "S_swipe_dx", 376},
        {k3s4, "S_GATTINO", "S_swipe_dx", 656},
        {k5S4bb, "B_GATTONE", "B_swipe_dx", 861},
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

TEST_F(Chapter4, AtTheLogTheBigCatIsHeldOnItsFrameOneAndAnswersNothing) {
    EXPECT_EQ(read(k3s4 + "expect frame livello.B_GATTONE 1\ntap livello.B_GATTONE\nswipe livello.B_GATTONE -1 0\n"
                          "wait frames 30\nexpect frame livello.B_GATTONE 1\nexpect frame livello 656\n"
                          // the log has started rolling on the water, the lily pad is still
                          "expect frame livello.tronco_fiume >30\nexpect frame livello.ninfea_salta 1\n"),
              0)
        << errors.str();
    const rt::Clip& big = *clip("livello.B_GATTONE");
    EXPECT_FALSE(big.isPlaying());
    for (const auto& e : big.listeners().entries())
        EXPECT_FALSE(e.removedSeq == 0 && e.owner == clip("livello")->id()) << e.name << " armed on the big cat";
}

TEST_F(Chapter4, TheKittensRaiseStaysArmedSoInItsStepATapRaisesItOnThePressAndTouchesOnTheRelease) {
    EXPECT_EQ(read(kBigTriesTo + "120\npress livello.S_GATTINO\nwait stopped livello\nexpect frame livello 376\n"
                                 "press livello.S_GATTINO\nwait frames 1\nexpect label livello.S_GATTINO gattino_si_alza\n"
                                 "release livello.S_GATTINO\nwait frames 1\nexpect label livello.S_GATTINO touch\n"
                                 "expect frame livello 376\n"),
              0)
        << errors.str();
}

TEST_F(Chapter4, ABeforeHandlerLeftArmedHandsTheTurnToTheKittenOnce) {
    // Selecting the big cat again from the kitten's step arms a press on the kitten at 67.
    const std::string before = k1s4 + "press livello.B_GATTONE\nwait frames 1\nwait stopped livello\nexpect frame livello 77\n";
    // In 2s4 it and the step's own press act on one press, into one selection.
    ASSERT_EQ(read(before + "press livello.S_GATTINO\nwait frames 1\nexpect frame livello 20\nwait stopped livello\n"
                            "expect frame livello 376\n"),
              0)
        << errors.str();
    rt::Clip& level = *clip("livello");
    EXPECT_FALSE(level.at("S_GATTINO").hasListener(rt::EventType::press, level.id(), "clickGattinoBefore2s4"));
    // During the big cat's try it hands the kitten the turn at once, and the big
    // cat, cut short mid-leap, is back on its standing pose in the kitten's step.
    EXPECT_EQ(read(before + "press livello.btn_attivo\nwait frame livello 110\npress livello.S_GATTINO\n"
                            "wait frames 1\nexpect frame livello 20\nexpect frame livello.B_GATTONE.corpo 1\n"
                            "wait stopped livello\nexpect frame livello 376\nexpect frame livello.B_GATTONE.corpo 1\n"),
              0)
        << errors.str();
}

}  // namespace

namespace {

class ChapterFourForward : public chapters_test::Book {};

TEST_F(ChapterFourForward, TheForwardButtonEntersChapterFiveWithItsOwnSettingsAndSilencesTheTryUnderWay) {
    // Pressed while the kitten hops, with its track playing.
    ASSERT_EQ(read(k1s4 + "press livello.btn_attivo\nwait frame livello 420\ntap avanti\nwait scene 09_SC05_CANCELLO\n"
                          "expect global label_scena uscita_livello_9\nexpect global height_uscita 1700\n"
                          "expect tracks 1\nprint tracks\nwait stopped livello\nexpect frame livello 90\n"),
              0)
        << errors.str();
    const std::string t = traced();
    const std::size_t hops = t.find("sound play SCENA_4_Smalldaquandoparteaquandoarrivaaltronco");
    ASSERT_NE(hops, std::string::npos) << t;
    const std::string channel = t.substr(t.find("ch=", hops), t.find('\n', hops) - t.find("ch=", hops));
    EXPECT_TRUE(inOrder({"scene 09_SC05_CANCELLO", "sound stop " + channel + "\n", "sound play AMBIENTEESTERNO from=0"}));
    EXPECT_TRUE(traces("track AMBIENTEESTERNO_SC5\n"));
}

TEST_F(ChapterFourForward, TheForwardButtonStandsInTheTopCornerFacingTheHomeButton) {
    // The cover leaves the menu buttons' places for the device: the home button
    // stands 30 units inside the credits button, the forward button inside the more-apps one.
    ASSERT_EQ(read("wait frames 1\n"), 0) << errors.str();
    globals().credits_x_original = -90;
    globals().more_apps_x_original = 1114;
    ASSERT_EQ(run("scene 07_SC04_FIUME\nwait frames 1\n"), 0) << errors.str();
    EXPECT_DOUBLE_EQ(clip("avanti")->x(), 1144);
    EXPECT_DOUBLE_EQ(clip("bottone_home")->x(), -120);
    EXPECT_EQ(clip("avanti")->y(), clip("bottone_home")->y());
}

// Read from the cover on phones and tablets of every shape, the two corner
// buttons' tap areas lie wholly on the screen, however far the cover moved the
// menu buttons out.
TEST_F(ChapterFourForward, TheCornerButtonsCanBeTouchedWhollyOnEveryScreen) {
    struct Case {
        int w, h;
        double dpi;
    };
    const Case cases[] = {
        {2048, 1536, 264},  // a 4:3 tablet, the stage's own shape
        {2560, 1600, 300},  // a 16:10 tablet
        {1920, 1080, 440},  // a 16:9 phone
        {2400, 1080, 400},  // a 20:9 phone
        {1280, 720, 96},    // the desktop window, which counts as a tablet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        rt::DeviceInfo device;
        device.screenWidth = c.w;
        device.screenHeight = c.h;
        device.dpi = c.dpi;
        ASSERT_EQ(read("wait frame transizione 415\nscene 07_SC04_FIUME\nwait frame bottone_home 10\n", device), 0)
            << errors.str();
        // The screen shows the whole stage height, pinned to the top, and what the width adds on both sides.
        const double side = (c.w * 768.0 / c.h - 1024) / 2;
        for (const char* button : {"bottone_home.btn_click_home", "avanti"}) {
            const rt::Clip* b = clip(button);
            ASSERT_NE(b, nullptr) << button;
            const rt::Rect& area = b->def().hit.area;
            const rt::Matrix m = b->worldMatrix();
            const rt::Point tl = m.apply({area.x, area.y}), br = m.apply({area.x + area.width, area.y + area.height});
            EXPECT_GE(std::min(tl.x, br.x), -side) << button;
            EXPECT_LE(std::max(tl.x, br.x), 1024 + side) << button;
            EXPECT_GE(std::min(tl.y, br.y), 0) << button;
        }
    }
}

}  // namespace
