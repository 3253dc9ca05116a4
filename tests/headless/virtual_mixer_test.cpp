/*
 * Checks a sound mixer whose time moves only when a test moves it, so that every position can be
 * worked out beforehand. A test registers assets by name and length in ms, plays them to get
 * channel ids, moves time on with advance (seconds) or tick (one frame at a given rate), and then
 * asks an id for its position and whether it still plays. Ids stay valid for questions after their
 * sound has ended or been stopped, and the tests lean on that. Playing must follow registering,
 * since an unknown name yields no channel.
 */
#include "platform/headless/virtual_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace headless {
namespace {

// One channel of a 1000 ms sound, played from `startMs` with `loops` passes,
// then advanced by each step in turn.
TEST(VirtualMixer, PositionsAndEnds) {
    // An empty list of steps looks at the channel straight after play.
    struct Case {
        const char* what;
        double startMs;
        int loops;
        std::vector<double> steps;  // seconds
        double position;
        bool playing;
    };
    // The start position shortens the first pass only. From 900 with two passes, 200 ms uses up
    // the last 100 of the first and stands at 100 in the second. With three passes, 200 and then
    // 1500 ms leave 1700 - 100 - 1000 = 600, while 200 and 2000 ms overrun the 2100 there are and
    // stop at 1000.
    const Case cases[] = {
        {"not advanced", 0, 1, {}, 0, true},
        {"part way", 0, 1, {0.25}, 250, true},
        {"several steps add up", 0, 1, {0.1, 0.2, 0.3}, 600, true},
        {"from a start position", 400, 1, {0.5}, 900, true},
        {"ends exactly", 0, 1, {1.0}, 1000, false},
        {"stays where it ended", 400, 1, {0.5, 0.5, 3.0}, 1000, false},
        {"a start past the end is the end", 5000, 1, {}, 1000, false},
        {"a negative start is 0", -50, 1, {0.1}, 100, true},
        {"later passes play the whole sound", 900, 2, {0.2}, 100, true},
        {"the last pass ends", 900, 2, {0.2, 0.9}, 1000, false},
        {"three passes, most of them in one step", 900, 3, {0.2, 2.0}, 1000, false},
        {"three passes, into the last", 900, 3, {0.2, 1.5}, 600, true},
        {"a start past the end begins the next pass", 1000, 2, {0.3}, 300, true},
        {"loops below 1 are one pass", 0, 0, {1.5}, 1000, false},
        {"no time passes for a negative step", 0, 1, {-1.0, 0.5}, 500, true},
    };
    for (const Case& c : cases) {
        VirtualMixer m;
        m.addAsset("tone", 1000);
        const rt::ChannelId ch = m.play("tone", c.startMs, c.loops);
        // Even a sound that is over at once, such as a start at 5000 in 1000 ms, gets a real id to
        // ask about.
        ASSERT_NE(ch, rt::kNoChannel) << c.what;
        for (double s : c.steps) m.advance(s);
        EXPECT_NEAR(m.positionMs(ch), c.position, 1e-6) << c.what;
        EXPECT_EQ(m.isPlaying(ch), c.playing) << c.what;
    }
}

TEST(VirtualMixer, ManyPassesOfATinySoundInOneStep) {
    VirtualMixer m;
    m.addAsset("tick", 10);
    // A thousand passes of 10 ms last 10000 ms. After 1000 + 8995 the sound is 5 ms into its last
    // pass, and 10 ms more carries it over the end, where it rests at its full length.
    const rt::ChannelId ch = m.play("tick", 0, 1000);
    m.advance(1.0);  // 100 passes
    EXPECT_TRUE(m.isPlaying(ch));
    m.advance(8.995);  // 899.5 more
    EXPECT_NEAR(m.positionMs(ch), 5, 1e-6);
    EXPECT_TRUE(m.isPlaying(ch));
    m.advance(0.01);
    EXPECT_NEAR(m.positionMs(ch), 10, 1e-6);
    EXPECT_FALSE(m.isPlaying(ch));
}

// A track paused and resumed as focus comes and goes: each resume starts from
// the last position cut to whole ms, which must not lose a millisecond a time.
TEST(VirtualMixer, PositionsAfterWholeTicksAreExactAcrossResumes) {
    // Each leg starts from the cut position of the leg before it.
    struct Leg {
        int ticks;       // at 30 per second
        int positionMs;  // cut to whole ms at the end of the leg
    };
    struct Case {
        const char* what;
        double lengthMs;
        int loops;
        std::vector<Leg> legs;
    };
    // In the looping case 45 ticks are 1500 ms: from 0 that is 500 into the second pass, from 500
    // it is exactly the start of a pass, and 10 ticks more are 333.3, cut to 333.
    const Case cases[] = {
        {"resumed after 15, 60 and 120 ticks in all", 60000, 1, {{15, 500}, {45, 2000}, {60, 4000}}},
        {"looping across the end of a pass", 1000, 999, {{45, 500}, {45, 0}, {10, 333}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VirtualMixer m;
        m.addAsset("ambient", c.lengthMs);
        int from = 0;
        for (const Leg& leg : c.legs) {
            const rt::ChannelId ch = m.play("ambient", from, c.loops);
            for (int i = 0; i < leg.ticks; ++i) m.tick(30);
            // No tolerance here: a position a hair under 500 would be cut to 499 and the error
            // carried into the next leg.
            const int cut = static_cast<int>(std::floor(m.positionMs(ch)));
            EXPECT_EQ(cut, leg.positionMs);
            m.stop(ch);
            from = cut;
        }
    }
    // Thirty resumes of one second each, so a millisecond lost every time would show as 29970.
    VirtualMixer m;
    m.addAsset("ambient", 60000);
    int from = 0;
    for (int second = 1; second <= 30; ++second) {
        const rt::ChannelId ch = m.play("ambient", from, 1);
        for (int i = 0; i < 30; ++i) m.tick(30);
        from = static_cast<int>(std::floor(m.positionMs(ch)));
        m.stop(ch);
    }
    EXPECT_EQ(from, 30000) << "no millisecond lost per resume";
}

TEST(VirtualMixer, UnknownAssetsDoNotPlay) {
    VirtualMixer m;
    m.addAsset("tone", 1000);
    // Names are matched with their case: "Tone" is not "tone".
    EXPECT_FALSE(m.hasAsset("Tone"));
    EXPECT_EQ(m.play("Tone", 0, 1), rt::kNoChannel);
    EXPECT_EQ(m.lengthMs("Tone"), 0);
    EXPECT_EQ(m.lengthMs("tone"), 1000);
    // Questions about channels that never were answer quietly.
    EXPECT_EQ(m.positionMs(12345), 0);
    EXPECT_FALSE(m.isPlaying(12345));
    m.stop(12345);
}

TEST(VirtualMixer, BadLengthsAreZero) {
    VirtualMixer m;
    m.addAsset("nan", std::nan(""));
    m.addAsset("neg", -5);
    for (const char* name : {"nan", "neg"}) {
        EXPECT_EQ(m.lengthMs(name), 0) << name;
        // A sound of no length is over as soon as time moves, however many passes it was given.
        const rt::ChannelId ch = m.play(name, 0, 3);
        m.advance(0.1);
        EXPECT_FALSE(m.isPlaying(ch)) << name;
        EXPECT_EQ(m.positionMs(ch), 0) << name;
    }
}

TEST(VirtualMixer, ThirtyTwoChannelsAtOnce) {
    VirtualMixer m;
    m.addAsset("long", 60000);
    m.addAsset("short", 100);
    std::vector<rt::ChannelId> chs;
    // Odd places are long and even ones short, 16 of each, so chs[1] below is a long one.
    for (int i = 0; i < VirtualMixer::kChannels; ++i) chs.push_back(m.play(i % 2 ? "long" : "short", 0, 1));
    for (rt::ChannelId ch : chs) ASSERT_NE(ch, rt::kNoChannel);
    EXPECT_EQ(m.playingCount(), 32);
    EXPECT_EQ(m.play("long", 0, 1), rt::kNoChannel) << "a 33rd sound finds no channel";

    m.stop(chs[1]);  // a stopped channel is free again
    const rt::ChannelId again = m.play("long", 0, 1);
    EXPECT_NE(again, rt::kNoChannel);
    EXPECT_EQ(m.play("long", 0, 1), rt::kNoChannel);

    m.advance(0.2);  // the 16 short sounds end and free their channels
    // The 15 long sounds left from the first round and the one started after the stop.
    EXPECT_EQ(m.playingCount(), 16);
    for (int i = 0; i < 16; ++i) EXPECT_NE(m.play("long", 0, 1), rt::kNoChannel) << i;
    EXPECT_EQ(m.play("long", 0, 1), rt::kNoChannel);
}

TEST(VirtualMixer, StopAndStopAllKeepPositions) {
    VirtualMixer m;
    m.addAsset("tone", 1000);
    // The first sound runs 100 + 200 ms and is stopped at 300; the second starts at 500 and runs
    // 200 + 250 to 950, still in its first pass.
    const rt::ChannelId a = m.play("tone", 0, 1);
    m.advance(0.1);
    const rt::ChannelId b = m.play("tone", 500, 5);
    m.advance(0.2);
    m.stop(a);
    m.advance(0.25);
    EXPECT_FALSE(m.isPlaying(a));
    EXPECT_NEAR(m.positionMs(a), 300, 1e-6);
    EXPECT_NEAR(m.positionMs(b), 950, 1e-6);
    EXPECT_TRUE(m.isPlaying(b));
    m.stopAll();
    m.advance(1.0);
    EXPECT_FALSE(m.isPlaying(b));
    EXPECT_EQ(m.playingCount(), 0);
    EXPECT_NEAR(m.positionMs(a), 300, 1e-6);
    EXPECT_NEAR(m.positionMs(b), 950, 1e-6);
    m.stop(a);  // stopping again changes nothing
    EXPECT_NEAR(m.positionMs(a), 300, 1e-6);
}

TEST(VirtualMixer, AnEndedChannelKeepsItsPositionHowManySoundsComeAfter) {
    VirtualMixer m;
    m.addAsset("tone", 1000);
    m.addAsset("blip", 20);
    const rt::ChannelId kept = m.play("tone", 0, 1);
    m.advance(0.4);
    m.stop(kept);
    // Far more sounds than there are channels, each over before the next, so the kept position has
    // to outlive the reuse of its channel.
    for (int i = 0; i < 1000; ++i) {
        m.play("blip", 0, 1);
        m.advance(0.05);
    }
    EXPECT_NEAR(m.positionMs(kept), 400, 1e-6);
    EXPECT_EQ(m.playingCount(), 0);
}

TEST(VirtualMixer, ChannelIdsAreNeverReused) {
    VirtualMixer m;
    m.addAsset("blip", 20);
    // Starting from kNoChannel also shows that the first id lies above it.
    rt::ChannelId last = rt::kNoChannel;
    for (int i = 0; i < 100; ++i) {
        const rt::ChannelId ch = m.play("blip", 0, 1);
        EXPECT_GT(ch, last);
        last = ch;
        m.advance(0.05);
    }
}

}  // namespace
}  // namespace headless
