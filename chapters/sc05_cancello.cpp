#include "chapters/sc05_cancello.h"

#include "chapters/cat_poses.h"
#include "chapters/level_clip.h"
#include "props/scenic_prop.h"

namespace book {

namespace {

// --- frame actions

// A big cat that has got up reads above this.
constexpr int kUp = 350;

// `ostacolo` is the loose plank by the gate. The labels of the last stage
// begin with "s9_", and are this chapter's like the others.
constexpr FrameRow kFrames[] = {
    // stage 1: at the gate
    {.at = 8, .then = childPlayFrom("ostacolo", "ostacolo")},
    {.at = 8, .then = playFrom("s5_start_gattino")},
    {.at = 29, .then = holdAt("s5_start_gattino")},
    {.at = 45, .then = holdAt("s5_start_gattone")},
    {.at = 55, .then = holdAt("s5_start_gattino")},
    {.at = 67, .then = before(Cat::big, "clickGattoneBefore1s5", "s5_seleziona_gattone")},
    {.at = 73, .then = holdAt("s5_start_gattino")},
    {.at = 90, .then = setUp("1s5")},
    // the kitten's try, which fails
    {.at = 97, .then = armTap("alzaGattone1S5")},
    {.at = 97, .then = track("SCENA_5_Smallazionecancello")},
    {.at = 113, .then = armTap("alzaGattone1S5b")},
    // A big cat reading exactly 350 has not got up.
    {.at = 322, .when = catAbove(Cat::big, kUp), .then = holdAt("s5_start_gattone")},
    {.at = 333, .then = holdAt("s5_start_gattino")},
    {.at = 351, .then = before(Cat::little, "clickGattinoBefore2s5", "s5_seleziona_gattino")},
    {.at = 358, .then = holdAt("s5_start_gattone")},
    {.at = 363, .then = setUp("2s5")},
    // the big cat opens the gate
    {.at = 383, .then = track("SCENA_5_Bigazionecancello")},
    {.at = 482, .then = playFrom("s9_seleziona_gattino2")},
    // stage 2: through the gate
    {.at = 499, .then = setUp("1S99")},
    // exit
    {.at = 505, .then = homeIcon()},
    {.at = 505, .then = stopAllSounds()},
    {.at = 506, .then = sound("GATTINOMIAGOLIO2")},
    {.at = 508, .then = music()},
    {.at = 562, .then = saveCats()},
    {.at = 562, .then = leave()},
    // Reached only if the story timeline did not move on.
    {.at = 636, .then = stopAllSounds()},
    {.at = 636, .then = stop()},
};

// --- steps
//
// The big cat's try succeeds, so it takes off the kitten's Before handler if
// the child left it unused: a press on the kitten while the gate opens would
// otherwise replay the kitten's selection and shut the gate again.
constexpr StepDef kSteps[] = {
    {.name = "1s5", .frame = 90, .startLabel = "s5_start_gattino", .active = Cat::little,
     .swipe = "azioneGattino1s5", .release = "clickGattino1s5", .guard = "flag5_1",
     .other = press(Cat::big, "clickGattone1s5", "s5_seleziona_gattone"),
     .start = press("btn_attivo", "azioneBottoneGattino1s5", "s5_azione1_gattino"),
     .remover = "removeListener_1S5"},
    {.name = "2s5", .frame = 363, .startLabel = "s5_start_gattone", .active = Cat::big,
     .swipe = "azioneGattone2s5", .release = "clickGattone2s5", .guard = "flag5_2",
     .other = press(Cat::little, "clickGattino2s5", "s5_seleziona_gattino"),
     .start = press("btn_attivo", "azioneBottoneGattino2s5", "s5_azione1_gattone"),
     .remover = "removeListener_2S5", .tryDropsBefore = "clickGattinoBefore2s5"},
    {.name = "1S99", .frame = 499, .active = Cat::little,
     .swipe = "azioneGattino1S99", .release = "clickGattino1S99", .guard = "flag5_3",
     .start = press("btn_attivo", "azioneBottoneGattino1S99", "s9_azione2"),
     .remover = "removeListener_1S99"},
};

// --- the reaction taps on the seated big cat during the kitten's try: both stay,
// and one press runs both

constexpr ReactionTap kTaps[] = {
    {.name = "alzaGattone1S5", .cat = Cat::big, .label = "gattone_si_alza"},
    {.name = "alzaGattone1S5b", .cat = Cat::big, .label = "gattone_si_alza"},
};

// --- the tries' tracks (the interlude's music comes from the chapter registry)

constexpr TrackDef kTracks[] = {
    {"SCENA_5_Smallazionecancello", "SCENA_5_Smallazionecancello"},
    {"SCENA_5_Bigazionecancello", "SCENA_5_Bigazionecancello"},
};

// --- the cats' poses in the tries (their paths are the timeline's keyframes)

using pose::hold;
using pose::noIdle;
constexpr FrameRow kPoses[] = {
    // the kitten bumps the gate, looks up at the latch, jumps at it, climbs the plank and falls off
    noIdle(91, Cat::little),
    hold(130, Cat::little, pose::squash), hold(134, Cat::little, pose::stand), hold(140, Cat::little, pose::lookUp),
    hold(168, Cat::little, pose::stand), hold(170, Cat::little, pose::duck), hold(174, Cat::little, pose::stretch),
    hold(186, Cat::little, pose::fall), hold(192, Cat::little, pose::squash), hold(196, Cat::little, pose::stand),
    hold(212, Cat::little, pose::climb), hold(243, Cat::little, pose::fall), hold(252, Cat::little, pose::squash),
    hold(256, Cat::little, pose::stand),
    // A selection that cuts the kitten's try short finds it mid-pose.
    hold(340, Cat::little, pose::stand),
    // the big cat rears up against the gate and works the latch
    noIdle(364, Cat::big),
    hold(398, Cat::big, pose::climb), hold(456, Cat::big, pose::squash), hold(460, Cat::big, pose::stand),
};

constexpr LevelTable kTable{.frames = kFrames, .steps = kSteps, .taps = kTaps, .tracks = kTracks, .poses = kPoses};

// The gate creaks as it swings, the plank knocks as it wobbles; the plank goes
// round its wobble for as long as it plays.
constexpr PropStep kCancello[] = {step::sound(90, "SCENA_5_cancellosimuove")};
constexpr PropStep kAsse[] = {step::sound(97, "SCENA_5_assetraballa"), step::playFromFrame(132, 1)};

}  // namespace

void registerChapter5(rt::ClipFactory& factory) {
    addLevel<kTable>(factory, "SC05_CANCELLO_335");
    factory.add("OBJ_CANCELLO_363", makeProp<kCancello>);
    factory.add("OBJ_ASSE_336", makeProp<kAsse>);
}

}  // namespace book
