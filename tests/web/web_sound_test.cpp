#include "platform/web/web_sound.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

namespace {

class Recorder final : public web::AudioOutput {
public:
    std::vector<std::string> calls;
    void start(rt::ChannelId ch, std::string_view asset, double startMs, int passes, double atMs) override {
        calls.push_back("start " + std::to_string(ch) + " " + std::string(asset) + " from " +
                        std::to_string(int(startMs)) + " x" + std::to_string(passes) + " at " + std::to_string(int(atMs)));
    }
    void stop(rt::ChannelId ch) override { calls.push_back("stop " + std::to_string(ch)); }
};

class WebSoundTest : public ::testing::Test {
protected:
    WebSoundTest() {
        sound.addAsset("tune", 1000);
        sound.addAsset("blip", 100);
        sound.addAsset("nothing", 0);
    }
    double now = 5000;
    Recorder out;
    web::WebSound sound{out, [this] { return now; }};
};

TEST_F(WebSoundTest, ThePositionRunsThroughTheFirstPassThenWholePassesThenStays) {
    const rt::ChannelId ch = sound.play("tune", 200, 3);
    ASSERT_NE(ch, rt::kNoChannel);
    EXPECT_EQ(out.calls, (std::vector<std::string>{"start 1 tune from 200 x3 at 5000"}));
    struct Case {
        double after, position;
        bool playing;
    } cases[] = {
        {0, 200, true},   {700, 900, true},   {799, 999, true},
        {800, 0, true},   {1300, 500, true},  {1800, 0, true},  // the third pass
        {2799, 999, true}, {2800, 1000, false}, {9000, 1000, false},
    };
    for (const Case& c : cases) {
        now = 5000 + c.after;
        EXPECT_DOUBLE_EQ(sound.positionMs(ch), c.position) << c.after;
        EXPECT_EQ(sound.isPlaying(ch), c.playing) << c.after;
    }
}

TEST_F(WebSoundTest, AStoppedChannelStaysWhereItStopped) {
    const rt::ChannelId a = sound.play("tune", 0, 1);
    const rt::ChannelId b = sound.play("tune", 0, 999);
    now += 250;
    sound.stop(a);
    now += 500;
    EXPECT_DOUBLE_EQ(sound.positionMs(a), 250);
    EXPECT_FALSE(sound.isPlaying(a));
    sound.stopAll();
    now += 500;
    EXPECT_DOUBLE_EQ(sound.positionMs(b), 750);
    // Each channel is stopped once on the page, and an ended or stopped one never again.
    sound.stop(a);
    sound.stopAll();
    EXPECT_EQ(out.calls, (std::vector<std::string>{"start 1 tune from 0 x1 at 5000", "start 2 tune from 0 x999 at 5000",
                                                   "stop 1", "stop 2"}));
}

TEST_F(WebSoundTest, WhatCannotPlayGetsNoChannel) {
    EXPECT_EQ(sound.play("unknown", 0, 1), rt::kNoChannel);
    EXPECT_FALSE(sound.hasAsset("unknown"));
    EXPECT_EQ(sound.lengthMs("unknown"), 0);
    // A start beyond the end is the end; a sound of no length is over at once.
    const rt::ChannelId late = sound.play("tune", 5000, 1);
    EXPECT_FALSE(sound.isPlaying(late));
    EXPECT_DOUBLE_EQ(sound.positionMs(late), 1000);
    const rt::ChannelId empty = sound.play("nothing", 0, 5);
    EXPECT_FALSE(sound.isPlaying(empty));
    EXPECT_TRUE(out.calls.empty());
    // Fewer than one pass is one; a negative or NaN start is the beginning.
    const rt::ChannelId once = sound.play("blip", -20, 0);
    const rt::ChannelId nan = sound.play("blip", NAN, 1);
    EXPECT_DOUBLE_EQ(sound.positionMs(once), 0);
    EXPECT_DOUBLE_EQ(sound.positionMs(nan), 0);
    now += 100;
    EXPECT_FALSE(sound.isPlaying(once));
}

TEST_F(WebSoundTest, ThirtyTwoPlayAtOnceAndAnEndedOneFreesItsPlace) {
    for (int i = 0; i < web::WebSound::kChannels - 1; ++i) ASSERT_NE(sound.play("tune", 0, 1), rt::kNoChannel);
    const rt::ChannelId blip = sound.play("blip", 0, 1);
    ASSERT_NE(blip, rt::kNoChannel);
    EXPECT_EQ(sound.play("tune", 0, 1), rt::kNoChannel);
    EXPECT_EQ(sound.playingCount(), web::WebSound::kChannels);
    now += 100;  // the blip is over
    EXPECT_NE(sound.play("tune", 0, 1), rt::kNoChannel);
}

TEST_F(WebSoundTest, EndedChannelsAreForgottenOnlyLongAfter) {
    const rt::ChannelId loop = sound.play("tune", 0, 99999);
    rt::ChannelId last = rt::kNoChannel;
    for (int i = 0; i < 5000; ++i) {
        last = sound.play("blip", 0, 1);
        now += 100;
    }
    // The oldest one-shots are gone; the loop still playing and the newest are not.
    EXPECT_TRUE(sound.isPlaying(loop));
    EXPECT_DOUBLE_EQ(sound.positionMs(loop + 1), 0);  // the first blip, ended at 100
    EXPECT_DOUBLE_EQ(sound.positionMs(last - 1), 100);
    EXPECT_DOUBLE_EQ(sound.positionMs(last), 100);
    EXPECT_DOUBLE_EQ(sound.positionMs(loop), 0);  // 500 s in: whole passes of a second
}

}  // namespace
