// The standby clips' idle timers: when they fire, what they draw, how often, and
// which labels arm, disarm or leave them alone.
#include <algorithm>
#include <cmath>
#include <string>

#include "tests/characters/cats_fixture.h"

namespace cats_test {
namespace {

// Brings a cat to rest with an idle handler registered, moves its eye clip past a frame threshold
// and checks which label the cat plays. A return label registers a named enterFrame handler on the
// eyes; above the threshold it draws a number, plays the yawn or the look, sends the eyes back to
// frame 1 and is gone until a return path registers it again. Most checks therefore need one
// order: show the cat, settle it, queue any draw, move the eyes, tick. Time is counted in eye
// frames, one per tick.
struct Timer {
    const char* type;
    const char* arm;  // the return label that arms it
    const char* eyes;
    const char* handler;
    // The eyes must be strictly above this frame: with 180, nothing happens at 180 and the idle
    // starts at 181.
    int threshold;
    int n;  // draws 1..n; 1 is the yawn
    const char* yawn;
    const char* look;
};

// The big cat has a ground and a wall handler on the same eye clip, told apart only by name.
// Seated, both share the yawn label and differ in the look, and the wall one draws from 4 instead
// of 5.
const Timer kTimers[] = {
    {"B_GATTONE_alzato_67", "return_standby", "B_occhi_timer", "B_Timer_S1", 180, 5, "B_sbadiglio", "B_guarda"},
    {"B_GATTONE_alzato_67", "return_standby_muretto", "B_occhi_timer", "B_Timer_muretto_S1", 180, 5,
     "B_sbadiglio_muretto", "B_guarda_muretto"},
    {"B_GATTONE_seduto_55", "return_standby", "B_occhi_timer", "B_Timer_S0", 160, 5, "B_sbadiglia_sed",
     "B_guarda_sed"},
    {"B_GATTONE_seduto_55", "return_standby_muretto", "B_occhi_timer", "B_Timer_muretto_S10", 160, 4,
     "B_sbadiglia_sed", "B_guarda_muretto"},
    {"S_GATTINO_alzato_66", "return_standby", "S_occhi_timer", "S_Timer_S1", 180, 2, "S_sbadiglio", "S_guarda"},
    {"S_GATTINO_seduto_5", "return_standby", "S_occhi_timer", "S_Timer_S0", 210, 2, "S_sbadiglia_sed",
     "S_guarda_sed"},
};

class IdleTimer : public CatsTest {
protected:
    // Plays `label` and lets the cat come to rest.
    void settle(rt::Clip& cat, const char* label) {
        cat.playFrom(label);
        ASSERT_GE(runToRest(cat, 200), 0) << label;
    }
    // Sends the eyes to `frame`, playing, and runs one tick.
    void eyesAt(const Timer& t, int frame) {
        // Jumping spares the long wait. The tick then moves the eyes on by one, so a call with 179
        // leaves them showing 180.
        at(std::string("cat.") + t.eyes).playFrom(frame);
        tick();
    }
};

TEST_F(IdleTimer, FiresOnlyAboveItsThresholdRestartsTheEyesAndDrawsOneToN) {
    for (const Timer& t : kTimers) {
        SCOPED_TRACE(std::string(t.type) + " " + t.handler);
        // The largest draw that still means 1, and the smallest that means 2.
        const double lastYawn = 1.0 / t.n - 1e-9;
        // The two draws sit on either side of the boundary: with n = 5, 0.199999999 must still
        // yawn and 0.2 must already look.
        for (const auto& [draw, expected] : {std::pair{lastYawn, t.yawn}, std::pair{1.0 / t.n, t.look}}) {
            rt::Clip& cat = show(t.type);
            rt::Clip& eyes = at(std::string("cat.") + t.eyes);
            // An eye clip no longer than the threshold could never get above it, and the idle
            // would never come.
            EXPECT_GT(eyes.totalFrames(), t.threshold);
            settle(cat, t.arm);
            ASSERT_TRUE(armed(cat, t.eyes, t.handler));
            eyesAt(t, t.threshold - 1);  // shows the threshold itself
            EXPECT_EQ(cat.currentFrame(), 1);
            EXPECT_TRUE(armed(cat, t.eyes, t.handler));
            // Queued only now, so that no draw made while settling can use it up.
            random().queued = {draw};
            tick();  // one above
            EXPECT_EQ(cat.currentLabel(), expected) << "draw " << draw;
            EXPECT_EQ(eyes.currentFrame(), 1);
            EXPECT_FALSE(armed(cat, t.eyes, t.handler));
        }
    }
}

// Over many idles, the yawn comes one time in n.
TEST_F(IdleTimer, YawnsComeOneInFiveOneInFourOrEvenOverManySeededIdles) {
    constexpr int kIdles = 2000;
    for (const Timer& t : kTimers) {
        SCOPED_TRACE(std::string(t.type) + " " + t.handler);
        rt::Clip& cat = show(t.type, 20261223);
        int yawns = 0, looks = 0;
        for (int i = 0; i < kIdles; ++i) {
            settle(cat, t.arm);
            // One frame past the threshold is enough to fire within the single tick. The next pass
            // settles the cat again from its return label, cutting this yawn or look short.
            eyesAt(t, t.threshold + 1);
            if (cat.currentLabel() == t.yawn) ++yawns;
            if (cat.currentLabel() == t.look) ++looks;
        }
        // Each pass must end on one of the two labels; an idle that failed to fire would leave the
        // sum short.
        EXPECT_EQ(yawns + looks, kIdles);
        const double p = 1.0 / t.n;
        const double sd = std::sqrt(kIdles * p * (1 - p));
        // Four standard deviations either way: for n = 5 that is 400 yawns give or take about 72,
        // for n = 2 1000 give or take about 89. The fixed seed makes the count repeatable.
        EXPECT_NEAR(yawns, kIdles * p, 4 * sd);
    }
}

TEST_F(IdleTimer, SeatedYawnSoundsKeepTheirOdds) {
    struct Case {
        const char* type;
        int frame;
        const char* sound;
        double share;
    };
    const Case cases[] = {
        {"S_GATTINO_seduto_5", 30, "GATTINOSBADIGLIO2", 2.0 / 3},
        {"B_GATTONE_seduto_55", 20, "GATTONESBADIGLIA1", 1.0 / 2},
    };
    constexpr int kYawns = 3000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        rt::Clip& cat = show(c.type, 99);
        // Holding at the frame runs its action again each time without a tick, so one cat gives
        // 3000 sound choices.
        for (int i = 0; i < kYawns; ++i) cat.holdAt(c.frame);
        const auto played = sounds();
        // Exactly one sound for each hold; a silent or doubled one would make the share below
        // meaningless.
        ASSERT_EQ(played.size(), static_cast<std::size_t>(kYawns));
        const auto hits = std::count(played.begin(), played.end(), c.sound);
        // For a share of 2/3 this allows 2000 hits give or take about 103, for 1/2 1500 give or
        // take about 110.
        EXPECT_NEAR(static_cast<double>(hits), kYawns * c.share, 4 * std::sqrt(kYawns * c.share * (1 - c.share)));
    }
}

// The handler stays on through a reaction, replaces it, and the idle stretch
// arms it again on its way back; the next idle is a threshold's worth of eye
// frames after this one.
TEST_F(IdleTimer, AnIdleCutsAReactionShortAndTheNextComesAThresholdLater) {
    struct Case {
        const char* type;
        const char* eyes;
        const char* handler;
        const char* reaction;
        int threshold;
    };
    const Case cases[] = {
        {"B_GATTONE_alzato_67", "B_occhi_timer", "B_Timer_S1", "B_swipe_sx", 180},
        {"S_GATTINO_alzato_66", "S_occhi_timer", "S_Timer_S1", "touch", 180},
        {"B_GATTONE_seduto_55", "B_occhi_timer", "B_Timer_S0", "gattone_guarda_gattino", 160},
        {"S_GATTINO_seduto_5", "S_occhi_timer", "S_Timer_S0", "gattino_guarda_gattone_salta", 210},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        rt::Clip& cat = show(c.type, 5);
        rt::Clip& eyes = at(std::string("cat.") + c.eyes);
        cat.playFrom("return_standby");
        while (eyes.currentFrame() < c.threshold - 10) tick();
        cat.playFrom(c.reaction);
        int ticks = 0;
        while (cat.currentLabel() == c.reaction && ticks < 30) tick(), ++ticks;
        // The reaction began with the eyes ten frames short of the threshold: from 170, eleven
        // ticks reach 181, the first frame above 180. The reaction itself must not restart the
        // eyes, or the count would be higher.
        EXPECT_EQ(ticks, 11) << "fired when the eyes passed the threshold";
        EXPECT_NE(cat.currentLabel(), c.reaction);
        EXPECT_EQ(eyes.currentFrame(), 1);
        const auto fired = stage().tickCount();
        EXPECT_FALSE(armed(cat, c.eyes, c.handler));

        const std::string idle(cat.currentLabel());
        // The idle has to finish within 170 ticks and register the handler again on its way back.
        ASSERT_GE(runToRest(cat, 170), 0) << idle;
        EXPECT_EQ(cat.currentFrame(), 1);
        EXPECT_TRUE(armed(cat, c.eyes, c.handler)) << "re-armed on the way back from " << idle;
        for (int i = 0; !cat.isPlaying() && i < 1000; ++i) tick();
        // The eyes restarted at 1 when the last idle fired, so 180 ticks bring them to 181.
        // Registering the handler again must leave the eyes running, or the gap would grow by the
        // length of the idle.
        EXPECT_EQ(stage().tickCount() - fired, static_cast<std::uint64_t>(c.threshold))
            << "eye frames from one idle to the next";
    }
}

TEST_F(IdleTimer, StopTimerInWallModeLeavesTheWallHandler) {
    struct Case {
        const char* type;
        const char* ground;
        const char* wall;
        int threshold;
    };
    const Case cases[] = {
        {"B_GATTONE_alzato_67", "B_Timer_S1", "B_Timer_muretto_S1", 180},
        {"B_GATTONE_seduto_55", "B_Timer_S0", "B_Timer_muretto_S10", 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        rt::Clip& cat = show(c.type);
        settle(cat, "return_standby");
        // The second return label adds its handler beside the first, so both are registered when
        // the stop label plays.
        settle(cat, "return_standby_muretto");
        ASSERT_TRUE(armed(cat, "B_occhi_timer", c.ground));
        ASSERT_TRUE(armed(cat, "B_occhi_timer", c.wall));
        settle(cat, "stop_timer");
        EXPECT_EQ(cat.currentFrame(), 1);
        EXPECT_FALSE(armed(cat, "B_occhi_timer", c.ground));
        EXPECT_TRUE(armed(cat, "B_occhi_timer", c.wall));
        // 0.9 is above both 1/5 and 1/4, so it picks the look. The seated cat's yawn label is the
        // same on the ground and on the wall, so only the look shows which handler fired.
        random().queued = {0.9};
        at("cat.B_occhi_timer").playFrom(c.threshold + 1);
        tick();
        EXPECT_EQ(cat.currentLabel(), "B_guarda_muretto") << "a wall idle still comes";
        EXPECT_FALSE(armed(cat, "B_occhi_timer", c.wall));
    }
}

// After its wall look the standing cat holds at the wall return label without
// arming: no further idle until a scene plays a return label.
TEST_F(IdleTimer, TheStandingWallLookEndsWithoutArmingAgain) {
    rt::Clip& cat = show("B_GATTONE_alzato_67");
    settle(cat, "return_standby_muretto");
    random().queued = {0.5};
    at("cat.B_occhi_timer").playFrom(181);
    tick();
    ASSERT_EQ(cat.currentLabel(), "B_guarda_muretto");
    ASSERT_GE(runToRest(cat), 0);
    EXPECT_EQ(cat.currentLabel(), "return_standby_muretto");
    // Well over the 180 frames an idle needs, so a handler still registered would have set the cat
    // playing.
    tick(400);
    EXPECT_FALSE(cat.isPlaying());
    EXPECT_EQ(cat.currentLabel(), "return_standby_muretto");
}

// The obstacle stretch neither arms nor disarms: what was registered before
// is registered after, and fires as before.
TEST_F(IdleTimer, TheObstacleNeitherArmsNorDisarms) {
    struct Case {
        const char* type;
        const char* label;
        const char* eyes;
        const char* handler;
        int threshold;
    };
    const Case cases[] = {
        {"B_GATTONE_alzato_67", "B_ostacolo", "B_occhi_timer", "B_Timer_S1", 180},
        {"S_GATTINO_alzato_66", "S_ostacolo", "S_occhi_timer", "S_Timer_S1", 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        rt::Clip& cat = show(c.type);
        // On a fresh cat nothing is registered yet, so this shows that the stretch does not arm by
        // itself.
        settle(cat, c.label);
        EXPECT_EQ(cat.currentFrame(), 1);
        EXPECT_FALSE(armed(cat, c.eyes, c.handler));
        tick(500);
        EXPECT_FALSE(cat.isPlaying()) << "no idle without a return label";

        settle(cat, "return_standby");
        // Same stretch, now with the handler already registered: it must survive.
        settle(cat, c.label);
        EXPECT_TRUE(armed(cat, c.eyes, c.handler));
        at(std::string("cat.") + c.eyes).playFrom(c.threshold + 1);
        tick();
        // No draw is queued, so either the yawn or the look may come; it is enough that the cat
        // starts to play.
        EXPECT_TRUE(cat.isPlaying()) << "the handler armed before still fires";
        EXPECT_FALSE(armed(cat, c.eyes, c.handler));
    }
}

}  // namespace
}  // namespace cats_test
