// Chapter 8's dog and the props of its room, on their real timelines: the
// sleeping loop and the waking stretch, one snore however often frame 1 is
// shown, the still dog's head at rest, the light switch that sounds each time
// round.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/props/fixture.h"

namespace {

using Strings = std::vector<std::string>;

class Dog : public proptest::PropStage {
protected:
    int snoresStarted() const {
        return static_cast<int>(std::count(sound.calls.begin(), sound.calls.end(), "play SCEN_8_CANERUSSOLOOP 0 9999"));
    }
};

TEST_F(Dog, ItSleepsInItsLoopWakesForAMomentAndSettlesAgainWithoutASecondSnore) {
    placeProps({{"cane", "CANE_dorme_508"}});
    rt::Clip& dog = clip("cane");
    EXPECT_EQ(snoresStarted(), 1);
    EXPECT_TRUE(stage().hasListener(rt::EventType::deactivate, {}, "handleDeactivateSCEN_8_CANERUSSOLOOP"));
    // Past frame 169 it never goes: the loop closes there.
    ASSERT_TRUE(tickUntilFrame("cane", 168));
    tick();
    EXPECT_EQ(dog.currentFrame(), dog.labelFrame("dorme_inizio"));
    dog.playFrom("sveglia_cane");
    EXPECT_EQ(dog.currentFrame(), 170);
    ASSERT_TRUE(tickUntilFrame("cane", 207));
    tick();
    EXPECT_EQ(dog.currentFrame(), 2) << "back to settling, not to frame 1";
    tick(300);
    EXPECT_EQ(snoresStarted(), 1);
}

TEST_F(Dog, PlayedFromFrameOneItStartsItsSnoringOverRatherThanSnoringTwice) {
    placeProps({{"cane", "CANE_dorme_508"}});
    tick(40);
    clip("cane").playFrom(1);
    EXPECT_EQ(snoresStarted(), 2);
    EXPECT_EQ(std::count_if(sound.calls.begin(), sound.calls.end(), [](const std::string& c) { return c.rfind("stop ", 0) == 0; }),
              1);
    EXPECT_EQ(sound.mixer.playingCount(), 1);
    // One pair, which brings back the snore that plays now.
    stage().queueDeactivate();
    stage().queueActivate();
    tick();
    EXPECT_EQ(sound.mixer.playingCount(), 1);
    EXPECT_EQ(sound.calls.back(), "play SCEN_8_CANERUSSOLOOP 0 9999") << "its 9999 times on resume too";
}

TEST_F(Dog, TheStillDogRestsWithItsHeadAtFrameOneAndTheSwitchSoundsEachTimeRound) {
    placeProps({{"fermo", "blocco_cane_492"}, {"interruttore", "OBJ_INTERRUTTORE_507"}});
    tick(320);
    EXPECT_FALSE(clip("fermo").isPlaying());
    EXPECT_EQ(clip("fermo.testa").currentFrame(), 1);
    EXPECT_FALSE(clip("fermo.testa").isPlaying());
    EXPECT_TRUE(clip("interruttore").isPlaying());
    EXPECT_EQ(played(), (Strings{"SCENA_8_interruttoresalta", "SCENA_8_interruttoresalta"}));
}

}  // namespace
