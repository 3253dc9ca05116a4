// The props' tap rules on real props: what a tap does at "standby", during
// "ON", at a rest frame and under "OFF", rule by rule.
#include <gtest/gtest.h>

#include "props/prop_toggle.h"
#include "tests/props/fixture.h"

namespace {

using book::ToggleRule;
using Strings = std::vector<std::string>;

class PropToggle : public proptest::PropStage {
protected:
    // Places `type` as "p", arms `rule` on it and taps it once (from "standby").
    rt::Clip& tappedOnce(const std::string& type, ToggleRule rule) {
        placeProps({{"p", type}});
        book::armPropToggle(root(), clip("p"), "tapObject", rule);
        touch("p");
        return clip("p");
    }
};

TEST_F(PropToggle, EveryRulePlaysOnFromStandby) {
    const ToggleRule rules[] = {ToggleRule::twoWay,  ToggleRule::twoWaySound, ToggleRule::onOnly,
                                ToggleRule::byLabel, ToggleRule::byFrame,     ToggleRule::byFrame27,
                                ToggleRule::once};
    for (ToggleRule r : rules) {
        SCOPED_TRACE(static_cast<int>(r));
        placeProps({{"p", "ALBERO_scoia_229"}});
        ASSERT_EQ(clip("p").currentLabel(), "standby");
        book::armPropToggle(root(), clip("p"), "tapObject", r);
        touch("p");
        EXPECT_EQ(clip("p").currentFrame(), 2);
        EXPECT_TRUE(clip("p").isPlaying());
    }
}

// Each case taps the prop once from "standby", lets it run `ticks`, checks the
// frame it reached, taps again and reads the frame the tap left it on.
struct SecondTap {
    const char* what;
    const char* type;
    ToggleRule rule;
    int ticks;
    int frameBefore;
    int frameAfter;  // the frame the second tap leaves it on
};

TEST_F(PropToggle, ASecondTapFollowsTheRuleFromWhereThePropIs) {
    const SecondTap cases[] = {
        {"two-way during an ON that returns by itself: OFF at once", "POMODORO_353", ToggleRule::twoWay, 4, 6, 24},
        {"two-way on a lit window: the light goes out", "FINESTRA_case_135", ToggleRule::twoWay, 20, 10, 11},
        {"by frame, squirrel tree at 25: nothing", "ALBERO_scoia_229", ToggleRule::byFrame, 23, 25, 26},
        {"by frame, squirrel tree at 26: OFF", "ALBERO_scoia_229", ToggleRule::byFrame, 24, 26, 30},
        {"by frame, squirrel tree at rest (29): OFF", "ALBERO_scoia_229", ToggleRule::byFrame, 60, 29, 30},
        {"by label, animal tree at rest under ON: nothing", "ALBERO_topo_235", ToggleRule::byLabel, 60, 29, 29},
        {"by label, leafy tree bare under stop_foglie: more leaves", "ALBERO3_219", ToggleRule::byLabel, 60, 43, 44},
        {"by label, leafy tree still shedding under ON: nothing", "ALBERO3_219", ToggleRule::byLabel, 10, 12, 13},
        {"by frame 27, plates at 26: nothing", "PIATTO_573", ToggleRule::byFrame27, 24, 26, 27},
        {"by frame 27, plates at rest (27): OFF", "PIATTO_573", ToggleRule::byFrame27, 60, 27, 28},
        {"ON-only, parrot under way: nothing", "PAPPAGALLO_184", ToggleRule::onOnly, 10, 12, 13},
        {"ON-only, parrot back at standby: ON again", "PAPPAGALLO_184", ToggleRule::onOnly, 60, 1, 2},
        {"once, sock at rest: the handler is gone", "CALZINO_Container_403", ToggleRule::once, 40, 25, 25},
    };
    for (const SecondTap& c : cases) {
        SCOPED_TRACE(c.what);
        rt::Clip& p = tappedOnce(c.type, c.rule);
        tick(c.ticks);
        ASSERT_EQ(p.currentFrame(), c.frameBefore);
        touch("p");
        EXPECT_EQ(p.currentFrame(), c.frameAfter);
    }
}

TEST_F(PropToggle, PropsThatRestUnderOffPlayOffAgainAndNeverReturnToStandby) {
    // The shutter rests at the end of "ON"; the pot holder's "ON" goes back by itself.
    const std::pair<const char*, int> cases[] = {{"TAPPARELLA_140", 60}, {"PRESINA_568", 20}};
    for (const auto& [type, ticks] : cases) {
        SCOPED_TRACE(type);
        rt::Clip& p = tappedOnce(type, ToggleRule::twoWay);
        tick(ticks);
        touch("p");
        ASSERT_EQ(p.currentLabel(), "OFF");
        const int off = p.currentFrame();
        tick(60);
        EXPECT_EQ(p.currentLabel(), "OFF");
        EXPECT_FALSE(p.isPlaying());
        touch("p");
        EXPECT_EQ(p.currentFrame(), off);
    }
}

TEST_F(PropToggle, TheLeafyTreeShedsLeavesOnEveryTapOnceBare) {
    rt::Clip& tree = tappedOnce("ALBERO3_219", ToggleRule::byLabel);
    tick(60);
    EXPECT_EQ(clip("p.foglie_1").currentFrame(), 1);  // the first fall is over
    for (int round = 0; round < 2; ++round) {
        touch("p");
        tick(60);
        EXPECT_EQ(tree.currentLabel(), "stop_foglie");
        EXPECT_FALSE(tree.isPlaying());
    }
    EXPECT_EQ(played(), (Strings{"TRANS_3_fogliedall_albero", "TRANS_3_fogliedall_albero",
                                 "TRANS_3_fogliedall_albero"}));
}

TEST_F(PropToggle, TheStreetLampSwitchSoundsAtOnceAndItsOwnSoundEighteenTicksLater) {
    rt::Clip& lamp = tappedOnce("LAMPIONE_138", ToggleRule::twoWaySound);
    EXPECT_EQ(played(), Strings{"TRANS_1_lampione"});
    tick(17);
    EXPECT_EQ(played().size(), 1u);
    tick();
    EXPECT_EQ(played(), (Strings{"TRANS_1_lampione", "TRANS_1_Falenalampione"}));
    tick(100);
    EXPECT_EQ(lamp.currentLabel(), "ON_nosound");  // lit, looping without sound
    EXPECT_EQ(played().size(), 2u);
    clearSounds();
    touch("p");  // lit: OFF, and no switch sound
    EXPECT_EQ(lamp.currentLabel(), "OFF");
    tick(10);
    EXPECT_EQ(lamp.currentFrame(), 1);
    EXPECT_TRUE(played().empty());
}

TEST_F(PropToggle, OnceActsWhateverTheLabelAndOnlyOnce) {
    placeProps({{"p", "CALZINO_Container_403"}});
    rt::Clip& sock = clip("p");
    sock.holdAt(20);  // not at "standby"
    book::armPropToggle(root(), sock, "tapObjectCalzino", ToggleRule::once);
    touch("p");
    EXPECT_EQ(sock.currentFrame(), 2);
    EXPECT_FALSE(sock.hasListener(rt::EventType::touchBegin, root().id(), "tapObjectCalzino"));
    touch("p");
    EXPECT_EQ(sock.currentFrame(), 3);  // played on, untouched
}

TEST_F(PropToggle, ATapAreaTogglesItsTargetNotItself) {
    placeProps({{"bottone_fiore", "CUSCINO_447"}, {"fiore", "FIORE_blu_99"}});
    book::armPropToggle(root(), clip("bottone_fiore"), clip("fiore"), "tapObject1412", ToggleRule::twoWay);
    touch("fiore");  // the flower itself carries nothing
    EXPECT_EQ(clip("fiore").currentFrame(), 1);
    touch("bottone_fiore");
    EXPECT_EQ(clip("fiore").currentLabel(), "ON");
    touch("bottone_fiore");
    EXPECT_EQ(clip("fiore").currentLabel(), "OFF");
}

TEST_F(PropToggle, HandlersOnOnePropRunInTheOrderArmedEachSeeingWhatTheOneBeforeLeft) {
    placeProps({{"p", "ALBERO_scoia_229"}});
    rt::Clip& tree = clip("p");
    book::armPropToggle(root(), tree, "tapObject6", ToggleRule::byLabel);
    book::armPropToggle(root(), tree, "tapObject6aaaaaaaa", ToggleRule::byFrame);
    touch("p");  // the first plays ON; the second then sees frame 2 and does nothing
    EXPECT_EQ(tree.currentFrame(), 2);
    tick(40);
    touch("p");  // at rest: the first leaves it, the second sends it back in
    EXPECT_EQ(tree.currentFrame(), 30);
    book::removePropToggle(root(), tree, "tapObject6aaaaaaaa");
    tick(80);
    touch("p");
    tick(40);
    touch("p");  // by label alone it stays out
    EXPECT_EQ(tree.currentFrame(), 29);
}

}  // namespace
