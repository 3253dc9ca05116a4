// The interlude clip's kinds of step and tap that the book's interludes do not
// reach through their scripts yet, on a small stage: a kept sound stopped later,
// moves by frame number, and taps whose condition reads another clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "interludes/interlude_clip.h"
#include "tests/runtime/fixture.h"

namespace {

using namespace book::step;
using book::InterludeStep;
using book::Tap;
namespace tap = book::tap;

constexpr Tap atRest = tap::playAtStandby("atRest", "prop", "ON");
constexpr Tap early = tap::playBelow("early", "prop", 20, "OFF");
constexpr Tap whisper = tap::sound("whisper", "WHISPER");
constexpr Tap areaToggle = tap::toggleTarget("areaToggle", book::ToggleRule::twoWay, "prop");

constexpr InterludeStep kSteps[] = {
    touchPoints(1),
    arm(1, atRest, "button_a"),
    arm(1, early, "button_b"),
    arm(1, whisper, "button_c"),
    arm(1, areaToggle, "button_d"),
    soundKept(2, "SNORE", "snore_channel", 10),
    holdAtFrame(3, "prop", 5),
    playFromFrame(4, "other", 40),
    stopKept(6, "snore_channel"),
};
std::span<const InterludeStep> steps() { return kSteps; }

class InterludeClipTest : public rtest::StageTest {
protected:
    void SetUp() override {
        define(rtest::clipDef("PROP", 60, {{"standby", 1}, {"ON", 10}, {"OFF", 30}}));
        define(rtest::clipDef("BUTTON", 1));
        define(rtest::clipDef("LITTLE", 100, {},
                              {rtest::place("prop", "PROP", 1, 100), rtest::place("other", "PROP", 1, 100),
                               rtest::place("button_a", "BUTTON", 1, 100), rtest::place("button_b", "BUTTON", 1, 100),
                               rtest::place("button_c", "BUTTON", 1, 100), rtest::place("button_d", "BUTTON", 1, 100)}));
        factory.add("LITTLE", book::makeInterlude<steps>);
        sound.mixer.addAsset("SNORE", 2000);
        sound.mixer.addAsset("WHISPER", 300);
        start("LITTLE");
    }
    void touch(std::string_view path) {
        stage().queueTouchBegin(clip(path).id());
        tick();
    }
    bool played(const std::string& call) const {
        return std::find(sound.calls.begin(), sound.calls.end(), call) != sound.calls.end();
    }
};

TEST_F(InterludeClipTest, AKeptSoundIsStoppedByItsFieldAndMovesGoByFrameNumber) {
    tick();  // frame 2
    auto& clip = dynamic_cast<book::InterludeClip&>(root());
    const rt::ChannelId snore = clip.channel("snore_channel");
    ASSERT_NE(snore, rt::kNoChannel);
    EXPECT_TRUE(played("play SNORE 0 10"));
    tick(2);  // frames 3 and 4
    EXPECT_EQ(this->clip("prop").currentFrame(), 5);
    EXPECT_FALSE(this->clip("prop").isPlaying());
    EXPECT_EQ(this->clip("other").currentFrame(), 40);
    tick(2);  // frame 6
    EXPECT_TRUE(played("stop " + std::to_string(snore)));
    EXPECT_EQ(clip.channel("snore_channel"), rt::kNoChannel);
}

TEST_F(InterludeClipTest, TapsReadTheirTargetAtTheMomentOfTheTouch) {
    tick(3);  // the prop is held at 5, under "standby"
    touch("button_b");  // below 20: the prop plays "OFF"
    EXPECT_EQ(clip("prop").currentLabel(), "OFF");
    touch("button_a");  // not at "standby": nothing
    EXPECT_EQ(clip("prop").currentLabel(), "OFF");
    touch("button_b");  // frame 30 or later: nothing
    EXPECT_EQ(clip("prop").currentLabel(), "OFF");
    EXPECT_EQ(clip("prop").currentFrame(), 32);
    clip("prop").holdAt(1);
    touch("button_a");
    EXPECT_EQ(clip("prop").currentLabel(), "ON");
    touch("button_d");  // a tap area toggles its prop
    EXPECT_EQ(clip("prop").currentLabel(), "OFF");
    touch("button_c");
    EXPECT_TRUE(played("play WHISPER 0 1"));
}

}  // namespace
