#include "chapters/sc07_porta.h"

#include "chapters/level_clip.h"
#include "props/scenic_prop.h"

namespace book {

namespace {

// --- frame actions

// The kitten counts as raised above this frame of its seated clip.
constexpr int kUp = 350;

constexpr FrameRow kFrames[] = {
    {.at = 8, .then = childPlayFrom("ostacolo", "ostacolo")},
    {.at = 8, .then = playFrom("s7_start_gattone")},
    // A pick of either cat, behind the opening's jump: only a level led into
    // frames 9 to 11 waits here.
    {.at = 11, .then = setUp("s7")},
    // the selection stretches' returns
    {.at = 31, .then = playFrom("s7_start_gattino")},
    {.at = 48, .then = holdAt("s7_start_gattone")},
    {.at = 60, .then = setUp("2s7")},
    // the big cat's try at the door
    {.at = 74, .then = track("SCENA_7_Bigazioneporta")},
    {.at = 83, .then = armTap("alzaGattino1S7")},
    {.at = 313, .when = catBelow(Cat::little, kUp), .then = holdAt("s7_start_gattone")},
    // A kitten that reads exactly 350 at both tests plays on into its step.
    {.at = 322, .when = catAbove(Cat::little, kUp), .then = holdAt("s7_start_gattino")},
    {.at = 333, .then = setUp("1s7")},
    // the kitten slips through the cat flap and opens the door
    {.at = 350, .then = track("SCENA_7_Smallazioneporta")},
    {.at = 517, .then = setUp("3S13")},
    // exit
    {.at = 527, .then = homeIcon()},
    {.at = 527, .then = stopAllSounds()},
    {.at = 528, .then = music()},
    {.at = 576, .then = leave()},
    // Reached only if the story timeline did not move on.
    {.at = 671, .then = stopAllSounds()},
    {.at = 671, .then = stop()},
};

// --- steps
//
// The pick of frame 11 and step 3S13 leave the cats as they are. In 3S13 the
// big cat's turn is started by a press on the big cat or on the door, both
// one handler; the step has no remover of its own: the handler takes both
// presses off before it plays on.
constexpr StepDef kSteps[] = {
    {.name = "s7", .frame = 11, .active = Cat::big, .bigStandby = {}, .littleStandby = {}, .gestures = false,
     .other = press(Cat::little, "clickGattino_s7", "s7_gattino"),
     .start = press(Cat::big, "clickGattone_s7", "s7_gattone")},
    {.name = "2s7", .frame = 60, .startLabel = "s7_start_gattone", .active = Cat::big,
     .swipe = "azioneGattone2s7", .release = "clickGattone2s7", .guard = "flag7_1",
     .other = press(Cat::little, "clickGattino2s7", "s7_seleziona_gattino"),
     .start = press("btn_attivo", "azioneBottoneGattino2s7", "s7_azione1_gattone"),
     .remover = "removeListener_2S7"},
    {.name = "1s7", .frame = 333, .startLabel = "s7_start_gattino", .active = Cat::little,
     .swipe = "azioneGattino1s7", .release = "clickGattino1s7", .guard = "flag7_2",
     .other = press(Cat::big, "clickGattone1s7", "s7_seleziona_gattone"),
     .start = press("btn_attivo", "azioneBottoneGattino1s7", "s7_azione1_gattino"),
     .remover = "removeListener_1S7"},
    {.name = "3S13", .frame = 517, .active = Cat::big, .bigStandby = {}, .littleStandby = {},
     .start = press(Cat::big, "clickGattone3S13", "s13_azione2"),
     .start2 = press("btn_attivo_porta", "clickGattone3S13", "s13_azione2")},
};

// --- the reaction tap on the seated kitten during the big cat's try

constexpr ReactionTap kTaps[] = {
    {.name = "alzaGattino1S7", .cat = Cat::little, .label = "gattino_si_alza"},
};

// --- the tries' tracks (the interlude's music comes from the chapter registry)

constexpr TrackDef kTracks[] = {
    {"SCENA_7_Bigazioneporta", "SCENA_7_Bigazioneporta"},
    {"SCENA_7_Smallazioneporta", "SCENA_7_Smallazioneporta"},
};

constexpr LevelTable kTable{.frames = kFrames, .steps = kSteps, .taps = kTaps, .tracks = kTracks};

// The cat flap has no stop of its own: placed where a cat pushes it, it swings
// and clacks each time it passes its frame 69.
constexpr PropStep kGattaiola[] = {step::sound(69, "SCENA_7_Gattaiola")};

}  // namespace

void registerChapter7(rt::ClipFactory& factory) {
    addLevel<kTable>(factory, "SC07_PORTA_431");
    factory.add("OBJ_GATTAIOLA_432", makeProp<kGattaiola>);
}

}  // namespace book
