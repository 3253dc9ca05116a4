// The story timeline on the book's own timeline file: start-up, the scene
// sequence and the entry hooks, driven as a tester would through scripts.
#include <string>

#include "chapters/level_clip.h"
#include "shell/chapter_registry.h"
#include "tests/support/headless_book.h"

namespace {

using StoryTimeline = booktest::HeadlessBook;

// Script expectations cover the scene, frame and globals, and the links are read from globals()
// afterwards. Three frames pass and the timeline must still be on frame 1, which shows that the
// cover holds there instead of running on.
TEST_F(StoryTimeline, StartUpFillsTheGlobalsFromTheDeviceAndStopsOnTheCover) {
    struct Case {
        std::string lang;
        int w, h;
        std::string width, creditsPart;
    };
    // The expected width is the screen's width scaled to a height of 768: 1280 / 720 * 768 gives
    // 1365.33..., and 2048 x 1536 comes out at 1024 again. The language decides the credits
    // folder: pt-BR is served by pt-pt, zh-Hant by zh-hans, nb-NO by nb, and el falls to en.
    const Case cases[] = {
        {"pt-BR", 1024, 768, "1024", "/pt-pt/credits/"},
        {"zh-Hant", 1280, 720, "1365.3333333333333", "/zh-hans/credits/"},
        {"nb-NO", 2048, 1536, "1024", "/nb/credits/"},
        {"el", 1920, 1080, "1365.3333333333333", "/en/credits/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        rt::DeviceInfo d;
        d.preferredLanguages = {c.lang};
        d.screenWidth = c.w;
        d.screenHeight = c.h;
        EXPECT_EQ(read("wait frames 3\nexpect scene COPERTINA\nexpect frame . 1\n"
                       "expect global stagefullScreenWidth " + c.width + "\n"
                       "expect global label_scena uscita_livello\n",
                       d),
                  0)
            << errors.str();
        // Only the language part of the link is compared, so the rest of the address may change
        // without touching the table. The exit link is held to its scheme alone, the first eight
        // characters.
        EXPECT_NE(globals().link_credits.find(c.creditsPart), std::string::npos) << globals().link_credits;
        EXPECT_EQ(globals().link_exit.substr(0, 8), "https://");
    }
}

TEST_F(StoryTimeline, TheRoadRunsFromTheIntroThroughEachInterludeIntoTheNextChapter) {
    // A scene command lands on frame 1, so 478 frames later the intro is on 479, its last, and one
    // more step enters chapter 1. The first interlude works the same way: 484 frames lead to 485,
    // then comes chapter 2. The kitchen differs: ten frames after its entry it is still on frame
    // 1, because it holds there.
    EXPECT_EQ(read("scene 00_INTRO\nwait frames 478\nexpect frame . 479\nwait frames 1\n"
                   "expect scene 01_SC01_MURETTO\nexpect global height_uscita 1900\n"
                   "scene 02_TR01_MURETTO\nwait frames 484\nexpect frame . 485\nwait frames 1\n"
                   "expect scene 03_SC02_GRONDAIA\n"
                   "scene 16_TR08_CASABUIA\nwait scene 17_TR09_CUCINA\nexpect frame . 1\n"
                   "wait frames 10\nexpect frame . 1\n"),
              0)
        << errors.str();
}

TEST_F(StoryTimeline, ChapterFoursShortcutEntersChapterFiveWithItsOwnSettings) {
    // Chapter 3 is entered first because its 1.5 differs from the 1 expected at the end, so a time
    // left over from it would fail the test. The tap leads from scene 07 straight to 09, and the
    // label ending in 9 shows that the entry hook of the scene reached has run.
    EXPECT_EQ(read("scene 05_SC03_ALBERO\nwait frames 1\nexpect global time_uscita 1.5\n"
                   "scene 07_SC04_FIUME\nwait frames 1\ntap avanti\nwait scene 09_SC05_CANCELLO\n"
                   "expect global label_scena uscita_livello_9\nexpect global time_uscita 1\n"),
              0)
        << errors.str();
}

TEST_F(StoryTimeline, UnchangedValuesKeepWhatTheLastChapterSetAndReturnsNeverRerunStartUp) {
    // The kitchen is visited first so that the globals already hold another page's settings when
    // chapter 1 is entered. Label, height and time must then read right for chapter 1, whether it
    // writes them or keeps them.
    ASSERT_EQ(read("scene 17_TR09_CUCINA\nwait frames 1\nscene 01_SC01_MURETTO\nwait frames 1\n"
                   "expect global label_scena uscita_livello_1\nexpect global height_uscita 1900\n"
                   "expect global time_uscita 2\n"),
              0)
        << errors.str();
    // Returns to the cover go to its labels, never to frame 1.
    rt::Stage& stage = session->stage();
    // Start-up fills link_credits, so this marker would be overwritten if a return ran frame 1
    // again. It has to survive all three labels in turn.
    globals().link_credits = "kept";
    for (const char* label : {"discesa", "ico_home_discesa", "torna_main"}) {
        stage.root().playFrom(label, "COPERTINA");
        // One tick of a book frame, a thirtieth of a second, so that whatever the label's frame
        // does has happened before the checks.
        stage.tick(1.0 / 30);
        EXPECT_EQ(stage.root().currentScene(), "COPERTINA");
        EXPECT_EQ(globals().link_credits, "kept") << label;
        // The 2 was left by the chapter, so a return to the cover must not reset the exit settings
        // either.
        EXPECT_EQ(globals().time_uscita, 2) << label;
    }
}

TEST_F(StoryTimeline, EachChapterStartsItsAmbientTrackAndTheInterludeAfterItDropsThePair) {
    // Three seconds into chapter 2 (its stand-in level leaves at frame 100),
    // focus goes and comes back: the ambient track resumes from there, 999 times.
    ASSERT_EQ(read("scene 01_SC01_MURETTO\nwait frames 1\nexpect tracks 1\n"
                   "scene 02_TR01_MURETTO\nwait frames 1\nexpect tracks 0\n"
                   "scene 03_SC02_GRONDAIA\nwait ms 3000\ndeactivate\nactivate\nwait frames 1\n"
                   "expect tracks 1\nprint tracks\n"),
              0)
        << errors.str();
    const std::string t = traceText.str();
    EXPECT_NE(t.find("sound play AMBIENTEESTERNO from=0 loops=999"), std::string::npos) << t;
    // About three seconds in: the deactivation is delivered on the next tick.
    EXPECT_NE(t.find("sound play AMBIENTEESTERNO from=30"), std::string::npos) << t;
    // This line comes from the script's print at the end. It shows that the pair registered after
    // the return is chapter 2's own, told apart by its name, as the sound's name alone does not
    // say which chapter started it.
    EXPECT_NE(t.find("track AMBIENTEESTERNO_SC2\n"), std::string::npos) << t;
}

TEST_F(StoryTimeline, AfterInterludeSevenNoAmbientTrackComesBackInChapterEight) {
    // Chapter 8 has no ambient track: the only pair is its sleeping dog's.
    ASSERT_EQ(read("scene 13_SC07_PORTA\nwait frames 1\nexpect tracks 1\n"
                   "scene 14_TR07_CASA\nwait scene 15_SC08_CANE\nexpect tracks 1\nprint tracks\n"
                   "wait frames 30\ndeactivate\nactivate\nwait frames 1\n"),
              0)
        << errors.str();
    // The trace also covers chapter 7, where a pair was registered, so both searches below begin
    // at the line that enters chapter 8. The deactivation and activation at the end of the script
    // matter here: an ambient pair left behind would be played again by them and show up in the
    // trace.
    const std::string t = traceText.str();
    const std::size_t chapter8 = t.find("scene 15_SC08_CANE");
    ASSERT_NE(chapter8, std::string::npos);
    EXPECT_NE(t.find("track SCEN_8_CANERUSSOLOOP\n", chapter8), std::string::npos) << t.substr(chapter8);
    EXPECT_EQ(t.find("sound play AMBIENTEESTERNO", chapter8), std::string::npos) << t.substr(chapter8);
}

TEST_F(StoryTimeline, InTheFirstForestTheChapterAmbientPairGoesOnFrame38) {
    // Entering the scene is frame 1, so 36 frames lead to 37, where the pair must still exist, and
    // the next frame drops it. The page clip is by then on 39, one ahead of the story's 38, so
    // frame numbers of the two timelines are not interchangeable.
    ASSERT_EQ(read("scene 05_SC03_ALBERO\nwait frames 1\nexpect tracks 1\n"
                   "scene 06_TR03_BOSCO\nwait frames 36\nexpect frame . 37\nexpect tracks 1\n"
                   "wait frames 1\nexpect tracks 0\nexpect frame transizione 39\n"),
              0)
        << errors.str();
}

TEST_F(StoryTimeline, InTheFirstForestATreeUnderWayAnswersOnlyOnceSetBIsArmedOnFrame38) {
    // albero_2 is a squirrel tree: at rest at the end of "ON" (frame 29) set A, by
    // label, leaves it; set B, by frame for trees 1 to 3, sends it back in.
    ASSERT_EQ(read("scene 06_TR03_BOSCO\nwait frames 2\n"
                   "touch transizione.albero_2\nwait frame transizione.albero_2 29\nwait frame . 35\n"
                   "touch transizione.albero_2\nwait frames 1\nexpect frame transizione.albero_2 29\n"
                   "wait frame . 40\n"
                   "touch transizione.albero_2\nwait frames 1\nexpect frame transizione.albero_2 30\n"
                   // A mushroom keeps going by label: under way but not at stop_foglie, nothing.
                   "touch transizione.fungo_1\nwait frames 3\nexpect frame transizione.fungo_1 4\n"
                   "touch transizione.fungo_1\nwait frames 1\nexpect frame transizione.fungo_1 5\n"),
              0)
        << errors.str();
}

TEST_F(StoryTimeline, AnEndingPlaysItsTracksAndReturnsToTheCoverFromItsLastFrame) {
    // Frame 541 is the ending's last: the scene must still be there on it and gone one frame
    // later. The two label checks tell which way the cover was entered, since its scene name alone
    // would be the same for a plain restart.
    ASSERT_EQ(read("scene 18_FINALE_pesce\nwait frames 1\nexpect frame transizione 2\n"
                   "wait frame transizione 30\nexpect tracks 2\nprint tracks\n"
                   "wait frame transizione 541\nexpect scene 18_FINALE_pesce\nwait frames 1\n"
                   "expect scene COPERTINA\nexpect label . discesa\nexpect label transizione discesa_intro\n"),
              0)
        << errors.str();
    const std::string t = traceText.str();
    EXPECT_NE(t.find("track APPVORNI_MUSICA_FINALE_pesce\n"), std::string::npos) << t;
    EXPECT_NE(t.find("track SCENA_9_FINALE_pesce\n"), std::string::npos) << t;
}

TEST_F(StoryTimeline, TheIntroMusicIsGivenUpWhenFocusGoesLateInIt) {
    // The start stretch starts the intro music at cover frame 503; focus goes at
    // 21.569 s into it (resumed) in one reading and 21.6 s in the other (given up).
    for (const auto& [ms, resumed] : {std::pair{"21530", true}, std::pair{"21600", false}}) {
        SCOPED_TRACE(ms);
        // The second reading expects no track line at all, so nothing printed by the first may
        // still be in the text.
        traceText.str("");
        ASSERT_EQ(read(std::string("wait frame transizione 415\ntap transizione.btn_start\n"
                                   "wait frame transizione 503\nwait ms ") + ms +
                       "\ndeactivate\nactivate\nwait frames 1\nprint tracks\n"),
                  0)
            << errors.str();
        const std::string t = traceText.str();
        // Both readings share one check: the pair's line must be in the printed list exactly when
        // resumption is expected. A missing line means that the deactivation dropped the pair.
        EXPECT_EQ(t.find("track Musica_INTRO\n") != std::string::npos, resumed) << t;
    }
}

}  // namespace

namespace {

TEST_F(StoryTimeline, OneTapOnTheHomeButtonRunsOutAndTheNextCountsAsAFirstTapAgain) {
    // The first tap shows the changed button, and waiting for frame 10 again lets that offer run
    // out. If the button still remembered the old tap, the next one would count as the second and
    // leave the chapter. Instead the same label has to appear again, with the scene unchanged.
    ASSERT_EQ(read("scene 01_SC01_MURETTO\nwait frame bottone_home 10\n"
                   "tap bottone_home.btn_click_home\nwait frames 2\nexpect label bottone_home change_button\n"
                   "wait frame bottone_home 10\nexpect scene 01_SC01_MURETTO\n"
                   "tap bottone_home.btn_click_home\nwait frames 2\nexpect label bottone_home change_button\n"
                   "expect scene 01_SC01_MURETTO\n"),
              0)
        << errors.str();
    // The camera's rise is what a confirmed exit traces, so its absence shows that neither tap was
    // taken for one.
    EXPECT_EQ(traceText.str().find("tween start"), std::string::npos);
}

TEST_F(StoryTimeline, TwoTapsInChapterThreeFlyTheCameraUpAndReturnToTheCover) {
    // The second tap comes three frames after the first, while the button is still waiting for it.
    // Forty frames later the story stands on frame 51 of the chapter, since the rise takes 45 and
    // the scene may change only after it.
    ASSERT_EQ(read("scene 05_SC03_ALBERO\nwait frame bottone_home 10\n"
                   "tap bottone_home.btn_click_home\nwait frames 3\ntap bottone_home.btn_click_home\n"
                   "wait frames 1\nexpect label . uscita_livello_5\n"
                   "wait frames 40\nexpect scene 05_SC03_ALBERO\nexpect frame . 51\n"
                   "wait scene COPERTINA\nexpect frame . 20\nexpect label transizione home_discesa\n"),
              0)
        << errors.str();
    const std::string t = traceText.str();
    // The traced numbers are the start, the end and the seconds: 384 - 3500 = -3116, in 1.5 s.
    EXPECT_NE(t.find("tween start livello.camera y 384 -3116 1.5"), std::string::npos) << t;
    // The exit label stops every sound (the ambient track too), and the rise lasts 1.5 s.
    const std::size_t start = t.find("tween start"), stop = t.find("sound stopall", start),
                      end = t.find("tween end livello.camera"), cover = t.find("scene COPERTINA", start);
    ASSERT_NE(stop, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    ASSERT_NE(cover, std::string::npos);
    // Each trace line opens with its tick number. The lambda goes back to the newline before the
    // match and reads the number after it; std::stoi stops at the first character that is no
    // digit. With no newline before it, rfind gives npos, and adding 1 wraps to 0, the start of
    // the text.
    auto tickOf = [&](std::size_t at) { return std::stoi(t.substr(t.rfind('\n', at) + 1)); };
    // 45 frames at 30 per second; the tick that starts the tween is its first.
    EXPECT_EQ(tickOf(end) - tickOf(start), 44);
    EXPECT_EQ(tickOf(cover), tickOf(end) + 1) << "the descent starts after the frame the rise ended in";
}

TEST_F(StoryTimeline, EachChaptersRiseLastsItsSecondsInWholeFrames) {
    struct Case {
        const char* scene;
        const char* rise;  // as the tween start traces it
        int frames;        // time_uscita at 30 per second
    };
    // The three cases differ in distance as well as in time: the camera rises 1700, 3500 and 2500
    // units from 384. A value left over from another chapter would therefore show in the end
    // position or in the frame count.
    const Case cases[] = {
        {"07_SC04_FIUME", "384 -1316 1", 30},
        {"05_SC03_ALBERO", "384 -3116 1.5", 45},
        {"15_SC08_CANE", "384 -2116 2", 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        ASSERT_EQ(read(std::string("scene ") + c.scene + "\nwait frame bottone_home 10\n"
                       "tap bottone_home.btn_click_home\nwait frames 3\ntap bottone_home.btn_click_home\n"
                       "wait scene COPERTINA\n"),
                  0)
            << errors.str();
        const std::string t = traceText.str();
        const std::size_t start = t.find(std::string("tween start livello.camera y ") + c.rise),
                          end = t.find("tween end livello.camera");
        ASSERT_NE(start, std::string::npos) << t;
        ASSERT_NE(end, std::string::npos) << t;
        // As in the test above, this turns a position in the trace into the tick number at the
        // head of its line.
        auto tickOf = [&](std::size_t at) { return std::stoi(t.substr(t.rfind('\n', at) + 1)); };
        // The tick that starts the tween is its first; the last reaches the top.
        EXPECT_EQ(tickOf(end) - tickOf(start), c.frames - 1);
    }
}

TEST_F(StoryTimeline, OnTheWayHomeThePageNoLongerAnswersItsOwnWaysOut) {
    struct Case {
        const char* name;
        std::string ready;  // to where the page's way out is armed
        std::string press;  // what would set it off
        // Text that the trace would hold if the press had been answered.
        const char* notTraced;
    };
    const Case cases[] = {
        {"chapter 5's start control", "scene 09_SC05_CANCELLO\nwait stopped livello\nwait frame bottone_home 10\n",
         "press livello.btn_attivo\n",
         "sound play SCENA_5_Smallazionecancello"},
        {"chapter 4's forward button", "scene 07_SC04_FIUME\nwait frame bottone_home 10\n", "press avanti\n",
         "scene 09_SC05_CANCELLO"},
        {"the kitchen's fridge", "scene 17_TR09_CUCINA\nwait stopped livello\nwait frame bottone_home 10\n",
         "press livello.frigorifero\n", "Finali_scene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The press comes once right after the second tap and once a frame later, because the way
        // out must be shut from the moment the exit is confirmed, not only once the rise is under
        // way.
        for (const char* when : {"", "wait frames 1\n"}) {
            // Sixty more frames on the cover give a late reaction time to show itself: a way out
            // that was merely delayed would pull the story off the cover again.
            ASSERT_EQ(read(c.ready + "tap bottone_home.btn_click_home\nwait frames 3\ntap bottone_home.btn_click_home\n" +
                           when + c.press + "wait scene COPERTINA\nwait frames 60\nexpect scene COPERTINA\n"),
                      0)
                << errors.str();
            const std::string t = traceText.str();
            EXPECT_EQ(t.find(c.notTraced), std::string::npos) << t;
            // An ending is checked in every case, not just for the fridge, as no press on the way
            // home may lead to one.
            EXPECT_EQ(t.find("scene 18_FINALE"), std::string::npos) << t;
        }
    }
}

}  // namespace

namespace {

TEST_F(StoryTimeline, CatTapsActOnlyBeforeTheirBoundAndStartTheirSoundFirst) {
    // The bound lies between 19 and 20. A touch on 19 sends the cat to its label; once it has come
    // round to 20, a touch changes nothing and the clip simply runs on to 21.
    ASSERT_EQ(read("scene 14_TR07_CASA\nwait frames 1\n"
                   "wait frame transizione.B_GATTONE 19\ntouch transizione.B_GATTONE\nwait frames 1\n"
                   "expect label transizione.B_GATTONE B_tap_casa\n"
                   "wait frame transizione.B_GATTONE 20\ntouch transizione.B_GATTONE\nwait frames 1\n"
                   "expect frame transizione.B_GATTONE 21\n"),
              0)
        << errors.str();
    const std::string t = traceText.str();
    // The first and the last match are the same only if the sound occurs at most once. Two misses
    // would also compare equal, so the next check makes sure that it was played at all.
    EXPECT_EQ(t.find("sound play GATTONEMIAGOLIO2"), t.rfind("sound play GATTONEMIAGOLIO2")) << "once only";
    EXPECT_NE(t.find("sound play GATTONEMIAGOLIO2"), std::string::npos) << t;
}

TEST_F(StoryTimeline, InTheDarkHouseTheCatTapsGoOnFrame181) {
    // The cat is touched on its own frame 5 both times, so only the story's frame can make the
    // difference: before 181 the touch leads to its label, from 181 on the clip just goes to 6.
    ASSERT_EQ(read("scene 16_TR08_CASABUIA\n"
                   "wait frame transizione.S_GATTINO 5\ntouch transizione.S_GATTINO\nwait frames 1\n"
                   "expect label transizione.S_GATTINO touch\n"
                   "wait frame . 181\nwait frame transizione.S_GATTINO 5\ntouch transizione.S_GATTINO\n"
                   "wait frames 1\nexpect frame transizione.S_GATTINO 6\n"),
              0)
        << errors.str();
}

}  // namespace

namespace {

// Every scene the registry names is played by a level clip of its own, run
// from a table, whose timeline is among the book's, and whose exits lead to
// scenes of the story timeline.
TEST_F(StoryTimeline, EveryChapterAndTheKitchenIsALevelClipOfItsOwn) {
    launch();
    const rt::ClipDef* story = loaded.library.find("STORIA");
    ASSERT_NE(story, nullptr);
    // The registry is the source here, so a new chapter is checked as soon as it is listed. Each
    // entry needs three matches: a table for its level type, a clip of that type in the library
    // and a scene in the story.
    for (const book::ChapterEntry& c : book::chapterEntries()) {
        SCOPED_TRACE(std::string(c.scene));
        EXPECT_NE(book::levelTableOf(factory, c.levelType), nullptr);
        EXPECT_NE(loaded.library.find(c.levelType), nullptr);
        EXPECT_NE(story->scene(c.scene), nullptr);
        for (std::string_view next : {c.next, c.altNext}) {
            // An empty name means that the entry has no such exit, which is allowed; a name that
            // is given must exist in the story.
            if (!next.empty()) {
                EXPECT_NE(story->scene(next), nullptr) << next;
            }
        }
    }
}

}  // namespace
