// The prop clips on their real timelines: each stretch reaches its sounds and
// its rest, and the way back leaves the prop ready for the next tap.
#include <gtest/gtest.h>

#include "props/prop_toggle.h"
#include "tests/props/fixture.h"

namespace {

using Strings = std::vector<std::string>;

class SceneryProps : public proptest::PropStage {};

TEST_F(SceneryProps, TheFlowerOpensRestsOpenAndClosesBackToStandby) {
    placeProps({{"fiore_1", "FIORE_blu_99"}});
    rt::Clip& flower = clip("fiore_1");
    EXPECT_EQ(flower.currentLabel(), "standby");
    EXPECT_FALSE(flower.isPlaying());
    EXPECT_FALSE(clip("fiore_1.fiore").isPlaying());

    book::armPropToggle(root(), flower, "tapObject28", book::ToggleRule::twoWay);
    touch("fiore_1");
    ASSERT_TRUE(tickUntilFrame("fiore_1", 25));
    tick(5);
    EXPECT_EQ(flower.currentFrame(), 25);
    EXPECT_EQ(flower.currentLabel(), "ON");
    EXPECT_EQ(clip("fiore_1.fiore").currentLabel(), "apri_fiore");
    EXPECT_FALSE(clip("fiore_1.fiore").isPlaying());  // it stays open
    EXPECT_EQ(played(), Strings{"TRANS_4_fioresiapre"});

    touch("fiore_1");
    EXPECT_EQ(flower.currentLabel(), "OFF");
    ASSERT_TRUE(tickUntilFrame("fiore_1", 1));
    tick(30);
    EXPECT_EQ(flower.currentFrame(), 1);
    EXPECT_FALSE(flower.isPlaying());
    EXPECT_EQ(clip("fiore_1.fiore").currentFrame(), 1);  // closed again
    EXPECT_EQ(played(), (Strings{"TRANS_4_fioresiapre", "TRANS_4_fioresichiude"}));

    touch("fiore_1");  // ready for the next tap
    EXPECT_EQ(flower.currentLabel(), "ON");
}

}  // namespace
