#include "chapters/sc04_fiume.h"

#include "chapters/cat_poses.h"
#include "chapters/level_clip.h"
#include "props/scenic_prop.h"

namespace book {

namespace {

// --- frame actions

// A kitten that has got up reads above this.
constexpr int kUp = 350;

// There is no `ostacolo`: the lily pad opens the chapter in its place, and the
// lily pad and the log are held and played on the frames below.
constexpr FrameRow kFrames[] = {
    // stage 1: at the river
    {.at = 8, .then = childPlayFrom("ninfea_salta", "ostacolo")},
    {.at = 8, .then = childHoldAt("tronco_fiume", 1)},
    {.at = 8, .then = playFrom("s4_start_gattone")},
    {.at = 35, .then = playFrom("s4_start_gattino")},
    {.at = 52, .then = holdAt("s4_start_gattone")},
    {.at = 67, .then = before(Cat::little, "clickGattinoBefore2s4", "s4_seleziona_gattino")},
    {.at = 77, .then = setUp("2s4")},
    // the big cat's try: it falls in and comes back dried off
    {.at = 98, .then = track("SCENA_4_Bigdaquandoparteasciugato")},
    {.at = 98, .then = childHoldAt("ninfea_salta", 1)},
    {.at = 98, .then = armTap("alzaGattino1S4")},
    {.at = 352, .when = catBelow(Cat::little, kUp), .then = holdAt("s4_start_gattone")},
    // A kitten that reads exactly 350 in between plays on into its step all the same.
    {.at = 359, .when = catAbove(Cat::little, kUp), .then = holdAt("s4_start_gattino")},
    {.at = 376, .then = setUp("1s4")},
    {.at = 376, .then = childPlayFrom("ninfea_salta", 1)},
    // the kitten hops over the pads to the log
    {.at = 380, .then = childHoldAt("ninfea_salta", 1)},
    {.at = 380, .then = childHoldAt("tronco_fiume", 1)},
    {.at = 380, .then = track("SCENA_4_Smalldaquandoparteaquandoarrivaaltronco")},
    // stage 2: at the log
    {.at = 656, .then = setUp("3s4")},
    {.at = 656, .then = childHoldAt("ninfea_salta", 1)},
    {.at = 656, .then = childPlayOn("tronco_fiume")},
    {.at = 658, .then = track("SCENA_4_Smallspingealbero")},
    {.at = 848, .then = playFrom("s4_azione5")},
    {.at = 861, .then = setUp("5S4bb")},
    // exit: the big cat goes over on the fallen tree
    {.at = 871, .then = homeIcon()},
    {.at = 881, .then = track("SCENA_4_Bigsultronco")},
    {.at = 952, .then = stopAllSounds()},
    {.at = 953, .then = music()},
    {.at = 983, .then = sound("GATTONEMIAGOLIO2")},
    {.at = 1004, .then = saveCats()},
    {.at = 1004, .then = leave()},
    // Reached only if the story timeline did not move on.
    {.at = 1145, .then = stopAllSounds()},
    {.at = 1145, .then = stop()},
};

// --- steps
//
// At the log the kitten alone is armed, and the big cat is held still on the
// bank; then the big cat alone, and the kitten, over on the far bank, is left
// as it stands.
constexpr StepDef kSteps[] = {
    {.name = "2s4", .frame = 77, .startLabel = "s4_start_gattone", .active = Cat::big,
     .swipe = "azioneGattone2s4", .release = "clickGattone2s4", .guard = "flag4_1",
     .other = press(Cat::little, "clickGattino2s4", "s4_seleziona_gattino"),
     .start = press("btn_attivo", "azioneBottoneGattino2s4", "s4_azione1_gattone"),
     .remover = "removeListener_2S4"},
    {.name = "1s4", .frame = 376, .startLabel = "s4_start_gattino", .active = Cat::little,
     .swipe = "azioneGattino1s4", .release = "clickGattino1s4", .guard = "flag4_2",
     .other = press(Cat::big, "clickGattone1s4", "s4_seleziona_gattone"),
     .start = press("btn_attivo", "azioneBottoneGattino1s4", "s4_azione1_gattino"),
     .remover = "removeListener_1S4"},
    {.name = "3s4", .frame = 656, .active = Cat::little,
     .swipe = "azioneGattino3s4", .release = "clickGattino3s4", .guard = "flag24",
     .bigStandby = {}, .bigHold = 1,
     .start = press("btn_attivo", "azioneBottoneGattino3s4", "s4_azione2"),
     .remover = "removeListener_3s4"},
    {.name = "5S4bb", .frame = 861, .active = Cat::big,
     .swipe = "azioneGattone5S4bb", .release = "clickGattone5S4bb", .guard = "flag4_5",
     .littleStandby = {},
     .start = press("btn_attivo", "clickGattone5S4", "s4_azione6"),
     .remover = "removeListener_5S4bb"},
};

// --- the reaction tap on the kitten during the big cat's try: it stays

constexpr ReactionTap kTaps[] = {
    {.name = "alzaGattino1S4", .cat = Cat::little, .label = "gattino_si_alza"},
};

// --- the tries' tracks (the interlude's music comes from the chapter registry)

constexpr TrackDef kTracks[] = {
    {"SCENA_4_Bigdaquandoparteasciugato", "SCENA_4_Bigdaquandoparteasciugato"},
    {"SCENA_4_Smalldaquandoparteaquandoarrivaaltronco", "SCENA_4_Smalldaquandoparteaquandoarrivaaltronco"},
    {"SCENA_4_Smallspingealbero", "SCENA_4_Smallspingealbero"},
    {"SCENA_4_Bigsultronco", "SCENA_4_Bigsultronco"},
};

// --- the cats' poses in the tries (their paths are the timeline's keyframes)

using pose::hold;
using pose::noIdle;
constexpr FrameRow kPoses[] = {
    // A selection that cuts the big cat's try short finds it mid-pose.
    hold(20, Cat::big, pose::stand),
    // the big cat: a crouch, the leap, the landing; it sinks, wades, climbs out and shakes
    noIdle(78, Cat::big),
    hold(98, Cat::big, pose::duck), hold(104, Cat::big, pose::stretch), hold(118, Cat::big, pose::stand),
    hold(124, Cat::big, pose::squash), hold(130, Cat::big, pose::fall), hold(150, Cat::big, pose::lookUp),
    hold(216, Cat::big, pose::climb), hold(242, Cat::big, pose::squash), hold(246, Cat::big, pose::stretch),
    hold(250, Cat::big, pose::squash), hold(254, Cat::big, pose::stretch), hold(258, Cat::big, pose::squash),
    hold(262, Cat::big, pose::stretch), hold(266, Cat::big, pose::squash), hold(270, Cat::big, pose::stretch),
    hold(274, Cat::big, pose::squash), hold(278, Cat::big, pose::stand), hold(296, Cat::big, pose::happy),
    hold(336, Cat::big, pose::stand),
    // the kitten gets up and hops from pad to pad, then leaps onto the log
    hold(377, Cat::little, pose::stretch), hold(381, Cat::little, pose::stand),
    hold(410, Cat::little, pose::duck), hold(413, Cat::little, pose::stretch), hold(420, Cat::little, pose::squash),
    hold(424, Cat::little, pose::stand), hold(462, Cat::little, pose::duck), hold(465, Cat::little, pose::stretch),
    hold(474, Cat::little, pose::squash), hold(478, Cat::little, pose::stand), hold(516, Cat::little, pose::duck),
    hold(519, Cat::little, pose::stretch), hold(528, Cat::little, pose::squash), hold(532, Cat::little, pose::stand),
    hold(575, Cat::little, pose::duck), hold(580, Cat::little, pose::stretch), hold(609, Cat::little, pose::squash),
    hold(614, Cat::little, pose::stand),
    // it pushes the leaning tree till it falls, then goes over it to the far bank
    noIdle(657, Cat::little),
    hold(690, Cat::little, pose::climb), hold(770, Cat::little, pose::fall), hold(782, Cat::little, pose::squash),
    hold(786, Cat::little, pose::stand), hold(800, Cat::little, pose::duck), hold(803, Cat::little, pose::stretch),
    hold(812, Cat::little, pose::squash), hold(815, Cat::little, pose::stand), hold(840, Cat::little, pose::duck),
    hold(843, Cat::little, pose::stretch), hold(846, Cat::little, pose::squash), hold(851, Cat::little, pose::stand),
    // the big cat hops onto the fallen tree and down on the far side
    noIdle(862, Cat::big),
    hold(881, Cat::big, pose::duck), hold(886, Cat::big, pose::stretch), hold(902, Cat::big, pose::squash),
    hold(906, Cat::big, pose::stand), hold(940, Cat::big, pose::stretch), hold(949, Cat::big, pose::squash),
};

constexpr LevelTable kTable{.frames = kFrames, .steps = kSteps, .taps = kTaps, .tracks = kTracks, .poses = kPoses};

// The props, which run on and round once playing: the lily pad bobs, the log
// rolls, the fallen tree splashes as it lands.
constexpr PropStep kNinfea[] = {step::sound(56, "SCENA_4_Ninfea")};
constexpr PropStep kTronco[] = {step::sound(33, "SCENA_4_troncosimuove")};
constexpr PropStep kTroncoAcqua[] = {step::sound(22, "SCENA_4_tronconellago")};

}  // namespace

void registerChapter4(rt::ClipFactory& factory) {
    addLevel<kTable>(factory, "SC04_FIUME_265");
    factory.add("OBJ_NINFEA_269", makeProp<kNinfea>);
    factory.add("OBJ_tronco_266", makeProp<kTronco>);
    factory.add("OBJ_TRONCO_acqua_298", makeProp<kTroncoAcqua>);
}

}  // namespace book
