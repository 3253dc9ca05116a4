// Chapter 8, the dog, read through the headless book: its two steps with the
// dog tap in each, the big cat's failed try and the kitten's raise, the dog's
// frames carried across the stretches that place it afresh, its snoring, and
// the whispers on the way out into the dark house.
#include <algorithm>
#include <set>
#include <sstream>
#include <string>

#include "tests/chapters/book.h"

namespace {

using chapters_test::Book;

const std::string k2s8 = "scene 15_SC08_CANE\nwait stopped livello\nexpect frame livello 44\n";
const std::string k1s8 = k2s8 + "press livello.S_GATTINO\nwait frames 1\nwait stopped livello\nexpect frame livello 219\n";

class Chapter8 : public Book {
protected:
    // The most channels of `asset` the trace has playing at once, and how many
    // still play at its end. Its sounds here repeat for hours: none ends by
    // itself within a test.
    std::pair<std::size_t, std::size_t> channelsOf(const std::string& asset) const {
        std::set<std::string> playing;
        std::size_t most = 0;
        std::istringstream lines(traced());
        for (std::string line; std::getline(lines, line);) {
            const std::size_t ch = line.rfind(" ch=");
            if (line.find(" sound stopall") != std::string::npos) playing.clear();
            else if (line.find(" sound stop ch=") != std::string::npos) playing.erase(line.substr(ch + 4));
            else if (line.find(" sound play " + asset + " ") != std::string::npos) playing.insert(line.substr(ch + 4));
            most = std::max(most, playing.size());
        }
        return {most, playing.size()};
    }
};

TEST_F(Chapter8, TheKittensTryLeadsOutWithTheHomeIconTheMusicAndTheWhispersIntoTheDarkHouse) {
    ASSERT_EQ(read(k1s8 + "press livello.btn_attivo\nwait frame livello 388\nexpect label bottone_home end_ico_home\n"
                          "wait frame livello 450\npress livello.B_GATTONE\npress livello.S_GATTINO\nwait frames 1\n"
                          "wait scene 16_TR08_CASABUIA\nprint globals\n"
                          // The music goes on in the dark house, and only it comes back after a focus change.
                          "wait frames 5\ndeactivate\nactivate\nwait frames 1\n"),
              0)
        << errors.str();
    EXPECT_TRUE(inOrder({"sound play SCENA_8_Smallazionecane from=0 loops=1", "sound stopall", "sound stopall",
                         "sound play Musica_TRANS_8 from=0 loops=1", "sound play GATTONESUSSURRO2",
                         "sound play GATTINOSUSSURRA1", "scene 16_TR08_CASABUIA", "app deactivate", "app activate",
                         "sound play Musica_TRANS_8 from="}));
    const std::string interlude = traceAfter(traced().find("scene 16_TR08_CASABUIA"));
    EXPECT_EQ(interlude.find("sound play SCEN_8_CANERUSSOLOOP"), std::string::npos) << interlude;
    EXPECT_EQ(interlude.find("sound play SCENA_8_"), std::string::npos) << interlude;
    EXPECT_FALSE(traces("SCENA_8_Bigazionecane")) << "no big cat's try on the right road";
    // The dark house's creeping cats go on from the chapter's creeping cats.
    EXPECT_FALSE(traces("global GATTONE_frame=none"));
    EXPECT_EQ(clip("transizione.B_GATTONE")->type(), "B_GATTONE_camm_quatta_552");
}

TEST_F(Chapter8, TheBigCatsTryWakesTheDogFailsAndTheDogSnoresAgainInItsStep) {
    ASSERT_EQ(read(k2s8 + "press livello.btn_attivo\nwait frame livello 83\n"
                          "expect label livello.S_GATTINO gattino_guarda_cane\n"
                          "wait stopped livello\nexpect frame livello 44\n"),
              0)
        << errors.str();
    EXPECT_TRUE(inOrder({"sound play SCEN_8_CANERUSSOLOOP from=0 loops=9999", "sound stopall",
                         "sound play SCENA_8_Bigazionecane from=0 loops=1", "sound play MIAGOLIOOSTACOLO",
                         "sound play SCEN_8_CANERUSSOLOOP from=0 loops=9999"}));
}

TEST_F(Chapter8, RaiseToSelectReadsTheKittenStrictlyAt202And211) {
    struct Case {
        const char* name;
        std::string raise;  // script lines during the big cat's try
        int lands;
    };
    const Case cases[] = {
        // A press lands the kitten on 345, from where it rises a frame a tick;
        // a frame's test reads the kitten as the tick before left it.
        {"raised early", "wait frame livello 70\npress livello.S_GATTINO\nwait frame livello 210\n"
                         "expect frame livello.S_GATTINO >350\n",
         219},
        // Exactly 350 at 202 is not below it; raised again, it is not above 350
        // at 211 either, so the level plays on through 214 into the kitten's step.
        {"350 at 202, not above at 211", "wait frame livello 195\npress livello.S_GATTINO\nwait frame livello 201\n"
                                         "expect frame livello.S_GATTINO 350\nwait frame livello 202\n"
                                         "wait frame livello 206\npress livello.S_GATTINO\nwait frame livello 210\n"
                                         "expect frame livello.S_GATTINO 348\nwait frame livello 214\n",
         219},
        {"never raised", "wait frame livello 201\nexpect frame livello.S_GATTINO <350\n", 44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(k2s8 + "press livello.btn_attivo\n" + c.raise + "wait stopped livello\nexpect frame livello " +
                       std::to_string(c.lands) + "\n"),
                  0)
            << errors.str();
    }
}

TEST_F(Chapter8, EachSelectionKeepsTheDogsFramesAndTheDogPlacedAfreshGoesOnFromThem) {
    struct Case {
        std::string step;
        const char* cat;
        int restores;  // the frame that plays the dog on
        int lands;
    };
    const Case cases[] = {
        {k2s8, "S_GATTINO", 214, 219},
        {k1s8, "B_GATTONE", 38, 44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cat);
        // Two presses in quick succession act once. The dog and its head were
        // placed together, so both read 100 when the press keeps their frames.
        EXPECT_EQ(read(c.step + "wait frame livello.cane 100\npress livello." + c.cat + "\npress livello." + c.cat +
                       "\nwait frame livello " + std::to_string(c.restores) +
                       "\nexpect global cane_frame 100\nexpect global cane_testa_frame 100\n"
                       "expect frame livello.cane 100\nexpect frame livello.cane.testa_cane 100\n"
                       "wait stopped livello\nexpect frame livello " + std::to_string(c.lands) + "\n"),
                  0)
            << errors.str();
    }
}

TEST_F(Chapter8, TheDogWakesForAMomentOnlyBelowEachStepsOwnBound) {
    struct Case {
        const char* name;
        std::string step;
        int dogAt;
        bool wakes;
        int waits;
    };
    const Case cases[] = {
        {"2s8 asleep", k2s8, 168, true, 44},
        {"1s8 at 55", k1s8, 55, true, 219},
        {"1s8 at 56", k1s8, 56, false, 219},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string after = c.wakes ? "expect label livello.cane sveglia_cane\n"
                                          : "expect frame livello.cane " + std::to_string(c.dogAt + 1) + "\n";
        EXPECT_EQ(read(c.step + "wait frame livello.cane " + std::to_string(c.dogAt) +
                       "\npress livello.cane\nwait frames 1\n" + after + "expect frame livello " +
                       std::to_string(c.waits) + "\n"),
                  0)
            << errors.str();
    }
    // Once awake, in 2s8 a second press does not start the waking again.
    EXPECT_EQ(read(k2s8 + "press livello.cane\nwait frame livello.cane 185\npress livello.cane\nwait frames 1\n"
                          "expect frame livello.cane 186\nwait frame livello.cane 2\nexpect frame livello 44\n"),
              0)
        << errors.str();
}

// The swipe's own release plays nothing; a plain tap after it does.
TEST_F(Chapter8, SwipesOnTheActiveCatOnlyReactAndItsReleaseIsGuarded) {
    struct Case {
        std::string step;
        const char* cat;
        const char* offsets;
        const char* label;
        int waits;
    };
    const Case cases[] = {
        {k2s8, "B_GATTONE", "1 0", "B_swipe_dx", 44},
        {k1s8, "S_GATTINO", "-1 1", "S_swipe_giu", 219},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string cat = std::string("livello.") + c.cat;
        EXPECT_EQ(read(c.step + "swipe " + cat + " " + c.offsets + "\nwait frames 1\nexpect label " + cat + " " +
                       c.label + "\ntap " + cat + "\nwait frames 1\nexpect label " + cat + " touch\nexpect frame livello " +
                       std::to_string(c.waits) + "\n"),
                  0)
            << errors.str();
    }
}

TEST_F(Chapter8, TheKittensRaiseStaysArmedAndActsInItsOwnStep) {
    EXPECT_EQ(read(k2s8 + "press livello.btn_attivo\nwait frame livello 70\npress livello.S_GATTINO\n"
                          "wait stopped livello\nexpect frame livello 219\n"
                          "press livello.S_GATTINO\nwait frames 1\nexpect label livello.S_GATTINO gattino_si_alza\n"
                          "release livello.S_GATTINO\nwait frames 1\nexpect label livello.S_GATTINO touch\n"
                          "expect frame livello 219\n"),
              0)
        << errors.str();
}

TEST_F(Chapter8, TheCatsWhisperOnlyFromFrame447) {
    ASSERT_EQ(read(k1s8 + "press livello.btn_attivo\nwait frame livello 440\npress livello.B_GATTONE\n"
                          "press livello.S_GATTINO\nwait frames 1\nwait frame livello 460\n"
                          "press livello.S_GATTINO\nwait frames 1\n"),
              0)
        << errors.str();
    EXPECT_EQ(count("sound play GATTINOSUSSURRA1"), 1);
    EXPECT_FALSE(traces("sound play GATTONESUSSURRO2"));
}

TEST_F(Chapter8, OneDogSnoresAtATimeAndComesBackWithTheAppOnlyWhileItIsThere) {
    // In its step the dog's snoring resumes where it was, 9999 times over.
    ASSERT_EQ(read(k2s8 + "expect tracks 1\nprint tracks\nwait ms 2000\ndeactivate\nactivate\nwait frames 1\n"),
              0)
        << errors.str();
    EXPECT_TRUE(traces("track SCEN_8_CANERUSSOLOOP\n"));
    EXPECT_TRUE(inOrder({"app activate", "sound play SCEN_8_CANERUSSOLOOP from=", "loops=9999"}));

    // A selection places the dog afresh: the old snore stops as the new one starts.
    ASSERT_EQ(read(k1s8 + "expect tracks 1\ndeactivate\nactivate\nwait frames 1\n"), 0) << errors.str();
    const std::string after = traceAfter(traced().find("app activate"));
    EXPECT_EQ(count(after, "sound play SCEN_8_CANERUSSOLOOP"), 1u) << after;

    // During the big cat's try the dog that snored has left: the try's sound alone comes back.
    ASSERT_EQ(read(k2s8 + "press livello.btn_attivo\nwait frame livello 90\ndeactivate\nactivate\nwait frames 1\n"),
              0)
        << errors.str();
    const std::string inTry = traceAfter(traced().find("app activate"));
    EXPECT_EQ(inTry.find("SCEN_8_CANERUSSOLOOP"), std::string::npos) << inTry;
    EXPECT_NE(inTry.find("sound play SCENA_8_Bigazionecane from="), std::string::npos) << inTry;
}

// The dog that snores leaves a few ticks into the big cat's try and a new one
// comes with the step after it. Focus going while the first is still there must
// not bring its snore back beside the second's.
TEST_F(Chapter8, AFocusChangeEarlyInTheBigCatsTryNeverLeavesTwoDogsSnoring) {
    struct Case {
        const char* name;
        std::string focus;  // script lines from the tick after the press
    };
    const Case cases[] = {
        {"back before the new dog", "deactivate\nwait frames 30\nactivate\n"},
        {"back after the new dog", "deactivate\nwait stopped livello\nwait frames 5\nactivate\n"},
        {"back at once", "deactivate\nactivate\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(read(k2s8 + "press livello.btn_attivo\nwait frames 1\n" + c.focus +
                       "wait stopped livello\nexpect frame livello 44\nwait frames 60\n"
                       "deactivate\nactivate\nwait frames 30\n"),
                  0)
            << errors.str();
        const auto [most, atEnd] = channelsOf("SCEN_8_CANERUSSOLOOP");
        EXPECT_EQ(most, 1u) << traced();
        EXPECT_EQ(atEnd, 1u) << "the dog of the step snores, and comes back with the app";
    }
}

TEST_F(Chapter8, TheHomeButtonLeavesWithTheRugSettledAndTheSnoringGoneForGood) {
    ASSERT_EQ(read(k2s8 + "wait frame bottone_home 10\ntap bottone_home.btn_click_home\nwait frames 3\n"
                          "tap bottone_home.btn_click_home\nwait frame . 59\nexpect frame livello.ostacolo 2\n"
                          "expect label livello end_livello\nwait scene COPERTINA\nwait frame transizione 415\n"
                          "wait stopped transizione\ndeactivate\nwait frames 1\nactivate\nwait frames 1\n"),
              0)
        << errors.str();
    const std::string cover = traceAfter(traced().find("scene COPERTINA", traced().find("scene 15_SC08_CANE")));
    EXPECT_EQ(cover.find("SCEN_8_CANERUSSOLOOP"), std::string::npos) << cover;
}

}  // namespace
