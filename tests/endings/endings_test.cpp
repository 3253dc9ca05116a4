// The four endings: the meows at their start, the ending's music and scene
// sound as tracks with its suffix, the kitten's reaction, and the way back to
// the cover's descent; and whole readings of the kitchen one after another,
// which rotate the endings across launches.
#include <string>

#include "tests/endings/book.h"

namespace {

class Endings : public endings_test::FreshStoreBook {};

struct Ending {
    const char* scene;
    const char* suffix;
    int musicFrame;
    int lastFrame;
};
const Ending kEndings[] = {
    {"18_FINALE_salsiccia", "", 31, 572},
    {"18_FINALE_dolce", "_dolce", 31, 543},
    {"18_FINALE_pollo", "_pollo", 31, 585},
    {"18_FINALE_pesce", "_pesce", 30, 542},
};

TEST_F(Endings, EachPlaysItsSoundsInOrderAndReturnsToTheCoversDescentFromItsLastFrame) {
    for (const Ending& e : kEndings) {
        SCOPED_TRACE(e.scene);
        const std::string music = std::to_string(e.musicFrame);
        ASSERT_EQ(read(std::string("scene ") + e.scene + "\nwait frames 1\nexpect frame transizione 2\n"
                       "expect frame . 1\nwait frame transizione " + std::to_string(e.musicFrame - 1) +
                       "\nexpect tracks 0\nwait frames 1\nexpect tracks 2\nprint tracks\n"
                       "wait frame transizione 465\nexpect label transizione.S_GATTINO standby\n"
                       "wait frames 1\nexpect label transizione.S_GATTINO touch\n"
                       "wait frame transizione " + std::to_string(e.lastFrame - 1) + "\nexpect scene " + e.scene +
                       "\nwait frames 1\nexpect scene COPERTINA\nexpect label . discesa\n"
                       "expect label transizione discesa_intro\n"),
                  0)
            << errors.str();
        const std::string s(e.suffix);
        EXPECT_TRUE(traces("track APPVORNI_MUSICA_FINALE" + s + "\n")) << traced();
        EXPECT_TRUE(traces("track SCENA_9_FINALE" + s + "\n")) << traced();
        // Frame 1 stops everything; frame 2 has both meows together, and
        // nothing else is heard until the music frame.
        EXPECT_TRUE(inOrder({"scene " + std::string(e.scene) + "\n", "sound stopall\n",
                             "sound play GATTINOMIAGOLIO2 from=0 loops=1", "sound play GATTONEMIAGOLIO2 from=0 loops=1",
                             "sound play APPVORNI_MUSICA_FINALE from=0 loops=1",
                             "sound play SCENA_9_FINALE from=0 loops=1"}))
            << traced();
        const std::string t = traced();
        const std::size_t from = t.find("scene " + std::string(e.scene) + "\n");
        const std::string opening = t.substr(from, t.find("sound play APPVORNI_MUSICA_FINALE", from) - from);
        EXPECT_EQ(count(opening, "sound play "), 2u) << opening;
        auto tickOf = [&](const char* what) {
            const std::size_t at = t.find(what, from);
            return std::stoi(t.substr(t.rfind('\n', at) + 1));
        };
        EXPECT_EQ(tickOf("sound play GATTINOMIAGOLIO2"), tickOf("sound play GATTONEMIAGOLIO2"));
    }
}

// The cover comes back down without the publisher's logo, to its main page.
TEST_F(Endings, TheCoverDescendsAgainWithoutTheLogo) {
    ASSERT_EQ(read("scene 18_FINALE_pollo\nwait scene COPERTINA\nexpect label . discesa\nwait frames 1\n"
                   "expect frame transizione.logo_zirbolo 1\n"),
              0)
        << errors.str();
    EXPECT_FALSE(clip("transizione.logo_zirbolo")->visible());
    ASSERT_EQ(run("wait frame transizione 415\nwait stopped transizione\n"), 0) << errors.str();
    EXPECT_FALSE(traces("sound play zirbolo_logo_sound")) << traced();
}

TEST_F(Endings, FocusLostDuringTheMusicResumesBothTracksWhereTheyWere) {
    // About two seconds into the music: 61 ticks after it started on frame 31.
    ASSERT_EQ(read("scene 18_FINALE_dolce\nwait frame transizione 91\ndeactivate\nwait frames 1\nactivate\n"
                   "wait frames 1\nexpect tracks 2\n"),
              0)
        << errors.str();
    EXPECT_TRUE(inOrder({"app deactivate", "sound stopall", "app activate", "sound play APPVORNI_MUSICA_FINALE from=2033 loops=1",
                         "sound play SCENA_9_FINALE from=2033 loops=1"}))
        << traced();
}

// The kitchen read five times, each reading a new launch on one store: the
// endings come in their cycle and start again.
TEST_F(Endings, FiveReadingsOfTheKitchenOnOneStoreRotateTheEndings) {
    const std::string script = shippedScript("kitchen.txt");
    ASSERT_FALSE(script.empty());
    for (const char* ending : {"18_FINALE_salsiccia", "18_FINALE_dolce", "18_FINALE_pollo", "18_FINALE_pesce",
                               "18_FINALE_salsiccia"}) {
        SCOPED_TRACE(ending);
        ASSERT_EQ(read(script), 0) << errors.str();
        EXPECT_TRUE(inOrder({"scene 17_TR09_CUCINA\n", std::string("scene ") + ending + "\n", "scene COPERTINA\n"}))
            << traced();
        EXPECT_EQ(count(" scene 18_FINALE_"), 1) << traced();
    }
}

// A value the store cannot read back as a number counts as never chosen.
TEST_F(Endings, AReadingOnADamagedStoreValuePlaysTheFirstEnding) {
    writeStore("{\n  \"values\": {\n    \"finali\": 3\x01,\n");
    launch();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(runLenient(shippedScript("kitchen.txt")), 0) << errors.str();
    EXPECT_TRUE(inOrder({"report store Finali_scene ^finali_scene.json is damaged; 0 values kept",
                         "store write Finali_scene finali=1\n", "scene 18_FINALE_salsiccia\n"}))
        << traced();
    EXPECT_EQ(session->stage().reports().size(), 1u);
}

}  // namespace
