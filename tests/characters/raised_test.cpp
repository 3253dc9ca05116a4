// What the chapters read from a seated cat's frame: above 350 means it got up.
#include <string>
#include <vector>

#include "tests/characters/cats_fixture.h"

namespace cats_test {
namespace {

class Raised : public CatsTest {};

TEST_F(Raised, GetUpsComeToRestAboveThreeFiftyWithOneGetUpSound) {
    struct Case {
        const char* type;
        const char* label;  // null: `frame`
        int frame;
        int rest;
        std::vector<std::string> sounds;
    };
    const Case cases[] = {
        {"B_GATTONE_seduto_55", nullptr, 350, 360, {"GATTONESIALZA"}},
        {"B_GATTONE_seduto_55", "gattone_si_alza", 0, 360, {"GATTONESIALZA"}},
        {"S_GATTINO_seduto_5", nullptr, 476, 485, {}},
        {"S_GATTINO_seduto_5", "gattino_si_alza", 0, 359, {"GATTINOSIALZA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + (c.label ? c.label : std::to_string(c.frame)));
        rt::Clip& cat = show(c.type);
        if (c.label) {
            EXPECT_LE(cat.labelFrame(c.label), 350) << "the stretch holds frame 350";
            cat.playFrom(c.label);
        } else {
            cat.playFrom(c.frame);
        }
        ASSERT_GE(runToRest(cat), 0);
        EXPECT_EQ(cat.currentFrame(), c.rest);
        tick(300);
        EXPECT_EQ(cat.currentFrame(), c.rest) << "stays up";
        EXPECT_EQ(sounds(), c.sounds);
    }
    // Chapter 1 reads "up" strictly inside 350..380.
    rt::Clip& big = show("B_GATTONE_seduto_55");
    big.playFrom(350);
    runToRest(big);
    EXPECT_GT(big.currentFrame(), 350);
    EXPECT_LT(big.currentFrame(), 380);
}

// A seated cat waiting at a step has its idle armed; once raised it must not
// be sat down again by that idle, however long the scene then waits.
TEST_F(Raised, ARaisedCatWhoseIdleWasArmedStaysUpPastItsIdle) {
    struct Case {
        const char* type;
        const char* label;
        int frame;
        int rest;
    };
    const Case cases[] = {
        {"B_GATTONE_seduto_55", "gattone_si_alza", 0, 360},
        {"S_GATTINO_seduto_5", "gattino_si_alza", 0, 359},
        {"S_GATTINO_seduto_5", nullptr, 476, 485},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + (c.label ? c.label : std::to_string(c.frame)));
        rt::Clip& cat = show(c.type);
        cat.playFrom("return_standby");
        ASSERT_GE(runToRest(cat), 0);
        if (c.label)
            cat.playFrom(c.label);
        else
            cat.playFrom(c.frame);
        ASSERT_GE(runToRest(cat), 0);
        tick(600);  // longer than any idle's wait
        EXPECT_EQ(cat.currentFrame(), c.rest);
    }
}

// An idle falls due when the eyes pass its threshold, whatever the cat is doing;
// one that falls due a few frames into a get-up must wait for it: the cat
// reaches its rest frame, stays there and yawns or looks at no point.
TEST_F(Raised, AGetUpIsNeverCutByAnIdleThatFallsDueInsideIt) {
    struct Case {
        const char* type;
        const char* arm;    // the standby label that arms the idle
        const char* eyes;
        int threshold;
        const char* label;  // null: `frame`
        int frame;
        int rest;
        std::vector<std::string> sounds;  // the get-up's own, and nothing else
    };
    const Case cases[] = {
        {"B_GATTONE_seduto_55", "return_standby", "B_occhi_timer", 160, "gattone_si_alza", 0, 360, {"GATTONESIALZA"}},
        {"B_GATTONE_seduto_55", "return_standby", "B_occhi_timer", 160, nullptr, 350, 360, {"GATTONESIALZA"}},
        // the wall handler, which only firing takes off
        {"B_GATTONE_seduto_55", "return_standby_muretto", "B_occhi_timer", 160, "gattone_si_alza", 0, 360,
         {"GATTONESIALZA"}},
        {"S_GATTINO_seduto_5", "return_standby", "S_occhi_timer", 210, "gattino_si_alza", 0, 359, {"GATTINOSIALZA"}},
        {"S_GATTINO_seduto_5", "return_standby", "S_occhi_timer", 210, nullptr, 476, 485, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.arm + " " + (c.label ? c.label : std::to_string(c.frame)));
        rt::Clip& cat = show(c.type);
        cat.playFrom(c.arm);
        ASSERT_GE(runToRest(cat), 0);
        // Due on the third frame of the get-up.
        at("cat." + std::string(c.eyes)).playFrom(c.threshold - 2);
        trace.lines.clear();
        if (c.label)
            cat.playFrom(c.label);
        else
            cat.playFrom(c.frame);
        const int from = cat.currentFrame();
        int strayed = 0;  // a frame outside the get-up, if one was shown
        for (int i = 0; cat.isPlaying() && i < 100 && !strayed; ++i) {
            tick();
            if (cat.currentFrame() < from || cat.currentFrame() > c.rest) strayed = cat.currentFrame();
        }
        EXPECT_EQ(strayed, 0);
        EXPECT_EQ(cat.currentFrame(), c.rest);
        tick(600);  // longer than any idle's wait
        EXPECT_EQ(cat.currentFrame(), c.rest) << "stays up";
        EXPECT_EQ(sounds(), c.sounds);
    }
}

// Every other stretch of a seated clip reads as not raised, all the way; the
// big cat that watches the kitten reads outside chapter 1's window throughout.
TEST_F(Raised, StretchesThatDoNotGetUpNeverReadAsUpInTheWindow) {
    struct Case {
        const char* type;
        const char* label;
        int below;  // every frame is below this, or (for the watch) outside 350..380
    };
    const Case cases[] = {
        {"B_GATTONE_seduto_55", "touch", 350},
        {"B_GATTONE_seduto_55", "return_standby", 350},
        {"B_GATTONE_seduto_55", "return_standby_muretto", 350},
        {"B_GATTONE_seduto_55", "B_sbadiglia_sed", 350},
        {"B_GATTONE_seduto_55", "B_guarda_sed", 350},
        {"B_GATTONE_seduto_55", "B_guarda_muretto", 350},
        {"B_GATTONE_seduto_55", "stop_timer", 350},
        {"B_GATTONE_seduto_55", "gattone_guarda_gattino", 0},
        {"S_GATTINO_seduto_5", "touch", 350},
        {"S_GATTINO_seduto_5", "S_ostacolo", 350},
        {"S_GATTINO_seduto_5", "S_swipe_su", 350},
        {"S_GATTINO_seduto_5", "return_standby", 350},
        {"S_GATTINO_seduto_5", "S_sbadiglia_sed", 350},
        {"S_GATTINO_seduto_5", "S_guarda_sed", 350},
        {"S_GATTINO_seduto_5", "gattino_guarda_gattone_salta", 330},
        {"S_GATTINO_seduto_5", "gattino_guarda_cane", 350},
        {"S_GATTINO_seduto_5", "stop_timer", 350},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.label);
        rt::Clip& cat = show(c.type);
        cat.playFrom(c.label);
        for (int i = 0; cat.isPlaying() && i < 300; ++i) {
            const int f = cat.currentFrame();
            if (c.below)
                ASSERT_LT(f, c.below) << "tick " << i;
            else
                ASSERT_TRUE(f < 350 || f > 380) << "frame " << f << " at tick " << i;
            tick();
        }
        EXPECT_FALSE(cat.isPlaying());
        EXPECT_EQ(cat.currentFrame(), 1);
    }
}

}  // namespace
}  // namespace cats_test
