// The book's sound facade: what it passes on, what it traces, what it reports.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/runtime/fixture.h"

namespace {

using namespace rtest;
using Strings = std::vector<std::string>;

// Calls go through the stage's sound facade, and the tests compare what comes out on three sides:
// `sound.calls` for requests that reached the device, the trace for what was logged, and the
// reports for broken content. The mixer knows two sounds by their length in milliseconds, and its
// advance() moves playback on in seconds. SetUp clears the trace last, so a test sees the lines of
// its own calls.
class SoundFacade : public StageTest {
protected:
    void SetUp() override {
        sound.mixer.addAsset("bell", 1000);
        sound.mixer.addAsset("rain", 4000);
        define(clipDef("Root", 1));
        start("Root");
        clearTrace();
    }
    rt::Sound& facade() { return stage().sound(); }
};

TEST_F(SoundFacade, PlayPassesStartAndLoopsOnAndTracesTheChannel) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        double startMs;
        int loops;
        std::string backend;  // what the device is asked for
        std::string traced;
    };
    // Loops below 1 become 1, and a negative start becomes 0. NaN needs its own row because it
    // compares false with everything, so a bare "less than 0" check would let it through to the
    // device.
    const std::vector<Row> rows = {
        {0, 1, "play bell 0 1", "bell from=0 loops=1 ch=1"},
        {250.5, 3, "play bell 250.5 3", "bell from=250.5 loops=3 ch=2"},
        {0, 0, "play bell 0 1", "bell from=0 loops=1 ch=3"},  // at least one pass
        {0, -4, "play bell 0 1", "bell from=0 loops=1 ch=4"},
        {-20, 1, "play bell 0 1", "bell from=0 loops=1 ch=5"},  // no position before the start
        {nan, 2, "play bell 0 2", "bell from=0 loops=2 ch=6"},
    };
    // The rows share one stage and no channel is stopped in between, so the channel numbers run
    // from 1 to 6 and depend on the order of the rows.
    Strings backend, traced;
    for (const Row& r : rows) {
        const rt::ChannelId ch = facade().play("bell", r.startMs, r.loops);
        EXPECT_NE(ch, rt::kNoChannel);
        backend.push_back(r.backend);
        traced.push_back(r.traced);
    }
    // Comparing the whole list also shows that no play reached the device twice.
    EXPECT_EQ(sound.calls, backend);
    EXPECT_EQ(trace.of("sound play"), traced);
    // The defaults: from the start, once.
    facade().play("rain");
    EXPECT_EQ(sound.calls.back(), "play rain 0 1");
}

TEST_F(SoundFacade, AnUnknownAssetIsReportedOnceAndGetsNoChannel) {
    EXPECT_EQ(facade().play("missing", 0, 1), rt::kNoChannel);
    EXPECT_EQ(facade().play("missing", 500, 2), rt::kNoChannel);
    EXPECT_EQ(facade().play("also missing"), rt::kNoChannel);
    EXPECT_TRUE(sound.calls.empty());
    EXPECT_TRUE(trace.of("sound play").empty());
    const auto& r = reports();
    // Three failed plays, two reports: the second "missing" is swallowed although its start and
    // loops differ, so the name alone decides.
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].clip, "sound");
    EXPECT_NE(r[0].message.find("'missing'"), std::string::npos) << r[0].message;
    EXPECT_NE(r[1].message.find("'also missing'"), std::string::npos) << r[1].message;
    EXPECT_EQ(trace.of("report").size(), 2u);
}

TEST_F(SoundFacade, AChannelReportsItsPositionAndCanBeStopped) {
    const rt::ChannelId ch = facade().play("bell", 250, 1);
    EXPECT_TRUE(facade().isPlaying(ch));
    EXPECT_EQ(facade().position(ch), 250);
    // Half a second adds 500 ms to the start at 250, giving 750.
    sound.mixer.advance(0.5);
    EXPECT_EQ(facade().position(ch), 750);
    facade().stop(ch);
    EXPECT_FALSE(facade().isPlaying(ch));
    EXPECT_EQ(facade().position(ch), 750);  // stays where it stopped
    EXPECT_EQ(trace.of("sound stop"), (Strings{"ch=" + std::to_string(ch)}));
    EXPECT_EQ(sound.calls.back(), "stop " + std::to_string(ch));
    // No channel: nothing to ask, nothing to trace.
    facade().stop(rt::kNoChannel);
    EXPECT_FALSE(facade().isPlaying(rt::kNoChannel));
    EXPECT_EQ(facade().position(rt::kNoChannel), 0);
    // Still the one line from the real stop; stopping no channel added none.
    EXPECT_EQ(trace.of("sound stop").size(), 1u);
}

TEST_F(SoundFacade, FurtherRepetitionsPlayTheWholeSound) {
    // The start offset counts for the first pass alone. From 600 that pass has 400 ms left, and
    // the second runs the full 1000 from 0, so the sound lasts 1400 ms in all.
    const rt::ChannelId ch = facade().play("bell", 600, 2);
    sound.mixer.advance(0.5);  // 400 ms to the end of the first pass, 100 ms into the second
    EXPECT_TRUE(facade().isPlaying(ch));
    EXPECT_NEAR(facade().position(ch), 100, 1e-9);
    // 100 + 900 ms reaches the end of the last pass exactly, and the position stays at the full
    // length.
    sound.mixer.advance(0.9);
    EXPECT_FALSE(facade().isPlaying(ch));
    EXPECT_EQ(facade().position(ch), 1000);
}

TEST_F(SoundFacade, StopAllStopsEveryChannelAndIsTraced) {
    const rt::ChannelId a = facade().play("bell");
    // Five passes of 4000 ms, and no time goes by in the test, so neither sound can have ended by
    // itself.
    const rt::ChannelId b = facade().play("rain", 0, 5);
    facade().stopAll();
    EXPECT_FALSE(facade().isPlaying(a));
    EXPECT_FALSE(facade().isPlaying(b));
    // The device gets a single request for all channels, not a last stop for one of them.
    EXPECT_EQ(sound.calls.back(), "stopAll");
    EXPECT_EQ(trace.text().back(), "0 sound stopall");
}

TEST_F(SoundFacade, WhenTheDeviceHasNoChannelLeftThePlayIsTracedWithNone) {
    // Fills every channel the mixer has. Time stands still, so none becomes free before the next
    // play.
    for (int i = 0; i < headless::VirtualMixer::kChannels; ++i) ASSERT_NE(facade().play("rain"), rt::kNoChannel);
    EXPECT_EQ(facade().play("bell"), rt::kNoChannel);
    // Unlike an unknown asset, which leaves no play line at all, a known sound without a channel
    // is still traced.
    EXPECT_EQ(trace.of("sound play").back(), "bell from=0 loops=1 ch=none");
    EXPECT_TRUE(stage().reports().empty());  // a busy device is not broken content
}

TEST_F(SoundFacade, TheTraceCarriesTheTickOfTheCall) {
    tick(3);
    facade().play("bell");
    // The leading number is the count of ticks so far; the same line before any tick would start
    // with 0.
    EXPECT_EQ(trace.text().back(), "3 sound play bell from=0 loops=1 ch=1");
}

}  // namespace
