// The tracks of a scene go with it: no focus change brings back a sound of a
// scene the story has left, and no track is ever heard twice, read through the
// real book as a tester would.
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "sound/suspendable_track.h"
#include "tests/support/headless_book.h"

namespace {

class SceneTracks : public booktest::HeadlessBook {
protected:
    // The channels the trace shows `asset` started on.
    std::vector<rt::ChannelId> channelsOf(const std::string& asset) const {
        std::vector<rt::ChannelId> out;
        std::istringstream lines(traced());
        const std::string mark = "sound play " + asset + " ";
        for (std::string line; std::getline(lines, line);) {
            const std::size_t at = line.find(mark);
            if (at == std::string::npos) continue;
            const std::size_t ch = line.find(" ch=", at);
            if (ch != std::string::npos && line.compare(ch + 4, 4, "none") != 0)
                out.push_back(static_cast<rt::ChannelId>(std::stoul(line.substr(ch + 4))));
        }
        return out;
    }
    // How many copies of `asset` play now.
    int playing(const std::string& asset) const {
        int n = 0;
        for (const rt::ChannelId ch : channelsOf(asset)) n += session->mixer().isPlaying(ch) ? 1 : 0;
        return n;
    }
};

constexpr const char* kCoverMainPage = "wait frame transizione 415\nwait stopped transizione\n";
constexpr const char* kFocusGoesAndComesBack = "deactivate\nwait frames 1\nactivate\nwait frames 1\n";

TEST_F(SceneTracks, AfterTheHomeButtonNoSoundOfTheChapterComesBackOnTheCover) {
    // The kitten's first try is under way, with its track, when the child leaves.
    ASSERT_EQ(read("scene 01_SC01_MURETTO\nwait stopped livello\npress livello.btn_attivo\nwait frames 60\n"
                   "wait frame bottone_home 10\ntap bottone_home.btn_click_home\nwait frames 3\n"
                   "tap bottone_home.btn_click_home\nwait scene COPERTINA\n" +
                   std::string(kCoverMainPage) + "print tracks\n" + kFocusGoesAndComesBack),
              0)
        << errors.str();
    const std::string t = traced();
    ASSERT_NE(t.find("sound play SCENA_1_saltoetentativo "), std::string::npos) << t;
    const std::string cover = t.substr(t.find("scene COPERTINA", t.find("scene 01_SC01_MURETTO")));
    EXPECT_NE(cover.find(" track AMBIENTEESTERNO\n"), std::string::npos) << cover;
    EXPECT_NE(cover.find(" tracks 1\n"), std::string::npos) << cover;
    EXPECT_EQ(cover.find("loops=999"), std::string::npos) << "the chapter's ambient stays gone\n" << cover;
    EXPECT_EQ(cover.find("SCENA_1_"), std::string::npos) << cover;
    EXPECT_EQ(playing("AMBIENTEESTERNO"), 1);
}

TEST_F(SceneTracks, FocusChangesDuringTheHomeButtonsRiseLeaveNothingPlayingOnTheCover) {
    // The exit label stops every sound; a focus change during the rise brings the
    // ambient back for the rest of the rise, and the cover silences it.
    ASSERT_EQ(read("scene 01_SC01_MURETTO\nwait frame bottone_home 10\ntap bottone_home.btn_click_home\n"
                   "wait frames 3\ntap bottone_home.btn_click_home\nwait frames 15\n" +
                   std::string(kFocusGoesAndComesBack) + "wait scene COPERTINA\nexpect tracks 0\n"),
              0)
        << errors.str();
    EXPECT_EQ(playing("AMBIENTEESTERNO"), 0);
}

TEST_F(SceneTracks, AnEndingsTracksPlayOutOnTheCoverButNeverComeBack) {
    ASSERT_EQ(read("scene 18_FINALE_pesce\nwait frame transizione 30\nexpect tracks 2\n"
                   "wait scene COPERTINA\nexpect tracks 0\n"),
              0)
        << errors.str();
    EXPECT_EQ(playing("APPVORNI_MUSICA_FINALE"), 1) << "the music is not cut off at the ending's last frame";
    const std::size_t back = traced().size();
    ASSERT_EQ(run(std::string(kCoverMainPage) + kFocusGoesAndComesBack), 0) << errors.str();
    const std::string after = traceAfter(back);
    EXPECT_EQ(after.find("APPVORNI_MUSICA_FINALE"), std::string::npos) << after;
    EXPECT_EQ(after.find("SCENA_9_FINALE"), std::string::npos) << after;
}

TEST_F(SceneTracks, AJumpOrAShortcutOutOfAChapterSilencesItsTracks) {
    const std::string cases[] = {
        "scene 01_SC01_MURETTO\nwait frames 30\nscene 03_SC02_GRONDAIA\nwait frames 1\n",
        "scene 01_SC01_MURETTO\nwait frames 30\nscene 05_SC03_ALBERO\nwait frames 1\n",
        "scene 07_SC04_FIUME\nwait frames 30\ntap avanti\nwait scene 09_SC05_CANCELLO\nwait frames 1\n",
    };
    for (const std::string& script : cases) {
        SCOPED_TRACE(script);
        ASSERT_EQ(read(script + "expect tracks 1\n" + kFocusGoesAndComesBack + "expect tracks 1\n"), 0)
            << errors.str();
        EXPECT_EQ(playing("AMBIENTEESTERNO"), 1) << "the new chapter's ambient alone\n" << traced();
    }
}

TEST_F(SceneTracks, TheInterludeMusicPlaysIntoTheInterludeAndGoesWithIt) {
    ASSERT_EQ(read("scene 01_SC01_MURETTO\nwait stopped livello\npress livello.B_GATTONE\nwait frames 1\n"
                   "wait stopped livello\npress livello.btn_attivo\nwait frames 1\nwait stopped livello\n"
                   "press livello.btn_attivo\nwait scene 02_TR01_MURETTO\nprint tracks\nwait frames 30\n" +
                   std::string(kFocusGoesAndComesBack) + "wait scene 03_SC02_GRONDAIA\nprint tracks\n"),
              0)
        << errors.str();
    const std::string t = traced();
    const std::size_t interlude = t.find("scene 02_TR01_MURETTO"), chapter2 = t.find("scene 03_SC02_GRONDAIA");
    // In the interlude the music is the one track, and a focus change brings it back.
    EXPECT_NE(t.find(" track Musica_TRANS_1\n", interlude), std::string::npos) << t.substr(interlude);
    EXPECT_LT(t.find(" tracks 1\n", interlude), chapter2) << t.substr(interlude);
    EXPECT_NE(t.find("sound play Musica_TRANS_1 from=", t.find("app activate", interlude)), std::string::npos);
    EXPECT_NE(t.find(" track AMBIENTEESTERNO_SC2\n", chapter2), std::string::npos) << t.substr(chapter2);
    EXPECT_NE(t.find(" tracks 1\n", chapter2), std::string::npos) << t.substr(chapter2);
}

TEST_F(SceneTracks, BackFromAWebPageTheCoversAmbientPlaysOnce) {
    ASSERT_EQ(read(std::string(kCoverMainPage) + "press transizione.**.btn_credits\nwait scene CREDITS\n" +
                   kFocusGoesAndComesBack + "web-location ${link_exit}\nwait scene COPERTINA\n" + kCoverMainPage +
                   "expect tracks 1\n" + kFocusGoesAndComesBack),
              0)
        << errors.str();
    const std::string t = traced();
    const std::size_t page = t.find("scene CREDITS"), back = t.find("scene COPERTINA", page);
    EXPECT_EQ(t.substr(page, back - page).find("sound play"), std::string::npos)
        << "nothing of the cover comes back on the page\n" << t.substr(page, back - page);
    EXPECT_EQ(playing("AMBIENTEESTERNO"), 1);
}

// Readings by a child who presses anything, and a device whose focus comes and
// goes at random, twice in a row or the wrong way round; now and then an
// author's jump. At every tick each track plays on one channel at most (none
// while the app is away), and every track that a focus change could bring back
// belongs to the scene shown.
TEST_F(SceneTracks, InRandomReadingsNoTrackPlaysTwiceAndNoneOutlivesItsScene) {
    const std::vector<std::string> targets = {
        "transizione.btn_start",     "transizione.**.btn_credits", "transizione.**.moreapps_btn",
        "transizione.lampione_home", "transizione.B_GATTONE",      "transizione.S_GATTINO",
        "livello.B_GATTONE",         "livello.S_GATTINO",          "livello.btn_attivo",
        "livello.btn_attivo",        "bottone_home.btn_click_home", "bottone_home.btn_click_home",
        "avanti",                    "mc_messaggio_errore",
    };
    const std::vector<std::string> scenes = {
        "COPERTINA",        "00_INTRO",         "01_SC01_MURETTO",    "02_TR01_MURETTO",  "03_SC02_GRONDAIA",
        "05_SC03_ALBERO",   "06_TR03_BOSCO",    "07_SC04_FIUME",      "09_SC05_CANCELLO", "14_TR07_CASA",
        "17_TR09_CUCINA",   "18_FINALE_dolce",  "18_FINALE_pesce",    "CREDITS",          "MOREAPPS",
    };
    constexpr int kReadings = 200;
    constexpr int kTicks = 600;
    int tracksSeen = 0, scenesLeft = 0;
    for (int seed = 1; seed <= kReadings; ++seed) {
        launch({}, static_cast<std::uint64_t>(seed));
        ASSERT_FALSE(HasFatalFailure());
        rt::SeededRandom child(static_cast<std::uint64_t>(seed) * 7919);
        auto pick = [&](const std::vector<std::string>& from) {
            return from[static_cast<std::size_t>(child.choose(static_cast<int>(from.size())) - 1)];
        };
        headless::Runner runner(*session, errors);
        rt::Stage& stage = session->stage();
        if (child.next() < 0.7) stage.jumpToScene(pick(scenes));
        std::string shown(stage.root().currentScene());
        for (int tick = 0; tick < kTicks; ++tick) {
            const double r = child.next();
            if (r < 0.02) {
                stage.queueDeactivate();
            } else if (r < 0.04) {
                stage.queueActivate();
            } else if (r < 0.12) {
                if (rt::Clip* c = runner.find(pick(targets))) {
                    stage.queuePress(c->id());
                    stage.queueRelease(c->id());
                    stage.queueClick(c->id());
                }
            } else if (r < 0.122) {
                stage.jumpToScene(pick(scenes));
            } else if (r < 0.125) {
                stage.queueWebLocation(globals().link_exit, rt::PageMove::byReader);
            }
            session->mixer().tick(stage.frameRate());
            stage.tick();
            const std::string_view scene = stage.root().currentScene();
            if (scene != shown) ++scenesLeft;
            shown = scene;
            for (const book::SuspendableTrack::Status& s : book::SuspendableTrack::registered(stage)) {
                ++tracksSeen;
                ASSERT_LE(s.playing, stage.appActive() ? 1 : 0)
                    << "reading " << seed << ", tick " << tick << ": " << s.name;
                ASSERT_EQ(s.scene, scene) << "reading " << seed << ", tick " << tick << ": " << s.name;
            }
        }
    }
    // The readings did go places and did have tracks to check.
    EXPECT_GT(scenesLeft, kReadings);
    EXPECT_GT(tracksSeen, kReadings * kTicks / 2);
}

}  // namespace
