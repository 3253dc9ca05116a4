#include "platform/headless/virtual_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace headless {
namespace {

// One channel of a 1000 ms sound, played from `startMs` with `loops` passes,
// then advanced by each step in turn.
TEST(VirtualMixer, PositionsAndEnds) {
    struct Case {
        const char* what;
        double startMs;
        int loops;
        std::vector<double> steps;  // seconds
        double position;
        bool playing;
    };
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
        ASSERT_NE(ch, rt::kNoChannel) << c.what;
        for (double s : c.steps) m.advance(s);
        EXPECT_NEAR(m.positionMs(ch), c.position, 1e-6) << c.what;
        EXPECT_EQ(m.isPlaying(ch), c.playing) << c.what;
    }
}

TEST(VirtualMixer, ManyPassesOfATinySoundInOneStep) {
    VirtualMixer m;
    m.addAsset("tick", 10);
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

TEST(VirtualMixer, UnknownAssetsDoNotPlay) {
    VirtualMixer m;
    m.addAsset("tone", 1000);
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
    for (int i = 0; i < VirtualMixer::kChannels; ++i) chs.push_back(m.play(i % 2 ? "long" : "short", 0, 1));
    for (rt::ChannelId ch : chs) ASSERT_NE(ch, rt::kNoChannel);
    EXPECT_EQ(m.playingCount(), 32);
    EXPECT_EQ(m.play("long", 0, 1), rt::kNoChannel) << "a 33rd sound finds no channel";

    m.stop(chs[1]);  // a stopped channel is free again
    const rt::ChannelId again = m.play("long", 0, 1);
    EXPECT_NE(again, rt::kNoChannel);
    EXPECT_EQ(m.play("long", 0, 1), rt::kNoChannel);

    m.advance(0.2);  // the 16 short sounds end and free their channels
    EXPECT_EQ(m.playingCount(), 16);
    for (int i = 0; i < 16; ++i) EXPECT_NE(m.play("long", 0, 1), rt::kNoChannel) << i;
    EXPECT_EQ(m.play("long", 0, 1), rt::kNoChannel);
}

TEST(VirtualMixer, StopAndStopAllKeepPositions) {
    VirtualMixer m;
    m.addAsset("tone", 1000);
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
