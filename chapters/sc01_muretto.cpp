#include "chapters/sc01_muretto.h"

#include "chapters/level_clip.h"
#include "props/scenic_prop.h"

namespace book {

namespace {

// --- frame actions

// Raised-cat window of the failed tries' tests.
constexpr int kUp = 350;
constexpr int kUpBelow = 380;

constexpr FrameRow kFrames[] = {
    // stage 1: in front of the wall
    {.at = 1, .then = childPlayFrom("ostacolo", "ostacolo")},
    {.at = 9, .then = holdAt("s1_start_gattino")},
    {.at = 27, .then = holdAt("s1_start_gattino")},
    {.at = 43, .then = holdAt("s1_start_gattone")},
    {.at = 79, .then = holdAt("s1_start_gattino")},
    {.at = 105, .then = before(Cat::big, "clickGattoneBefore1S1", "s1_seleziona_gattone")},
    {.at = 110, .then = holdAt("s1_start_gattino")},
    {.at = 123, .then = setUp("1S1")},
    // the kitten's first try
    {.at = 171, .then = armTap("alzaGattone1lvl1")},
    {.at = 171, .then = track("SCENA_1_saltoetentativo")},
    {.at = 186, .when = catBelow(Cat::big, kUp), .then = childPlayFrom("B_GATTONE", "gattone_guarda_gattino")},
    {.at = 243, .when = catBetween(Cat::big, kUp, kUpBelow), .then = holdAt("s1_start_gattone")},
    // Between the two tests a cat that reads exactly 350 or 380 plays on into
    // the big cat's step as well.
    {.at = 250, .when = catOutside(Cat::big, kUp, kUpBelow), .then = holdAt("s1_start_gattino")},
    {.at = 264, .then = before(Cat::little, "clickGattinoBefore2S1", "s1_seleziona_gattino")},
    {.at = 281, .then = setUp("2S1")},
    // the big cat jumps onto the wall
    {.at = 323, .then = armTap("alzaGattino1S2AA")},
    {.at = 323, .then = track("SCENA_1_Bigchesaltasulmuro")},
    {.at = 356, .when = catBelow(Cat::little, kUp),
     .then = childPlayFrom("S_GATTINO", "gattino_guarda_gattone_salta")},
    {.at = 403, .when = catAbove(Cat::little, kUp), .then = playFrom("s1_sel_a2_gattino_selezionato")},
    // stage 2: the big cat on the wall
    {.at = 416, .then = setUp("5S1")},
    {.at = 416, .then = childPlayFrom("ostacolo", "ostacolo")},
    {.at = 426, .then = playFrom("s1_sel_a2_gattino_stop")},
    {.at = 447, .then = setUp("6S1")},
    // the kitten's second try
    {.at = 460, .then = armTap("alzaGattone1S1SopraMuro")},
    {.at = 460, .then = track("SCENA_1_saltoetentativo2")},
    {.at = 466, .when = catBelow(Cat::big, kUp), .then = childPlayFrom("B_GATTONE", "gattone_guarda_gattino")},
    {.at = 532, .when = catBetween(Cat::big, kUp, kUpBelow), .then = holdAt("s1_sel_a2_gattone")},
    {.at = 538, .then = holdAt("s1_sel_a2_gattino_stop")},
    {.at = 566, .then = holdAt("s1_sel_a2_gattone")},
    // the big cat pushes the bricks down
    {.at = 578, .then = track("SCENA_1_bigchespingemattoniemattonichecadono")},
    // exit
    {.at = 716, .then = homeIcon()},
    {.at = 716, .then = stopAllSounds()},
    {.at = 717, .then = music()},
    {.at = 773, .then = saveCats()},
    {.at = 773, .then = leave()},
    // Reached only if the story timeline did not move on.
    {.at = 789, .then = stopAllSounds()},
    {.at = 789, .then = stop()},
};

// --- steps
//
// The two in front of the wall play both cats back to their standby; on the
// wall the big cat returns to its wall standby and, facing the other way,
// mirrors its swipes. Step 5S1 has no remover function of its own: its
// handlers take the same set away inline. The big cat's jump takes off the
// kitten's Before handler if the child left it unused: otherwise the press
// that raises the kitten during the jump would also replay the kitten's
// selection and undo the jump.
constexpr StepDef kSteps[] = {
    {.name = "1S1", .frame = 123, .startLabel = "s1_start_gattino", .active = Cat::little,
     .swipe = "azioneGattino1S1", .release = "clickGattino1S1", .guard = "flag1",
     .other = press(Cat::big, "clickGattone1S1", "s1_seleziona_gattone"),
     .start = press("btn_attivo", "azioneBottoneGattino1S1", "s1_azione1_gattino"),
     .remover = "removeListener_1S1"},
    {.name = "2S1", .frame = 281, .startLabel = "s1_start_gattone", .active = Cat::big,
     .swipe = "azioneGattone2S1", .release = "clickGattone2S1", .guard = "flag",
     .other = press(Cat::little, "clickGattino2S1", "s1_seleziona_gattino"),
     .start = press("btn_attivo", "azioneBottoneGattino2S1", "s1_azione1_gattone"),
     .remover = "removeListener_2S1", .tryDropsBefore = "clickGattinoBefore2S1"},
    {.name = "5S1", .frame = 416, .startLabel = "s1_sel_a2_gattone", .active = Cat::big,
     .swipe = "azioneGattone5S1", .mapping = SwipeMapping::mirrored, .release = "clickGattone5S1",
     .guard = "flag_511", .bigStandby = "return_standby_muretto",
     .other = press(Cat::little, "clickGattino5S1", "s1_sel_a2_gattino"),
     .start = press("btn_attivo", "azioneBottoneGattino5S1", "s1_azione2_gattone")},
    {.name = "6S1", .frame = 447, .startLabel = "s1_sel_a2_gattino_stop", .active = Cat::little,
     .swipe = "azioneGattino6S1", .release = "clickGattino6S1", .guard = "flag1_6",
     .bigStandby = "return_standby_muretto",
     .other = press(Cat::big, "clickGattone6S1", "s1_sel_a3_gattone"),
     .start = press("btn_attivo", "azioneBottoneGattino6S1", "s1_azione2_gattino"),
     .remover = "removeListener_6S1"},
};

// --- reaction taps on the idle cat during the tries

constexpr ReactionTap kTaps[] = {
    {.name = "alzaGattone1lvl1", .cat = Cat::big, .frame = 350, .once = true},
    {.name = "alzaGattino1S2AA", .cat = Cat::little, .label = "gattino_si_alza"},
    {.name = "alzaGattone1S1SopraMuro", .cat = Cat::big, .label = "gattone_si_alza"},
};

// --- the tries' tracks (the interlude's music comes from the chapter registry)

constexpr TrackDef kTracks[] = {
    {"SCENA_1_saltoetentativo", "SCENA_1_saltoetentativo"},
    {"SCENA_1_Bigchesaltasulmuro", "SCENA_1_Bigchesaltasulmuro"},
    // The kitten's second try reuses the first try's sound.
    {"SCENA_1_saltoetentativo2", "SCENA_1_saltoetentativo"},
    {"SCENA_1_bigchespingemattoniemattonichecadono", "SCENA_1_bigchespingemattoniemattonichecadono"},
};

constexpr LevelTable kTable{.frames = kFrames, .steps = kSteps, .taps = kTaps, .tracks = kTracks};

// The loose bricks, placed over the stretch in which the big cat pushes them
// off the wall: their fall's sound comes on their frame 91.
constexpr PropStep kMattoni[] = {step::sound(91, "SCENA_1_mattonisaltello")};

}  // namespace

void registerChapter1(rt::ClipFactory& factory) {
    addLevel<kTable>(factory, "SC01_MURETTO_107");
    factory.add("OBJ_MATTONI_108", makeProp<kMattoni>);
}

}  // namespace book
