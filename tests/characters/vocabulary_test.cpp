// Every label other pages play on a cat clip, played on the clip alone: where
// it comes back to rest (or to which loop it returns) and which sounds it makes.
#include <string>
#include <vector>

#include "tests/characters/cats_fixture.h"

namespace cats_test {
namespace {

using Sounds = std::vector<std::string>;

// One row plays one stretch of one clip, and check turns it into either of two tests. A nonzero
// `rest` asks that the clip stop on that frame, and `loop` then stays null and unread. A `rest` of
// 0 asks that the clip come back to `loop`, which must then name a label, because check compares
// it with the clip's current one.
struct Row {
    const char* type;
    // Mostly the cat itself; "cat.gattino_small" reaches a clip nested inside it, whose own
    // timeline is then the one played and watched.
    const char* target;  // path from the page
    // A null label is how a row enters a stretch at a bare frame number, such as 140 for the
    // silent yawn; rows with a label carry 0 in `frame`, which is not read.
    const char* label;   // played from; null: `frame` is
    int frame;
    // List exactly as many values as the stretch draws, since check fails on leftovers. Values sit
    // close to where the choice changes: on the standing kitten's touch 0.49 gives
    // GATTINOSQUASHBASSO and 0.5 gives GATTINOMIAGOLIO2.
    std::vector<double> draws;  // the random values the row's draws see
    // The tables' stopping frames start at 1, which leaves 0 free to mark a loop.
    int rest;                   // frame it stops on; 0: it loops
    const char* loop;           // the label it returns to when it loops
    // Compared whole and in order, so an empty list claims that the stretch is silent.
    Sounds sounds;
};

// The frame the clip comes back to, with the sounds on the way.
const Row kStanding[] = {
    {"B_GATTONE_alzato_67", "cat", "return_standby", 0, {}, 1, nullptr, {}},
    {"B_GATTONE_alzato_67", "cat", "return_standby_muretto", 0, {}, 1, nullptr, {}},
    {"B_GATTONE_alzato_67", "cat", "stop_timer", 0, {}, 1, nullptr, {}},
    {"B_GATTONE_alzato_67", "cat", "touch", 0, {0.0}, 1, nullptr, {"GATTONEMIAGOLIO3"}},
    {"B_GATTONE_alzato_67", "cat", "touch", 0, {0.34}, 1, nullptr, {"GATTONEMIAGOLIO1"}},
    {"B_GATTONE_alzato_67", "cat", "touch", 0, {0.99}, 1, nullptr, {"GATTONEMIAGOLIO2"}},
    {"B_GATTONE_alzato_67", "cat", "B_swipe_sx", 0, {}, 1, nullptr, {"GATTONEFUSA"}},
    {"B_GATTONE_alzato_67", "cat", "B_swipe_su", 0, {}, 1, nullptr, {"GATTONESQUASHALTO"}},
    {"B_GATTONE_alzato_67", "cat", "B_swipe_giu", 0, {}, 1, nullptr, {"GATTONESQUASHBASSO"}},
    {"B_GATTONE_alzato_67", "cat", "B_swipe_dx", 0, {}, 1, nullptr, {"GATTONEFUSA2"}},
    {"B_GATTONE_alzato_67", "cat", "B_sbadiglio", 0, {}, 1, nullptr, {"GATTONESBADIGLIA"}},
    {"B_GATTONE_alzato_67", "cat", "B_guarda", 0, {}, 1, nullptr, {"GATTONESIGIRA1"}},
    {"B_GATTONE_alzato_67", "cat", "B_ostacolo", 0, {}, 1, nullptr, {"MIAGOLIOOSTACOLO"}},
    {"B_GATTONE_alzato_67", "cat", "B_sbadiglio_muretto", 0, {}, 1, nullptr, {"GATTONESBADIGLIA"}},
    // Held at the wall return label, not played through it.
    {"B_GATTONE_alzato_67", "cat", "B_guarda_muretto", 0, {}, 7, nullptr, {"GATTONESIGIRA1"}},
    {"B_GATTONE_alzato_67", "cat", "S_tap_casa", 0, {}, 1, nullptr, {}},
    {"S_GATTINO_alzato_66", "cat", "standby", 0, {}, 1, nullptr, {}},
    {"S_GATTINO_alzato_66", "cat", "return_standby", 0, {}, 1, nullptr, {}},
    {"S_GATTINO_alzato_66", "cat", "stop_timer", 0, {}, 1, nullptr, {}},
    {"S_GATTINO_alzato_66", "cat", "touch", 0, {0.49}, 1, nullptr, {"GATTINOSQUASHBASSO"}},
    {"S_GATTINO_alzato_66", "cat", "touch", 0, {0.5}, 1, nullptr, {"GATTINOMIAGOLIO2"}},
    {"S_GATTINO_alzato_66", "cat", "S_swipe_sx", 0, {}, 1, nullptr, {"GATTINOFUSA"}},
    {"S_GATTINO_alzato_66", "cat", "S_swipe_su", 0, {}, 1, nullptr, {"GATTINOSQUASHALTO"}},
    {"S_GATTINO_alzato_66", "cat", "S_swipe_giu", 0, {}, 1, nullptr, {"GATTINOSQUASHBASSO"}},
    {"S_GATTINO_alzato_66", "cat", "S_swipe_dx", 0, {}, 1, nullptr, {"GATTINOFUSA2"}},
    {"S_GATTINO_alzato_66", "cat", "S_sbadiglio", 0, {}, 1, nullptr, {"GATTINOSBADIGLIO2"}},
    {"S_GATTINO_alzato_66", "cat", "S_guarda", 0, {}, 1, nullptr, {"GATTINOSIGIRA2"}},
    {"S_GATTINO_alzato_66", "cat", "S_ostacolo", 0, {}, 1, nullptr, {}},
    {"S_GATTINO_alzato_66", "cat", "S_tap_casa", 0, {}, 1, nullptr, {}},
};

// Rows end on frame 1 except the four that get up, which stay on 360, 359 or 485. Starting at
// frame 350 must give the same end and sound as "gattone_si_alza", because that stretch contains
// the frame. The yawn draws bracket their switch: 0.49 and 0.5 for the big cat, 0.66 and 0.67 for
// the kitten.
const Row kSeated[] = {
    {"B_GATTONE_seduto_55", "cat", "touch", 0, {}, 1, nullptr, {}},
    {"B_GATTONE_seduto_55", "cat", "return_standby", 0, {}, 1, nullptr, {}},
    {"B_GATTONE_seduto_55", "cat", "return_standby_muretto", 0, {}, 1, nullptr, {}},
    {"B_GATTONE_seduto_55", "cat", "stop_timer", 0, {}, 1, nullptr, {}},
    {"B_GATTONE_seduto_55", "cat", "B_sbadiglia_sed", 0, {0.49}, 1, nullptr, {"GATTONESBADIGLIA1"}},
    {"B_GATTONE_seduto_55", "cat", "B_sbadiglia_sed", 0, {0.5}, 1, nullptr, {"GATTONESBADIGLIA2"}},
    {"B_GATTONE_seduto_55", "cat", "B_guarda_sed", 0, {}, 1, nullptr, {"GATTONESIGIRA1"}},
    {"B_GATTONE_seduto_55", "cat", "B_guarda_muretto", 0, {}, 1, nullptr, {"GATTONESIGIRA1"}},
    {"B_GATTONE_seduto_55", "cat", nullptr, 140, {}, 1, nullptr, {}},  // the silent yawn
    {"B_GATTONE_seduto_55", "cat", nullptr, 270, {0.7}, 1, nullptr, {"GATTONESBADIGLIA2"}},
    {"B_GATTONE_seduto_55", "cat", "gattone_si_alza", 0, {}, 360, nullptr, {"GATTONESIALZA"}},
    {"B_GATTONE_seduto_55", "cat", nullptr, 350, {}, 360, nullptr, {"GATTONESIALZA"}},
    {"B_GATTONE_seduto_55", "cat", "gattone_guarda_gattino", 0, {}, 1, nullptr, {}},
    // Swipes on the seated cat (chapter 2's last step) borrow its idle stretches.
    {"B_GATTONE_seduto_55", "cat", "B_swipe_sx", 0, {}, 1, nullptr, {}},
    {"B_GATTONE_seduto_55", "cat", "B_swipe_su", 0, {}, 1, nullptr, {"GATTONESIGIRA1"}},
    {"B_GATTONE_seduto_55", "cat", "B_swipe_giu", 0, {0.3}, 1, nullptr, {"GATTONESBADIGLIA1"}},
    {"B_GATTONE_seduto_55", "cat", "B_swipe_dx", 0, {}, 1, nullptr, {}},
    {"S_GATTINO_seduto_5", "cat", "standby", 0, {}, 1, nullptr, {}},
    {"S_GATTINO_seduto_5", "cat", "return_standby", 0, {}, 1, nullptr, {}},
    {"S_GATTINO_seduto_5", "cat", "touch", 0, {}, 1, nullptr, {}},
    {"S_GATTINO_seduto_5", "cat", "S_ostacolo", 0, {}, 1, nullptr, {}},
    {"S_GATTINO_seduto_5", "cat", "S_swipe_sx", 0, {}, 1, nullptr, {}},
    {"S_GATTINO_seduto_5", "cat", "S_swipe_su", 0, {}, 1, nullptr, {}},
    {"S_GATTINO_seduto_5", "cat", "S_swipe_giu", 0, {}, 1, nullptr, {}},
    {"S_GATTINO_seduto_5", "cat", "S_swipe_dx", 0, {}, 1, nullptr, {}},
    {"S_GATTINO_seduto_5", "cat", "S_sbadiglia_sed", 0, {0.66}, 1, nullptr, {"GATTINOSBADIGLIO2"}},
    {"S_GATTINO_seduto_5", "cat", "S_sbadiglia_sed", 0, {0.67}, 1, nullptr, {"GATTINOSBADIGLIO1"}},
    {"S_GATTINO_seduto_5", "cat", "S_guarda_sed", 0, {}, 1, nullptr, {"GATTINOSIGIRA1"}},
    {"S_GATTINO_seduto_5", "cat", "gattino_guarda_gattone_salta", 0, {}, 1, nullptr, {}},
    {"S_GATTINO_seduto_5", "cat", "gattino_guarda_cane", 0, {}, 1, nullptr, {}},
    {"S_GATTINO_seduto_5", "cat", "stop_timer", 0, {}, 1, nullptr, {}},
    {"S_GATTINO_seduto_5", "cat", "gattino_si_alza", 0, {}, 359, nullptr, {"GATTINOSIALZA"}},
    {"S_GATTINO_seduto_5", "cat", nullptr, 476, {}, 485, nullptr, {}},
};

// Rows with `rest` 0 return to a loop; the four with a frame number play once and stop. A clip
// with two loops needs a row for each way back: in B_GATTONE_trotto_foglie_326 "touch" returns to
// "B_trotto" without a sound, while "touch_foglie" takes a draw, makes two sounds and returns to
// "B_trotto_foglie".
const Row kMoving[] = {
    {"B_GATTONE_trotto_loop_79", "cat", "touch", 0, {0.2}, 0, "B_trotto", {"GATTONEMIAGOLIO1", "SCENA_1_gattonesalta"}},
    {"B_GATTONE_trotto_loop_79", "cat", "touch", 0, {0.8}, 0, "B_trotto", {"GATTONEMIAGOLIO2", "SCENA_1_gattonesalta"}},
    {"B_GATTONE_trotto_loop_79", "cat", "B_ostacolo", 0, {}, 0, "B_trotto", {}},
    {"B_GATTONE_trotto_loop_79", "cat", "B_tap_casa", 0, {}, 0, "B_trotto", {}},
    {"B_GATTONE_trotto_foglie_326", "cat", "touch", 0, {}, 0, "B_trotto", {}},
    {"B_GATTONE_trotto_foglie_326", "cat", "touch_foglie", 0, {0.1}, 0, "B_trotto_foglie",
     {"GATTONEMIAGOLIO1", "SCENA_1_gattonesalta"}},
    {"B_GATTONE_trotto_foglie_326", "cat", "B_ostacolo", 0, {}, 0, "B_trotto", {}},
    {"B_GATTONE_trotto_calzini_415", "cat", "touch", 0, {}, 0, "B_trotto",
     {"GATTONESALTOTRANSIZIONE", "SCENA_1_gattonesalta"}},
    {"B_GATTONE_trotto_calzini_415", "cat", "B_ostacolo", 0, {}, 0, "B_trotto", {}},
    {"B_GATTONE_camm_quatta_552", "cat", "touch", 0, {}, 0, "B_inizio_camminata", {}},
    {"B_GATTONE_camm_quatta_552", "cat", "B_ostacolo", 0, {}, 0, "B_inizio_camminata", {}},
    // The kitchen's whisper: a whisker twitch, silent (the scene whispers), back to the walk.
    {"B_GATTONE_camm_quatta_552", "cat", "S_tap_casa", 0, {}, 0, "B_inizio_camminata", {}},
    {"B_GATTONE_gattino_camm_171", "cat", "B_ostacolo", 0, {}, 0, "B_camm_gatt", {}},
    {"B_GATTONE_gattino_camm_171", "cat.gattino_small", "touch", 0, {}, 1, nullptr, {"GATTINOMIAGOLIO2"}},
    {"S_GATTINO_trotto_loop_77", "cat", "touch", 0, {0.3}, 0, "S_trotto", {"GATTINOMIAGOLIO2", "SCENA_1_gattinosalta"}},
    {"S_GATTINO_trotto_loop_77", "cat", "touch", 0, {0.6}, 0, "S_trotto", {"GATTINOMIAGOLIO3", "SCENA_1_gattinosalta"}},
    {"S_GATTINO_trotto_loop_77", "cat", "S_ostacolo", 0, {}, 0, "S_trotto", {}},
    {"S_GATTINO_trotto_loop_77", "cat", "S_tap_casa", 0, {}, 0, "S_trotto", {}},
    // Before the leaves: the plain jump is silent and goes back to the plain trot.
    {"S_GATTINO_trotto_foglie_324", "cat", "touch", 0, {}, 0, "S_trotto", {}},
    {"S_GATTINO_trotto_foglie_324", "cat", "touch_foglie", 0, {0.9}, 0, "S_trotto_foglie",
     {"GATTINOMIAGOLIO3", "SCENA_1_gattinosalta"}},
    {"S_GATTINO_trotto_foglie_324", "cat", "S_ostacolo", 0, {}, 0, "S_trotto", {}},
    {"S_GATTINO_trotto_calzini_421", "cat", "touch", 0, {}, 0, "S_trotto",
     {"GATTINOSALTOTRANSIZIONE", "SCENA_1_gattinosalta"}},
    {"S_GATTINO_trotto_calzini_421", "cat", "S_ostacolo", 0, {}, 0, "S_trotto", {}},
    {"S_GATTINO_camm_loop_81", "cat", "touch", 0, {}, 0, "S_walk", {}},
    {"S_GATTINO_camm_loop_81", "cat", "S_ostacolo", 0, {}, 0, "S_walk", {}},
    {"S_GATTINO_camm_loop_81", "cat", "S_tap_casa", 0, {}, 0, "S_walk", {}},
    // Shown, it plays its fright once.
    {"S_GATTINO_spaventato_202", "cat", nullptr, 1, {}, 35, nullptr, {}},
    {"B_GATTONE_si_alza_57", "cat", nullptr, 1, {}, 7, nullptr, {"GATTONESIALZA"}},
    {"S_GATTINO_si_alza__7__20", "cat", nullptr, 1, {}, 8, nullptr, {"GATTINOSIALZA"}},
};

// Adds to the shared cat fixture the single routine that all three tables run through, so a new
// label needs a new row and no new code.
class Vocabulary : public CatsTest {
protected:
    // Returns void because the ASSERT macros leave the function with a plain return. They leave
    // this function alone, so after a broken row the calling loop still goes on to the next one.
    void check(const Row& r) {
        // All rows fail on the same source lines, so the trace has to tell them apart: by label
        // where there is one, otherwise by frame number.
        SCOPED_TRACE(std::string(r.type) + " " + r.target + " " + (r.label ? r.label : std::to_string(r.frame)));
        // The clip goes on the page before its path is looked up. Nothing here clears the recorded
        // sounds, so the exact comparison at the end relies on the fixture to begin each row with
        // none.
        show(r.type);
        rt::Clip& c = at(r.target);
        // Assigned rather than appended, so that values a failed row left behind cannot shift this
        // row's choices. It comes after show, which therefore cannot use them up, and before
        // playFrom, so they are in place when the stretch starts.
        random().queued.assign(r.draws.begin(), r.draws.end());
        if (r.label) {
            // A misspelt or missing label ends the row here, with a clearer message than a wrong
            // frame or sound further down.
            ASSERT_TRUE(c.hasLabel(r.label));
            c.playFrom(r.label);
        } else {
            c.playFrom(r.frame);
        }
        if (r.rest) {
            // A negative result means the clip did not come to rest, so the row ends here: a frame
            // caught in mid-play could match `rest` by chance.
            ASSERT_GE(runToRest(c), 0) << "still playing at frame " << c.currentFrame();
            EXPECT_EQ(c.currentFrame(), r.rest);
        } else {
            // Leaves the loop's label (unless it started inside it), then comes back to it.
            int i = 0;
            while (c.currentLabel() == r.loop && i < 200) tick(), ++i;
            while (c.currentLabel() != r.loop && i < 400) tick(), ++i;
            // Both waits count with the same i: up to 200 ticks to leave the loop's label, and no
            // more than 400 in all. If the second wait runs out, the label is still a different
            // one and this check reports the frame reached.
            EXPECT_EQ(c.currentLabel(), r.loop) << "frame " << c.currentFrame();
            // Being at the loop's label is not enough, since a clip stopped there would have it
            // too; it must still be running.
            EXPECT_TRUE(c.isPlaying());
        }
        // For a looping row this is read as soon as the loop's label is back, so it covers one
        // pass through the stretch and not the laps that would follow.
        EXPECT_EQ(sounds(), r.sounds);
        // A value left over means that the stretch made fewer random choices than the row claims,
        // even if its frame and sounds came out right.
        EXPECT_TRUE(random().queued.empty()) << "draws left unused";
    }
};

// The standing cats end on frame 1, apart from "B_guarda_muretto", which must be found on frame 7.
TEST_F(Vocabulary, StandingCatsComeBackToRestWithTheirSounds) {
    for (const Row& r : kStanding) check(r);
}

// The end frame is what tells the two outcomes apart: 1 is seated again, and anything from 359 up
// is a cat that has risen.
TEST_F(Vocabulary, SeatedCatsRestOnFrameOneOrStayUpWithTheirSounds) {
    for (const Row& r : kSeated) check(r);
}

// Both branches of check are used by this table, chosen row by row through `rest`.
TEST_F(Vocabulary, TrotsAndWalksGoBackToTheirLoopsAndOneShotsStop) {
    for (const Row& r : kMoving) check(r);
}

// A body played by label finishes that stretch only, never running into the next.
TEST_F(Vocabulary, ArtOnlyBodiesStopAtTheEndOfTheStretchTheyWerePlayed) {
    // The outer clip is brought to rest first and the body is examined afterwards. The body has a
    // timeline of its own, so the outer clip's stopping does not by itself prove that the body
    // stopped on the right frame.
    rt::Clip& cat = show("B_GATTONE_alzato_67");
    cat.playFrom("B_swipe_su");
    ASSERT_GE(runToRest(cat), 0);
    rt::Clip& body = at("cat.corpo");
    // Exactly 0 is demanded here, where the seated kitten's nested clips below may give any result
    // that is not negative.
    EXPECT_EQ(runToRest(body), 0);
    EXPECT_EQ(body.currentFrame(), 1);

    // The second half shows another clip and fetches its own references; `cat` and `body` from the
    // first half are not used beyond this point.
    rt::Clip& seated = show("S_GATTINO_seduto_5");
    seated.playFrom("S_guarda_sed");
    ASSERT_GE(runToRest(seated), 0);
    // The nesting is two deep here, so each level is run to rest from the outside in: the cat,
    // then its "gattino", then the "corpo" inside that. Each must be back on frame 1.
    ASSERT_GE(runToRest(at("cat.gattino")), 0);
    EXPECT_EQ(at("cat.gattino").currentFrame(), 1);
    ASSERT_GE(runToRest(at("cat.gattino.corpo")), 0);
    EXPECT_EQ(at("cat.gattino.corpo").currentFrame(), 1);
}

}  // namespace
}  // namespace cats_test
