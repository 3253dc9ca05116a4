// Chapter 6, the sprinkler, read through the headless book: the fountain's own
// sound clip and its track, the two steps, the kitten's failed bounce and the
// raise that hands the turn to the big cat, the Before handler and the exit.
#include <string>

#include "chapters/sc06_suono_irrigatore.h"
#include "tests/chapters/book.h"

namespace {

using chapters_test::Book;

const std::string k1s6 = "scene 11_SC06_IRRIGATORE\nwait stopped livello\nexpect frame livello 96\n";
// Through the big cat's selection, which arms the Before handler on the kitten.
const std::string k2s6 = k1s6 + "press livello.B_GATTONE\nwait frames 1\nwait stopped livello\nexpect frame livello 232\n";

class Chapter6 : public Book {
protected:
    const book::SuspendableTrack& fountain() {
        return dynamic_cast<book::SCENA_6_suono_irrigatore_367&>(*clip("livello.suono_irrigatore")).fountain();
    }
    bool fountainHasPair() { return fountain().hasPair(session->stage()); }
};

TEST_F(Chapter6, TheRightChoicesStopTheFountainAndReadItIntoTheSixthInterlude) {
    ASSERT_EQ(read(k2s6 + "press livello.btn_attivo\nwait scene 12_TR06_PANNI\nexpect tracks 1\n"
                          // Focus lost and regained in the interlude brings back its music only.
                          "deactivate\nactivate\nwait frames 1\n"),
              0)
        << errors.str() << traced();
    EXPECT_TRUE(inOrder({"scene 11_SC06_IRRIGATORE", "sound play SCENA_6_fontana from=0 loops=99999",
                         "sound play SCENA_6_Bigazioneirrigatore from=0 loops=1",
                         // The exit stops everything, meows, and only then starts the music.
                         "sound stopall", "sound play SCENA_3_Bigsaltasulramo_miagolio",
                         "sound play Musica_TRANS_6 from=0 loops=1", "scene 12_TR06_PANNI",
                         "sound play Musica_TRANS_6 from="}));
    EXPECT_TRUE(traces("sound play SCENA_6_irrigatore")) << "the sprinkler ticks as it goes round";
    EXPECT_FALSE(traces("SCENA_6_gattinorimbalzasufontana")) << "no kitten's try on the right road";
    EXPECT_EQ(count("sound play SCENA_6_fontana"), 1);
    // The interlude's trotting cats go on from the frames the chapter left them on.
    EXPECT_TRUE(globals().GATTONE_frame.has_value());
    EXPECT_TRUE(globals().GATTINO_frame.has_value());
}

TEST_F(Chapter6, TheFountainPausesAndResumesWithTheAppUntilFrame314AndNeverAfter) {
    // Waiting in the first step, some four seconds in: it resumes where it was, 9999 times.
    ASSERT_EQ(read(k1s6 + "wait frames 120\ndeactivate\n"), 0) << errors.str();
    EXPECT_GT(fountain().pausePosition(), 4000);
    EXPECT_LT(fountain().pausePosition(), 5000);
    const std::string resumed = "sound play SCENA_6_fontana from=" + std::to_string(fountain().pausePosition()) +
                                " loops=" + std::to_string(book::SCENA_6_suono_irrigatore_367::kResumeLoops);
    ASSERT_EQ(run("activate\nwait frames 1\n"), 0) << errors.str();
    EXPECT_TRUE(traces(resumed)) << resumed << '\n' << traced();

    // The big cat's try: still there at 313, gone from 314 on, whatever the app
    // does. (A script's end runs one more tick.)
    ASSERT_EQ(read(k2s6 + "press livello.btn_attivo\nwait frame livello 312\n"), 0) << errors.str();
    ASSERT_EQ(clip("livello")->currentFrame(), 313);
    EXPECT_TRUE(fountainHasPair());
    EXPECT_NE(fountain().channel(), rt::kNoChannel);
    ASSERT_EQ(run(""), 0) << errors.str();
    ASSERT_EQ(clip("livello")->currentFrame(), 314);
    EXPECT_FALSE(fountainHasPair());
    EXPECT_EQ(fountain().channel(), rt::kNoChannel) << "its channel is emptied";
    ASSERT_EQ(run("wait frame livello 320\ndeactivate\nactivate\nwait frames 1\n"
                  "expect frame livello.suono_irrigatore 371\n"),
              0)
        << errors.str();
    EXPECT_EQ(count("sound play SCENA_6_fontana"), 1) << traced();
    EXPECT_FALSE(fountainHasPair());
}

TEST_F(Chapter6, EitherEndLabelStopsAFountainThatStillPlaysBeforeEmptyingItsChannel) {
    for (const char* end : {"stop_fontana", "stop_notification_fontana"}) {
        SCOPED_TRACE(end);
        ASSERT_EQ(read(k1s6), 0) << errors.str();
        const rt::ChannelId playing = fountain().channel();
        ASSERT_NE(playing, rt::kNoChannel);
        clip("livello.suono_irrigatore")->holdAt(std::string_view(end));
        EXPECT_FALSE(fountainHasPair());
        EXPECT_EQ(fountain().channel(), rt::kNoChannel);
        EXPECT_TRUE(traces("sound stop ch=" + std::to_string(playing) + "\n")) << traced();
    }
}

TEST_F(Chapter6, LeftByTheHomeButtonTheFountainIsNotBroughtBackOnTheCover) {
    ASSERT_EQ(read(k1s6 + "tap bottone_home.btn_click_home\nwait frames 2\ntap bottone_home.btn_click_home\n"
                          "wait scene COPERTINA\nwait frames 5\ndeactivate\nactivate\nwait frames 1\n"),
              0)
        << errors.str();
    EXPECT_EQ(count("sound play SCENA_6_fontana"), 1) << traced();
}

TEST_F(Chapter6, EachSelectionEndsInTheStepOfTheCatItSelects) {
    struct Case {
        std::string step;
        const char* cat;
        int lands;
    };
    const Case cases[] = {{k1s6, "B_GATTONE", 232}, {k2s6, "S_GATTINO", 96}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lands));
        EXPECT_EQ(read(c.step + chapters_test::selectTwice(c.cat, c.lands)), 0) << errors.str();
    }
}

TEST_F(Chapter6, TheKittensBounceFailsAndOnlyABigCatAbove350HandsItTheTurn) {
    struct Case {
        const char* name;
        std::string during;  // script lines during the kitten's try
        int lands;
    };
    const Case cases[] = {
        {"not raised", "", 96},
        // The reaction tap is armed at 118: a press before it does nothing.
        {"pressed at 110", "wait frame livello 109\npress livello.B_GATTONE\nwait frames 1\n"
                           "expect frame livello.B_GATTONE 1\n",
         96},
        {"raised at 120", "wait frame livello 119\npress livello.B_GATTONE\nwait frames 1\n"
                          "expect label livello.B_GATTONE gattone_si_alza\n",
         232},
        // Frame 191 reads the cat as the tick before left it: 350 is not above 350.
        {"reads 350 at 191", "wait frame livello 179\npress livello.B_GATTONE\nwait frame livello 190\n"
                             "expect frame livello.B_GATTONE 350\n",
         96},
        {"reads 351 at 191", "wait frame livello 178\npress livello.B_GATTONE\nwait frame livello 190\n"
                             "expect frame livello.B_GATTONE 351\n",
         232},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(k1s6 + "press livello.btn_attivo\n" + c.during + "wait stopped livello\nexpect frame livello " +
                       std::to_string(c.lands) + "\n"),
                  0)
            << errors.str();
        EXPECT_TRUE(traces("sound play SCENA_6_gattinorimbalzasufontana from=0 loops=1"));
    }
}

TEST_F(Chapter6, SwipesOnTheActiveCatOnlyReactAndItsSwipesReleaseIsNoTap) {
    struct Case {
        std::string step;
        const char* cat;
        const char* offsets;
        const char* label;
        int waits;
    };
    const Case cases[] = {
        {k1s6, "S_GATTINO", "1 0", "S_swipe_dx", 96},
        {k2s6, "B_GATTONE", "1 0", "B_swipe_dx", 232},
        {k2s6, "B_GATTONE", "-1 1", "B_swipe_giu", 232},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " " + c.offsets);
        EXPECT_EQ(read(c.step + chapters_test::swipeThenTap(c.cat, c.offsets, c.label, c.waits)), 0) << errors.str();
    }
}

TEST_F(Chapter6, TheBeforeHandlerLeftOnTheKittenSelectsItOnceAndTheBigCatsTryTakesItOff) {
    auto beforeArmed = [this] {
        rt::Clip& level = *clip("livello");
        return level.at("S_GATTINO").hasListener(rt::EventType::press, level.id(), "clickGattinoBefore2s6");
    };
    ASSERT_EQ(read(k2s6), 0) << errors.str();
    ASSERT_TRUE(beforeArmed()) << "armed at 218 of the big cat's selection, and unused";
    ASSERT_EQ(run("press livello.S_GATTINO\nwait frames 1\nwait stopped livello\nexpect frame livello 96\n"), 0)
        << errors.str();
    EXPECT_FALSE(beforeArmed()) << "it removed itself";

    // Left armed into the big cat's try, a press on the kitten would replay its
    // selection and undo the success: the try takes it off first.
    ASSERT_EQ(read(k2s6 + "press livello.btn_attivo\nwait frame livello 300\npress livello.S_GATTINO\nwait frames 1\n"
                          "expect frame livello 301\nwait scene 12_TR06_PANNI\n"),
              0)
        << errors.str();
}

}  // namespace
