// A scene's guarded tap on a trotting or walking cat: the tap stretch begins
// early enough that a tap just inside the scene's bound starts it again, and
// from the bound on the jump runs to its end.
#include <algorithm>
#include <string>
#include <vector>

#include "input/guarded_tap.h"
#include "tests/characters/cats_fixture.h"

namespace cats_test {
namespace {

class TrotTap : public CatsTest {};

TEST_F(TrotTap, ATapBelowTheBoundRestartsTheJumpAndOneAtTheBoundIsIgnored) {
    struct Case {
        const char* type;
        const char* label;  // the tap stretch the scene plays
        int bound;          // the scene's: acts below this frame
        const char* loop;   // where the jump goes back to
        std::vector<std::string> sounds;
        bool soundAfterBound;  // the jump's sound frame is at or past the bound
    };
    const Case cases[] = {
        {"B_GATTONE_trotto_loop_79", "touch", 30, "B_trotto", {"GATTONEMIAGOLIO1", "SCENA_1_gattonesalta"}, true},
        {"B_GATTONE_trotto_calzini_415", "touch", 30, "B_trotto", {"GATTONESALTOTRANSIZIONE", "SCENA_1_gattonesalta"},
         true},
        {"B_GATTONE_trotto_foglie_326", "touch_foglie", 95, "B_trotto_foglie",
         {"GATTONEMIAGOLIO1", "SCENA_1_gattonesalta"}, true},
        {"S_GATTINO_trotto_loop_77", "touch", 30, "S_trotto", {"GATTINOMIAGOLIO2", "SCENA_1_gattinosalta"}, false},
        {"S_GATTINO_trotto_foglie_324", "touch", 30, "S_trotto", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        rt::Clip& cat = show(c.type);
        book::armGuardedTap(stage().root(), cat, {"saltone_test", c.bound, "", c.label});
        const int start = cat.labelFrame(c.label);
        ASSERT_LT(start, c.bound - 1) << "the stretch begins below the bound";

        cat.playFrom(c.bound - 1);
        ASSERT_EQ(cat.currentLabel(), c.label);
        stage().queueTouchBegin(cat.id());
        tick();
        EXPECT_EQ(cat.currentFrame(), start) << "started again";

        cat.playFrom(c.bound);
        trace.lines.clear();
        random().queued = {0.0};
        stage().queueTouchBegin(cat.id());
        tick();
        EXPECT_EQ(cat.currentFrame(), c.bound + 1) << "ignored";
        while (cat.currentLabel() != c.loop) tick();
        // The jump runs on undisturbed: its sounds once if still to come, else none.
        EXPECT_EQ(sounds(), c.soundAfterBound ? c.sounds : std::vector<std::string>{});

        // A tap in the loop, and taps on while inside the bound: the whole jump once.
        trace.lines.clear();
        cat.playFrom(c.loop);
        stage().queueTouchBegin(cat.id());
        tick();
        for (int i = 0; i < 5; ++i) {
            stage().queueTouchBegin(cat.id());
            tick();
            EXPECT_EQ(cat.currentFrame(), start) << "restarted by tap " << i;
        }
        random().queued = {0.0};
        while (cat.currentLabel() != c.loop) tick();
        EXPECT_EQ(sounds(), c.sounds);
    }
}

// Walks: interlude 8 accepts taps below 50 (big cat) and 17 (kitten), both inside the
// walk loop, and the tap stretch starts after it.
TEST_F(TrotTap, WalkLoopsCloseWhereTheScenesExpect) {
    struct Case {
        const char* type;
        int closes;
        const char* loop;
    };
    const Case cases[] = {{"B_GATTONE_camm_quatta_552", 53, "B_inizio_camminata"}, {"S_GATTINO_camm_loop_81", 17, "S_walk"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        rt::Clip& cat = show(c.type);
        // The closing frame's action jumps at once, so the loop never rests on it.
        int highest = 0;
        for (int i = 0; i < 200; ++i) highest = std::max(highest, cat.currentFrame()), tick();
        EXPECT_EQ(highest, c.closes - 1);
        cat.playFrom(c.closes - 1);
        tick();
        EXPECT_EQ(cat.currentFrame(), cat.labelFrame(c.loop));
        EXPECT_GT(cat.labelFrame("touch"), c.closes);
    }
}

}  // namespace
}  // namespace cats_test
