// Chapter 1, the wall, read through the headless book: its steps, selections,
// tries, raise-to-select and the handlers that outlive their step.
#include <string>

#include "chapters/level_clip.h"
#include "tests/chapters/book.h"

namespace {

using chapters_test::Book;

// Script lines that bring the chapter to each of its steps by the shortest way.
const std::string k1S1 = "scene 01_SC01_MURETTO\nwait stopped livello\nexpect frame livello 123\n";
const std::string k2S1 = k1S1 + "press livello.B_GATTONE\nwait frames 1\nwait stopped livello\nexpect frame livello 281\n";
const std::string k5S1 = k2S1 + "press livello.btn_attivo\nwait frames 1\nwait stopped livello\nexpect frame livello 416\n";
const std::string k6S1 = k5S1 + "press livello.S_GATTINO\nwait frames 1\nwait stopped livello\nexpect frame livello 447\n";

class Chapter1 : public Book {};

TEST_F(Chapter1, TheRightChoicesReadItThroughIntoTheFirstInterludeAndOnIntoChapterTwo) {
    ASSERT_EQ(read(k5S1 + "press livello.btn_attivo\nwait scene 02_TR01_MURETTO\nprint globals\n"
                          // Focus lost and regained in the interlude brings back its music only.
                          "expect tracks 1\ndeactivate\nactivate\nwait frames 1\n"
                          "wait scene 03_SC02_GRONDAIA\n"),
              0)
        << errors.str() << traced();
    const std::string t = traced();
    for (const char* line : {"sound play SCENA_1_Bigchesaltasulmuro from=0 loops=1",
                             "sound play SCENA_1_bigchespingemattoniemattonichecadono from=0 loops=1",
                             "sound play SCENA_1_mattonisaltello", "sound play Musica_TRANS_1 from=0 loops=1"})
        EXPECT_NE(t.find(line), std::string::npos) << line << '\n' << t;
    // The exit stops everything and only then starts the interlude's music.
    EXPECT_LT(t.rfind("sound stopall", t.find("Musica_TRANS_1")), t.find("Musica_TRANS_1"));
    EXPECT_EQ(t.find("SCENA_1_saltoetentativo"), std::string::npos) << "no kitten's try on the right road";
    const std::string interlude = t.substr(t.find("scene 02_TR01_MURETTO"));
    EXPECT_EQ(interlude.find("sound play SCENA_1_"), std::string::npos) << interlude;
    EXPECT_NE(interlude.find("sound play Musica_TRANS_1 from="), std::string::npos) << interlude;
    // The interlude's walking cats go on from the frames the chapter left them on.
    EXPECT_EQ(t.find("global GATTONE_frame=\n"), std::string::npos) << t;
    EXPECT_NE(t.find("global GATTONE_frame="), std::string::npos) << t;
}

TEST_F(Chapter1, EachSelectionEndsInTheStepOfTheCatItSelects) {
    struct Case {
        std::string step;
        const char* cat;
        int lands;
    };
    const Case cases[] = {
        {k1S1, "B_GATTONE", 281},
        {k2S1, "S_GATTINO", 123},
        {k5S1, "S_GATTINO", 447},
        {k6S1, "B_GATTONE", 416},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lands));
        // Two presses in quick succession act once: the first takes the set away.
        EXPECT_EQ(read(c.step + "press livello." + c.cat + "\npress livello." + c.cat +
                       "\nwait frames 1\nwait stopped livello\nexpect frame livello " + std::to_string(c.lands) +
                       "\n"),
                  0)
            << errors.str();
    }
}

TEST_F(Chapter1, TheKittensTriesFailAndComeBackToItsStepWithTheirTracks) {
    ASSERT_EQ(read(k1S1 + "press livello.btn_attivo\nwait frame livello 187\n"
                          "expect label livello.B_GATTONE gattone_guarda_gattino\n"
                          "wait stopped livello\nexpect frame livello 123\n"),
              0)
        << errors.str();
    EXPECT_TRUE(traces("sound play SCENA_1_saltoetentativo from=0 loops=1"));
    ASSERT_EQ(read(k6S1 + "press livello.btn_attivo\nwait frame livello 461\nprint tracks\n"
                          "wait stopped livello\nexpect frame livello 447\n"),
              0)
        << errors.str();
    EXPECT_TRUE(traces("track SCENA_1_saltoetentativo2\n")) << "the second try's track reuses the first's sound";
    EXPECT_TRUE(traces("sound play SCENA_1_saltoetentativo from=0 loops=1"));
}

TEST_F(Chapter1, RaiseToSelectReadsTheBigCatStrictlyInsideItsWindow) {
    struct Case {
        const char* name;
        std::string raise;  // script lines during the kitten's try
        int lands;
    };
    const Case cases[] = {
        // Raised early: up and resting at 360 when frame 243 tests it.
        {"raised early", "wait frame livello 175\npress livello.B_GATTONE\nwait frame livello 242\n"
                         "expect frame livello.B_GATTONE 360\n",
         281},
        // Raised on the very tick of the test: 350 is not above 350, but by
        // frame 250 it is inside 350..380 and the level plays on into 2S1.
        {"raised at frame 243", "wait frame livello 242\npress livello.B_GATTONE\nwait frames 1\n"
                                "expect frame livello 243\nexpect frame livello.B_GATTONE 350\n"
                                "wait frame livello 251\n",
         281},
        // Never raised: the watching cat reads past 380, back to the kitten.
        {"not raised", "wait frame livello 243\nexpect frame livello.B_GATTONE >380\n", 123},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(k1S1 + "press livello.btn_attivo\n" + c.raise + "wait stopped livello\nexpect frame livello " +
                       std::to_string(c.lands) + "\n"),
                  0)
            << errors.str();
    }
}

TEST_F(Chapter1, SwipesOnTheActiveCatOnlyReactAndOnTheWallTheyAreMirrored) {
    struct Case {
        std::string step;
        const char* cat;
        const char* offsets;
        const char* label;
        int waits;
    };
    const Case cases[] = {
        {k1S1, "S_GATTINO", "1 0", "S_swipe_dx", 123},
        {k2S1, "B_GATTONE", "1 0", "B_swipe_dx", 281},
        {k5S1, "B_GATTONE", "1 0", "B_swipe_sx", 416},
        {k5S1, "B_GATTONE", "-1 0", "B_swipe_dx", 416},
        {k5S1, "B_GATTONE", "-1 1", "B_swipe_giu", 416},
        {k6S1, "S_GATTINO", "1 -1", "S_swipe_dx", 447},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " " + c.offsets);
        const std::string cat = std::string("livello.") + c.cat;
        // The swipe's own release plays nothing; a plain tap after it does.
        EXPECT_EQ(read(c.step + "swipe " + cat + " " + c.offsets + "\nwait frames 1\nexpect label " + cat + " " +
                       c.label + "\nexpect frame livello " + std::to_string(c.waits) + "\ntap " + cat +
                       "\nwait frames 1\nexpect label " + cat + " touch\nexpect frame livello " +
                       std::to_string(c.waits) + "\n"),
                  0)
            << errors.str();
    }
}

TEST_F(Chapter1, ABeforeHandlerLeftArmedActsWithTheNextStepsPressAndLeadsToTheSameStretch) {
    // Reaching 1S1 through the kitten's selection leaves the press armed at 105
    // on the big cat; reaching 2S1 through the big cat's leaves 264's on the kitten.
    const std::string via80 = k2S1 + "press livello.S_GATTINO\nwait frames 1\nwait stopped livello\n"
                                     "expect frame livello 123\n";
    EXPECT_EQ(read(via80 + "press livello.B_GATTONE\nwait frames 1\nexpect frame livello 251\n"
                           "wait stopped livello\nexpect frame livello 281\n"),
              0)
        << errors.str();
    EXPECT_EQ(read(k2S1 + "press livello.S_GATTINO\nwait frames 1\nexpect frame livello 80\n"
                          "wait stopped livello\nexpect frame livello 123\n"),
              0)
        << errors.str();
    // Pressed during the selection stretch itself: the child changes their mind.
    EXPECT_EQ(read(k2S1 + "press livello.S_GATTINO\nwait frame livello 106\npress livello.B_GATTONE\n"
                          "wait frames 1\nexpect frame livello 251\nwait stopped livello\nexpect frame livello 281\n"),
              0)
        << errors.str();
}

TEST_F(Chapter1, TheKittensRaiseStaysArmedAndActsWithTheWallStepsPressAndTap) {
    // Raised during the big cat's jump: frame 403 hands the turn to the kitten.
    EXPECT_EQ(read(k2S1 + "press livello.btn_attivo\nwait frame livello 330\npress livello.S_GATTINO\n"
                          "wait frames 1\nexpect label livello.S_GATTINO gattino_si_alza\n"
                          "expect frame livello 331\nwait stopped livello\nexpect frame livello 447\n"),
              0)
        << errors.str();
    // Not raised: in 5S1 one press both selects the kitten and raises it.
    EXPECT_EQ(read(k5S1 + "press livello.S_GATTINO\nwait frames 1\nexpect frame livello 417\n"
                          "expect label livello.S_GATTINO gattino_si_alza\n"
                          "wait stopped livello\nexpect frame livello 447\n"
                          // In 6S1 a tap raises it on the press and plays touch on the release.
                          "press livello.S_GATTINO\nwait frames 1\nexpect label livello.S_GATTINO gattino_si_alza\n"
                          "release livello.S_GATTINO\nwait frames 1\nexpect label livello.S_GATTINO touch\n"
                          "expect frame livello 447\n"),
              0)
        << errors.str();
}

TEST_F(Chapter1, TheBigCatRaisedOnTheWallDuringTheKittensSecondTryTakesTheTurn) {
    EXPECT_EQ(read(k6S1 + "press livello.btn_attivo\nwait frame livello 500\npress livello.B_GATTONE\n"
                          "wait frames 1\nexpect label livello.B_GATTONE gattone_si_alza\n"
                          "wait stopped livello\nexpect frame livello 416\n"),
              0)
        << errors.str();
}

TEST_F(Chapter1, ARemoverToleratesHandlersThatAreNotArmedAndLeavesOthersAlone) {
    ASSERT_EQ(read(k1S1), 0) << errors.str();
    auto& level = dynamic_cast<book::LevelClip&>(*session->stage().root().findPath("livello"));
    const auto steps = level.table().steps;
    book::removeStep(level, steps[3]);  // 6S1: never armed
    EXPECT_TRUE(level.at("btn_attivo").hasListener(rt::EventType::press, level.id(), "azioneBottoneGattino1S1"));
    book::removeStep(level, steps[0]);
    book::removeStep(level, steps[0]);  // a second time: nothing left to take
    EXPECT_FALSE(level.at("B_GATTONE").hasListener(rt::EventType::press, level.id(), "clickGattone1S1"));
    EXPECT_FALSE(level.at("S_GATTINO").hasListener(rt::EventType::release, level.id(), "clickGattino1S1"));
    EXPECT_FALSE(level.at("btn_attivo").hasListener(rt::EventType::press, level.id(), "azioneBottoneGattino1S1"));
    EXPECT_FALSE(level.at("S_GATTINO").hasListener(rt::EventType::swipe, level.id(), "azioneGattino1S1"));
    EXPECT_TRUE(session->stage().reports().empty());
}

}  // namespace

namespace {

class Chapter1Swaps : public chapters_test::Book {
protected:
    bool beforeArmed() {
        rt::Clip& level = *clip("livello");
        return level.at("B_GATTONE").hasListener(rt::EventType::press, level.id(), "clickGattoneBefore1S1");
    }
};

TEST_F(Chapter1Swaps, TheBeforeHandlerStaysOnTheBigCatAcrossTheClipsPlacedUnderIt) {
    // The kitten's selection arms it on the standing big cat; the kitten's try
    // places the seated one, and its failure the standing one again.
    const std::string to1S1 = k2S1 + "press livello.S_GATTINO\nwait frames 1\nwait stopped livello\n"
                                     "expect frame livello 123\n";
    ASSERT_EQ(read(to1S1), 0) << errors.str();
    ASSERT_TRUE(beforeArmed());
    const rt::ClipId standing = clip("livello.B_GATTONE")->id();
    ASSERT_EQ(run("press livello.btn_attivo\nwait frame livello 140\n"), 0) << errors.str();
    EXPECT_NE(clip("livello.B_GATTONE")->id(), standing);
    EXPECT_TRUE(beforeArmed()) << "on the seated big cat of the try";
    ASSERT_EQ(run("wait stopped livello\nexpect frame livello 123\n"), 0) << errors.str();
    EXPECT_TRUE(beforeArmed()) << "back on the standing big cat after the failed try";

    // Unused, it acts during a later try too: a press on the big cat hands it
    // the turn through its selection, which ends in its step.
    ASSERT_EQ(read(to1S1 + "press livello.btn_attivo\nwait frame livello 180\npress livello.B_GATTONE\n"
                           "wait frames 1\nexpect frame livello 251\nwait stopped livello\nexpect frame livello 281\n"),
              0)
        << errors.str();
    EXPECT_FALSE(beforeArmed()) << "it removed itself";
}

TEST_F(Chapter1Swaps, AStepsSetCutOffByTheBeforeHandlersJumpIsGoneInTheNextStep) {
    // In 1S1 the Before handler runs first and moves the level, so the step's
    // own press on the same cat never runs its remover.
    ASSERT_EQ(read(k2S1 + "press livello.S_GATTINO\nwait frames 1\nwait stopped livello\n"
                          "press livello.B_GATTONE\nwait frames 1\nwait stopped livello\nexpect frame livello 281\n"),
              0)
        << errors.str();
    rt::Clip& level = *clip("livello");
    EXPECT_FALSE(level.at("btn_attivo").hasListener(rt::EventType::press, level.id(), "azioneBottoneGattino1S1"));
    EXPECT_FALSE(level.at("S_GATTINO").hasListener(rt::EventType::release, level.id(), "clickGattino1S1"));
    EXPECT_TRUE(level.at("btn_attivo").hasListener(rt::EventType::press, level.id(), "azioneBottoneGattino2S1"));
}

}  // namespace
