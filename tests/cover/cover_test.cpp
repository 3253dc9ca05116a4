// The cover clip on the book's own timelines: its launch, main page, lamp post,
// start button, cats' steps and the ways back into it.
#include <fstream>
#include <regex>

#include "cover/lampione.h"
#include "fixture.h"

namespace {

using covertest::Book;
using covertest::kToMainPage;

// The tests drive the book with small scripts. read begins a fresh run, so counts such as "exactly
// one" hold for each case of a loop, while run carries on from where the last script stopped. Both
// give 0 when every step and expectation held.
class Cover : public Book {};

// The channel the moth's sound last went to, from the trace.
std::string falenaChannel(const std::string& trace) {
    // The result stays an empty string if the moth was never heard, which the lamp test uses as
    // its sign that the sound did not start.
    std::smatch m;
    std::string found;
    // The parentheses capture the channel number, which differs from run to run of the scenario
    // and so cannot be written into a test.
    const std::regex play(R"(sound play TRANS_1_falena from=0 loops=1 ch=(\d+))");
    // Each match overwrites the one before, so the last play wins. The iterators point into
    // `trace`, which the caller's string keeps alive for the whole call.
    for (auto it = std::sregex_iterator(trace.begin(), trace.end(), play); it != std::sregex_iterator(); ++it)
        found = (*it)[1];
    return found;
}

TEST_F(Cover, LaunchShowsLogoTitleAndMainPageWithTheirSoundsAndFrameRates) {
    // The frame and sound checks below read the trace, whereas the number of tracks is checked by
    // the script itself; printing them puts the name into the trace as well.
    ASSERT_EQ(read(std::string(kToMainPage) + "expect tracks 1\nprint tracks\n"), 0) << errors.str();
    const std::string t = traceText.str();
    // Cover frame 1 is tick 0: the jingle on frame 36, the title at 82, the main page at 415.
    EXPECT_NE(t.find("35 sound play zirbolo_logo_sound from=0 loops=1"), std::string::npos) << t;
    // Matching two lines as one string also fixes their order: the frame rate changes first, and
    // the sound follows directly on the same tick. Frame 82 appears as tick 81.
    EXPECT_NE(t.find("81 fps 60\n81 sound play APPVORNI_MUSICA_TITOLO from=0 loops=1"), std::string::npos) << t;
    EXPECT_NE(t.find("414 fps 30\n414 sound play AMBIENTEESTERNO from=0 loops=1"), std::string::npos) << t;
    EXPECT_NE(t.find("track AMBIENTEESTERNO\n"), std::string::npos) << t;
    // The main page leaves the title music playing to its end.
    EXPECT_EQ(t.find("sound stop"), std::string::npos) << t;
}

TEST_F(Cover, TitleMusicIsResumedDuringTheTitleSequenceOnlyAndTheAmbientAfterIt) {
    // Frame 200 lies between the title at 82 and the main page at 415, so the book is put to sleep
    // while the title sequence is still running.
    ASSERT_EQ(read("wait frame transizione 200\ndeactivate\nwait frames 2\nactivate\nwait frames 1\n"), 0)
        << errors.str();
    // A position that begins with 1 to 9 cannot be 0, so this matches a sound taken up again
    // part-way and not the first play, which is logged with from=0.
    const std::regex resumed(R"(sound play APPVORNI_MUSICA_TITOLO from=([1-9]\d*))");
    EXPECT_TRUE(std::regex_search(traceText.str(), resumed)) << traceText.str();

    // The same sleep and wake, now on the main page. The title music must not be taken up again
    // even though the page never stopped it; the ambient sound is resumed in its place.
    ASSERT_EQ(read(std::string(kToMainPage) + "deactivate\nwait frames 2\nactivate\nwait frames 1\n"), 0)
        << errors.str();
    const std::string t = traceText.str();
    EXPECT_FALSE(std::regex_search(t, resumed)) << t;
    EXPECT_TRUE(std::regex_search(t, std::regex(R"(sound play AMBIENTEESTERNO from=([1-9]\d*))"))) << t;
}

TEST_F(Cover, LampPostLightsWithItsSoundAndGoesOutSilentlyStoppingTheMoth) {
    struct Case {
        const char* name;
        int pressLitAt;      // lamp frame of the second press
        bool mothToStop;     // the moth had started by then
    };
    // The moth's sound begins somewhere after lamp frame 10 and no later than 40, so the two
    // presses fall on either side of it.
    for (const Case c : {Case{"after the moth", 40, true}, Case{"before the moth", 10, false}}) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(read(std::string(kToMainPage) +
                       "expect frame transizione.lampione_home 1\n"
                       "press transizione.lampione_home\nwait frames 1\nexpect label transizione.lampione_home ON\n"),
                  0)
            << errors.str();
        // The space after the name keeps longer sound names that begin the same way out of the
        // count.
        EXPECT_EQ(count(traceText.str(), "sound play TRANS_1_lampione "), 1u);
        // Remembers how long the trace is once the lamp is lit, so that the lamp's own
        // switching-on sound is not counted against its going out.
        const std::size_t lit = traceText.str().size();
        // Uses run, because the lamp has to stay lit from the script above. Going out passes frame
        // 80 and returns to 1; three more frames show that it stays there.
        ASSERT_EQ(run("wait frame transizione.lampione_home " + std::to_string(c.pressLitAt) +
                      "\npress transizione.lampione_home\nwait frames 1\n"
                      "expect label transizione.lampione_home OFF\nwait frame transizione.lampione_home 80\n"
                      "wait frame transizione.lampione_home 1\nwait frames 3\nexpect frame transizione.lampione_home 1\n"),
                  0)
            << errors.str();
        const std::string after = traceAfter(lit);
        EXPECT_EQ(count(after, "TRANS_1_lampione"), 0u) << "going out makes no sound";
        // Searched in the whole trace up to the end of the scenario, so in the early case an empty
        // result also proves that the moth did not start after the lamp went out.
        const std::string ch = falenaChannel(traceText.str());
        EXPECT_EQ(!ch.empty(), c.mothToStop);
        // The newline closes the number: without it a stop on channel 12 would pass for one on
        // channel 1. With no moth to silence, no stop of any kind may appear.
        if (c.mothToStop) EXPECT_NE(after.find("sound stop ch=" + ch + "\n"), std::string::npos) << after;
        else EXPECT_EQ(after.find("sound stop"), std::string::npos) << after;
    }
}

TEST_F(Cover, StartButtonStartsTheStretchOnceAndDisarmsTheMainPage) {
    struct Case {
        const char* name;
        const char* between;  // between the two presses
        int frameAfter;       // the cover's frame one tick after the second press
    };
    // Each expected frame shows that the second press did not restart the stretch. One tick after
    // a single press the cover is at 490; with five frames in between it must have reached 495,
    // where a restart would show 490 again.
    for (const Case c : {Case{"same frame", "", 490}, Case{"five frames apart", "wait frames 5\n", 495}}) {
        SCOPED_TRACE(c.name);
        // The other two buttons are pressed in the same frame as the second start press, with no
        // tick between, so they must already be disarmed by the first one.
        ASSERT_EQ(read(std::string(kToMainPage) + "press transizione.btn_start\n" + c.between +
                       "press transizione.btn_start\npress transizione.perigrandi\n"
                       "press transizione.lampione_home\nwait frames 1\nexpect frame transizione " +
                       std::to_string(c.frameAfter) + "\n"
                       "wait frame transizione 503\nwait scene 00_INTRO\nexpect tracks 1\nprint tracks\n"),
                  0)
            << errors.str();
        const std::string t = traceText.str();
        // A stretch that ran twice would leave a second "sound stopall" or a second start of the
        // intro music, which the frame number alone might not reveal.
        EXPECT_EQ(count(t, "sound stopall"), 1u) << t;
        EXPECT_EQ(count(t, "sound play Musica_INTRO"), 1u) << t;
        EXPECT_EQ(count(t, "TRANS_1_lampione"), 0u) << "the lamp was disarmed with the start button";
        EXPECT_NE(t.find("track Musica_INTRO\n"), std::string::npos) << t;
    }
}

TEST_F(Cover, TheCatsStepsReactAndThePressOnTheOtherCatStartsTheStory) {
    struct Case {
        const char* pressFirst;  // on the main page
        int step;
        const char* reacting;    // the cat whose release plays "touch"
        const char* starting;    // the cat whose press starts the story
    };
    // The cat pressed on the main page decides where the cover stops, 434 for the kitten and 449
    // for the big cat. That cat then reacts to touch, and the other one leads into the story.
    const Case cases[] = {{"S_GATTINO", 434, "S_GATTINO", "B_GATTONE"}, {"B_GATTONE", 449, "B_GATTONE", "S_GATTINO"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        const std::string r = std::string("transizione.") + c.reacting;
        // The two cats answer to different halves of a touch: the reacting one plays "touch" on
        // release, while the other moves the cover on at the press, without waiting for a release.
        ASSERT_EQ(read(std::string(kToMainPage) + "press transizione." + c.pressFirst +
                       "\nwait stopped transizione\nexpect frame transizione " + std::to_string(c.step) +
                       "\nexpect label " + r + " return_standby\nrelease " + r + "\nwait frames 1\nexpect label " + r +
                       " touch\npress transizione." + c.starting +
                       "\nwait frames 1\nexpect label transizione start_game_gatti\nwait scene 00_INTRO\n"),
                  0)
            << errors.str();
        EXPECT_NE(traceText.str().find("input-mode gestures"), std::string::npos);
    }
}

TEST_F(Cover, OnTheCatsStepsASwipePlaysItsReactionAndItsReleaseIsNoTap) {
    struct Case {
        const char* pressFirst;
        const char* cat;
        const char* swipe;
        const char* label;
    };
    // The pairs are horizontal, then vertical. "0 -1" gives B_swipe_su, and the diagonals settle
    // priority: "-1 1" gives the vertical S_swipe_giu, but "1 1" and "1 -1" both give the label
    // for right.
    const Case cases[] = {
        {"S_GATTINO", "S_GATTINO", "-1 0", "S_swipe_sx"},
        {"S_GATTINO", "S_GATTINO", "-1 1", "S_swipe_giu"},  // vertical wins over left
        {"S_GATTINO", "S_GATTINO", "1 1", "S_swipe_dx"},    // right wins over any vertical
        {"B_GATTONE", "B_GATTONE", "0 -1", "B_swipe_su"},
        {"B_GATTONE", "B_GATTONE", "1 -1", "B_swipe_dx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cat) + " " + c.swipe);
        const std::string cat = std::string("transizione.") + c.cat;
        // The label is read one tick after the swipe: had its release counted as a tap, "touch"
        // would have replaced the reaction. The tap that follows guards the opposite case, where
        // ignoring one release would swallow the next real tap.
        ASSERT_EQ(read(std::string(kToMainPage) + "press transizione." + c.pressFirst +
                       "\nwait stopped transizione\nswipe " + cat + " " + c.swipe + "\nwait frames 1\nexpect label " +
                       cat + " " + c.label + "\n" +
                       // The next plain tap is a tap again.
                       "tap " + cat + "\nwait frames 1\nexpect label " + cat + " touch\n"),
                  0)
            << errors.str();
    }
}

TEST_F(Cover, AfterAnEndingAndAfterTheHomeButtonTheCoverDescendsToItsMainPage) {
    // The logo is checked on frame 1 twice, ten frames apart, to show that it is standing still
    // and not merely about to start.
    ASSERT_EQ(read("scene 18_FINALE_pesce\nwait scene COPERTINA\nexpect label transizione discesa_intro\n"
                   "expect frame transizione.logo_zirbolo 1\nwait frames 10\nexpect frame transizione.logo_zirbolo 1\n"),
              0)
        << errors.str();
    EXPECT_FALSE(clip("transizione.logo_zirbolo")->visible()) << "the logo does not show again";
    // Continues the same run, since read would begin again and lose the descent in progress.
    ASSERT_EQ(run("wait frame transizione 415\nwait stopped transizione\nexpect frame transizione 415\n"), 0)
        << errors.str();

    // The home button leads to a different entry label, "home_discesa", but the cover must settle
    // on the same frame 415. Pressing start afterwards shows that the main page is armed again
    // after such a return.
    ASSERT_EQ(read("scene 01_SC01_MURETTO\nwait frame bottone_home 10\ntap bottone_home.btn_click_home\n"
                   "wait frames 2\ntap bottone_home.btn_click_home\nwait scene COPERTINA\n"
                   "expect label transizione home_discesa\nwait frame transizione 415\nwait stopped transizione\n"
                   "press transizione.btn_start\nwait scene 00_INTRO\n"),
              0)
        << errors.str();
}

TEST_F(Cover, ReturningToTheMainPageLeavesOneAmbientPairAndOneAmbientPlaying) {
    // Two ways back to the main page: a web page left by the Back key, and the
    // parental gate's close button.
    for (const char* leave : {"press transizione.content_btn_credits_52.btn_credits\nwait scene CREDITS\nkey back\n",
                              "press transizione.perigrandi\nwait frame transizione 485\n"
                              "press transizione.btn_exit_credits\n"}) {
        SCOPED_TRACE(leave);
        ASSERT_EQ(read(std::string(kToMainPage) + leave + "wait frames 1\nwait frame transizione 415\n"
                       "wait stopped transizione\nexpect tracks 1\nprint tracks\n"),
                  0)
            << errors.str();
        const std::string t = traceText.str();
        // One play belongs to the first arrival and one to the return. The script's single track
        // and this count together exclude both a missing restart and a doubled one.
        EXPECT_EQ(count(t, "sound play AMBIENTEESTERNO from=0"), 2u) << t;
        EXPECT_NE(t.find("track AMBIENTEESTERNO\n"), std::string::npos) << t;
        // Nothing left the first one playing under the second.
        std::smatch first;
        // The match refers into `t` and is used again below for its channel, so `t` must stay
        // alive and unchanged until then.
        ASSERT_TRUE(std::regex_search(t, first, std::regex(R"(sound play AMBIENTEESTERNO from=0 loops=1 ch=(\d+))")));
        const std::size_t from = static_cast<std::size_t>(first.position(0));
        // Cuts out the trace from the first ambient play up to the last one. A stop logged after
        // the second play would come too late, and this leaves it out.
        const std::string between = t.substr(from, t.rfind("sound play AMBIENTEESTERNO") - from);
        // Either way of silencing the first play will do: stopping everything, or stopping its own
        // channel, again with the newline to end the number.
        EXPECT_TRUE(between.find("sound stopall") != std::string::npos ||
                    between.find("sound stop ch=" + first[1].str() + "\n") != std::string::npos)
            << t;
    }
}

TEST_F(Cover, TheShippedCoverScriptsRunStrictly) {
    for (const char* name : {"cover_start.txt", "cover_credits.txt"}) {
        SCOPED_TRACE(name);
        std::ifstream file(std::filesystem::path(STORYBOOK_ASSETS_DIR) / "scripts" / name);
        ASSERT_TRUE(file);
        // The extra parentheses around the first iterator are needed: without them C++ would read
        // this line as the declaration of a function named script.
        const std::string script((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        ASSERT_EQ(read(script), 0) << errors.str();
        const std::string t = traceText.str();
        // The start script is done once it reaches the intro; the browser and frame rate checks
        // below apply to the credits script.
        if (std::string(name) == "cover_start.txt") {
            EXPECT_NE(t.find("scene 00_INTRO"), std::string::npos) << t;
            continue;
        }
        EXPECT_NE(t.find("browser open https://elsewhere.example.com/news\n"), std::string::npos) << t;
        // Compares the first "web close" with the last "fps 30", so the rate must be set again
        // after the page closes. If the close is missing, find returns npos, the largest value,
        // and the comparison fails.
        EXPECT_LT(t.find("web close"), t.rfind("fps 30")) << t;
        // Asks the live stage as well as the trace, so that the rate is known to be still in force
        // when the script ends.
        EXPECT_EQ(session->stage().frameRate(), 30);
    }
}

}  // namespace
