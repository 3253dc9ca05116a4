// The prop clips on their real timelines: each stretch reaches its sounds and
// its rest, and the way back leaves the prop ready for the next tap.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "props/prop_toggle.h"
#include "props/scenic_prop.h"
#include "tests/props/fixture.h"

namespace {

using Strings = std::vector<std::string>;

// Only the flower's test arms a tap rule here. Elsewhere a stretch is started with playFrom, which
// enters a label directly, so those results depend on the timelines and not on what a tap would
// choose.
class SceneryProps : public proptest::PropStage {};

TEST_F(SceneryProps, TheFlowerOpensRestsOpenAndClosesBackToStandby) {
    placeProps({{"fiore_1", "FIORE_blu_99"}});
    rt::Clip& flower = clip("fiore_1");
    EXPECT_EQ(flower.currentLabel(), "standby");
    EXPECT_FALSE(flower.isPlaying());
    EXPECT_FALSE(clip("fiore_1.fiore").isPlaying());

    // Two-way plays "ON" from "standby" and "OFF" from under "ON". The prop has to rest under the
    // right label at each end for the three taps below to give ON, OFF and ON.
    book::armPropToggle(root(), flower, "tapObject28", book::ToggleRule::twoWay);
    touch("fiore_1");
    ASSERT_TRUE(tickUntilFrame("fiore_1", 25));
    // Reaching 25 does not show that the flower stops there: the extra ticks do, since a timeline
    // still running would have moved on.
    tick(5);
    EXPECT_EQ(flower.currentFrame(), 25);
    EXPECT_EQ(flower.currentLabel(), "ON");
    EXPECT_EQ(clip("fiore_1.fiore").currentLabel(), "apri_fiore");
    EXPECT_FALSE(clip("fiore_1.fiore").isPlaying());  // it stays open
    EXPECT_EQ(played(), Strings{"TRANS_4_fioresiapre"});

    touch("fiore_1");
    EXPECT_EQ(flower.currentLabel(), "OFF");
    ASSERT_TRUE(tickUntilFrame("fiore_1", 1));
    // The outer clip is back on frame 1 already. These ticks show that it stays there, and give
    // the nested flower time to finish closing before its own frame is read.
    tick(30);
    EXPECT_EQ(flower.currentFrame(), 1);
    EXPECT_FALSE(flower.isPlaying());
    EXPECT_EQ(clip("fiore_1.fiore").currentFrame(), 1);  // closed again
    // The list is not cleared between the taps, so it holds the whole run: one sound for the
    // opening, one for the closing, and a repeat of either would fail.
    EXPECT_EQ(played(), (Strings{"TRANS_4_fioresiapre", "TRANS_4_fioresichiude"}));

    touch("fiore_1");  // ready for the next tap
    EXPECT_EQ(flower.currentLabel(), "ON");
}

// Every prop type, played from each of its labels, runs its stretch without a
// missing name and comes to rest, except the few that loop on purpose.
TEST_F(SceneryProps, EveryStretchOfEveryPropRunsCleanAndComesToRest) {
    // Keys are "type/label". A stretch named here is still played for its full 300 ticks and is
    // excused only from having stopped at the end.
    const std::set<std::string> loops{"LAMPIONE_138/ON", "LAMPIONE_138/ON_nosound", "TAPPARELLA_1_144/ON",
                                      "TAPPARELLA_1_144/loop_tapparella", "PENTOLA_1_560/ON", "PENTOLA2_557/ON"};
    std::vector<std::pair<std::string, std::string>> props;
    {
        // This library and factory serve only to collect names; placeProps loads and registers its
        // own. A type counts when it is defined in props.json and the factory has it, so a new
        // prop joins the test without being listed.
        rt::LoadResult lib = rt::loadTimelines(std::filesystem::path(STORYBOOK_ASSETS_DIR) / "timelines");
        rt::ClipFactory f;
        book::registerBook(f);
        for (const auto& [type, def] : lib.library.clips())
            if (def.file == "props.json" && f.has(type)) props.push_back({type, type});
    }
    // Without this floor, a renamed file or an empty registration would leave nothing to loop over
    // and the test would pass unseen.
    ASSERT_GT(props.size(), 40u);
    placeProps(props);
    for (const auto& [type, _] : props) {
        rt::Clip& p = clip(type);
        // The fish loops under "standby" itself, so neither the rest check nor the stretch loop
        // fits it. Its labels are played in the goldfish's own test.
        if (type == "PESCE_474") {
            EXPECT_TRUE(p.isPlaying()) << "the goldfish swims from the start";
            continue;
        }
        // All the props share one stage, so a later prop has already stood through the ticks spent
        // on the earlier ones when it is checked here.
        EXPECT_FALSE(p.isPlaying()) << type << " at rest before any tap";
        for (const rt::LabelDef& l : p.def().labels) {
            if (l.name == "standby") continue;
            SCOPED_TRACE(type + "/" + l.name);
            p.playFrom(l.name);
            tick(300);
            if (!loops.count(type + "/" + l.name)) {
                EXPECT_FALSE(p.isPlaying());
            }
            // Puts the prop back at rest before the next label. It matters most after a looping
            // stretch, which would otherwise still be running.
            p.holdAt(1);
        }
    }
}

TEST_F(SceneryProps, AGarmentFlapsWithOneOfItsThreeSoundsEachEquallyLikely) {
    // The values sit in pairs just inside each third of the range: 0.3333 still falls in the first
    // and 0.3334 in the second. Each "ON" must draw exactly once, or the six plays would slip out
    // of line with the six values.
    random = rt::SequenceRandom({0.0, 0.3333, 0.3334, 0.6666, 0.6667, 0.9999});
    placeProps({{"canotta", "CANOTTA_container_395"}});
    for (int i = 0; i < 6; ++i) {
        clip("canotta").playFrom("ON");
        tick(60);
    }
    EXPECT_EQ(played(), (Strings{"TRANS_6_pannistesi_3", "TRANS_6_pannistesi_3", "TRANS_6_pannistesi",
                                 "TRANS_6_pannistesi", "TRANS_6_pannistesi_2", "TRANS_6_pannistesi_2"}));
}

TEST_F(SceneryProps, APotBubblesAnewOnEachLoopAndItsOffStopsTheLastBubbling) {
    placeProps({{"pentola", "PENTOLA_1_560"}});
    // heldChannel belongs to ScenicProp, not to the plain clip. The cast to a reference throws if
    // the factory made some other class for this type.
    auto& pot = dynamic_cast<book::ScenicProp&>(clip("pentola"));
    pot.playFrom("ON");
    // "ON" starts on frame 2, so nine ticks lead to 11, where the bubbling has been started and
    // its channel is held.
    tick(9);  // frame 11
    const rt::ChannelId first = pot.heldChannel();
    ASSERT_NE(first, rt::kNoChannel);
    // The loop from 2 to 43 is 42 frames long: 32 ticks to 43, one back to 2, nine more to 11. The
    // second bubbling has then just begun.
    tick(42);  // round the loop (43 -> 2) and on to 11 again
    EXPECT_EQ(played(), (Strings{"TRANS_8_pentola", "TRANS_8_pentola"}));
    const rt::ChannelId second = pot.heldChannel();
    EXPECT_NE(second, first);
    pot.playFrom("OFF");
    tick(20);
    EXPECT_EQ(pot.currentFrame(), 1);
    EXPECT_EQ(pot.heldChannel(), rt::kNoChannel);
    // An empty held channel alone could mean that it was merely forgotten. The mixer's log shows
    // that the stop was sent, and for the second channel, not the first.
    EXPECT_NE(std::find(sound.calls.begin(), sound.calls.end(), "stop " + std::to_string(second)),
              sound.calls.end());
}

TEST_F(SceneryProps, TheGoldfishDartsWithItsSoundAndSwimsOn) {
    placeProps({{"pesce_rosso", "PESCE_474"}});
    rt::Clip& fish = clip("pesce_rosso");
    tick(100);  // round its swim loop
    EXPECT_EQ(fish.currentLabel(), "standby");
    EXPECT_TRUE(fish.isPlaying());
    fish.playFrom("OFF");
    // Read with no tick after playFrom: the sound belongs to the first frame of "OFF" and is
    // played on entering it. Being alone in the list, it also shows that 100 ticks of swimming
    // made no sound.
    EXPECT_EQ(played(), Strings{"TRANS_7_pesce"});
    tick(40);
    EXPECT_EQ(fish.currentLabel(), "standby");
    EXPECT_TRUE(fish.isPlaying());
    fish.playFrom("ON");  // the tap on the fish itself turns it in the bowl, then it swims on
    tick(40);
    EXPECT_EQ(fish.currentLabel(), "standby");
    EXPECT_TRUE(fish.isPlaying());
}

TEST_F(SceneryProps, TheSnailComesOutWithTheLettuceAndGoesBackWithIt) {
    placeProps({{"cavolo_1", "LATTUGA_lumaca_346"}});
    rt::Clip& snail = clip("cavolo_1.lumaca");
    // Only the lettuce is played, both ways; the snail is never driven directly, so its frames
    // show that the lettuce's timeline moves it.
    clip("cavolo_1").playFrom("ON");
    tick(40);
    EXPECT_EQ(snail.currentFrame(), 20);  // out
    EXPECT_FALSE(snail.isPlaying());
    clip("cavolo_1").playFrom("OFF");
    tick(60);
    EXPECT_EQ(snail.currentFrame(), 1);  // back in
    EXPECT_EQ(clip("cavolo_1").currentLabel(), "standby");
}

TEST_F(SceneryProps, TheFallenTomatoAndTheDroppedSockStayAsTheyAre) {
    placeProps({{"pomo_4", "POMODORO_cade2_358"}, {"calzino_1", "CALZINO_Container_403"}});
    clip("pomo_4").playFrom("ON");
    clip("calzino_1").playFrom("ON");
    tick(200);
    EXPECT_EQ(clip("pomo_4").currentFrame(), 36);
    EXPECT_EQ(clip("calzino_1").currentFrame(), 25);
    // Staying under "ON" is what keeps the tomato down: its on-only rule acts from "standby"
    // alone, so a later tap finds nothing to do.
    EXPECT_EQ(clip("pomo_4").currentLabel(), "ON");
}

// The labels each prop needs for the rule its scene arms on it: "standby" and
// "ON" always, "OFF" wherever the rule can send it there.
TEST_F(SceneryProps, EachPropCarriesTheLabelsItsRuleReaches) {
    using book::ToggleRule;
    // The rule decides only whether "OFF" is required; nothing is armed or tapped. Each type also
    // serves as its instance name, so it may appear only once.
    const std::pair<const char*, ToggleRule> props[] = {
        {"FINESTRA_case_135", ToggleRule::twoWay},      {"LAMPIONE_138", ToggleRule::twoWaySound},
        {"LAMPIONE_no_farfalla_136", ToggleRule::twoWaySound},
        {"TAPPARELLA_140", ToggleRule::twoWay},         {"PAPPAGALLO_184", ToggleRule::onOnly},
        {"ALBERO3_219", ToggleRule::byFrame},           {"ALBERO_scoia_229", ToggleRule::byFrame},
        {"ALBERO_topo_235", ToggleRule::byFrame},       {"FUNGO_smalla_239", ToggleRule::byLabel},
        {"FUNGHETTI1_242", ToggleRule::byLabel},        {"FUNGHETTI2_252", ToggleRule::byLabel},
        {"CESPUGLIO_coniglio_303", ToggleRule::byFrame}, {"CAROTA_338", ToggleRule::twoWay},
        {"LATTUGA_342", ToggleRule::twoWay},            {"LATTUGA_lumaca_346", ToggleRule::twoWay},
        {"POMODORO_353", ToggleRule::twoWay},           {"POMODORO_cade2_358", ToggleRule::onOnly},
        {"CANOTTA_container_395", ToggleRule::twoWay},  {"MAGLIETTA_Container_393", ToggleRule::twoWay},
        {"JEANS_Container_397", ToggleRule::twoWay},    {"LENZUOLO_Container_401", ToggleRule::twoWay},
        {"CALZINO_Container_403", ToggleRule::once},    {"CALZINO_a_terra_412", ToggleRule::onOnly},
        {"CATINO_408", ToggleRule::byFrame},            {"PORTAOMBRELLI_476", ToggleRule::twoWay},
        {"PIANTA_casa_479", ToggleRule::twoWay},        {"PENDOLO_440", ToggleRule::twoWay},
        {"Libri_tavolini_450", ToggleRule::twoWay},     {"TAZZA_container_454", ToggleRule::onOnly},
        {"LIBRI_fila1_466", ToggleRule::twoWay},        {"LIBRI_fila2_465", ToggleRule::twoWay},
        {"LIBRI_fila3_461", ToggleRule::twoWay},        {"PILA_LIBRI_467", ToggleRule::twoWay},
        {"PESCE_474", ToggleRule::twoWay},              {"FIORE_blu_99", ToggleRule::twoWay},
        {"FORNO_566", ToggleRule::twoWay},              {"PENTOLA_1_560", ToggleRule::twoWay},
        {"PENTOLA2_557", ToggleRule::twoWay},           {"PRESINA_568", ToggleRule::twoWay},
        {"PIATTO_573", ToggleRule::byFrame27},          {"CASSETTO_575", ToggleRule::onOnly},
        {"sedia_571", ToggleRule::onOnly},
    };
    std::vector<std::pair<std::string, std::string>> placed;
    for (const auto& [type, rule] : props) placed.push_back({type, type});
    placeProps(placed);
    for (const auto& [type, rule] : props) {
        SCOPED_TRACE(type);
        const rt::Clip& p = clip(type);
        EXPECT_EQ(p.labelFrame("standby"), 1);
        EXPECT_TRUE(p.hasLabel("ON"));
        // These two rules only ever play "ON", so a prop under them may lack an "OFF". Under the
        // others a tap can jump to it.
        if (rule != ToggleRule::onOnly && rule != ToggleRule::once) {
            EXPECT_TRUE(p.hasLabel("OFF"));
        }
    }
    // The leafy tree's rest lies inside its "ON" stretch, before it stops at 43.
    const int bare = clip("ALBERO3_219").labelFrame("stop_foglie");
    EXPECT_GT(bare, 9);
    // A clip resting on 43 reports the last label at or before that frame. Were "stop_foglie"
    // later, the bare tree would still read "ON" and the by-label rule would ignore further taps.
    EXPECT_LE(bare, 43);
}

}  // namespace
