#include "chapters/sc08_cane.h"

#include "chapters/cane_dorme.h"
#include "chapters/level_clip.h"
#include "props/scenic_prop.h"
#include "runtime/stage.h"

namespace book {

namespace {

// --- the dog's frames, carried across the stretches that place it afresh

constexpr Act kSaveDog = saveFrame("cane", &StoryGlobals::cane_frame);
constexpr Act kSaveDogHead = saveFrame("cane.testa_cane", &StoryGlobals::cane_testa_frame);
constexpr Act kDogOn = childFromSaved("cane", &StoryGlobals::cane_frame);
constexpr Act kDogHeadOn = childFromSaved("cane.testa_cane", &StoryGlobals::cane_testa_frame);

// A selection press keeps the dog's frames before it hands the turn over.
void saveDog(LevelClip& level) {
    level.run(kSaveDog);
    level.run(kSaveDogHead);
}

constexpr StepInput savingDog(StepInput in) {
    in.first = saveDog;
    return in;
}

// --- frame actions

// The raised kitten's bound.
constexpr int kUp = 350;

constexpr FrameRow kFrames[] = {
    // stage 1: past the dog
    {.at = 11, .then = childPlayFrom("ostacolo", "ostacolo")},
    {.at = 11, .then = kSaveDog},
    {.at = 11, .then = kSaveDogHead},
    {.at = 11, .then = playFrom("s8_start_gattone")},
    {.at = 21, .then = playFrom("s8_start_gattino")},
    {.at = 33, .then = holdAt("s8_start_gattone")},
    {.at = 38, .then = kDogOn},
    {.at = 38, .then = kDogHeadOn},
    {.at = 44, .then = setUp("2s8")},
    // the big cat's try: it creeps at the dog, which wakes
    {.at = 62, .then = stopAllSounds()},
    {.at = 62, .then = armTap("alzaGattino1S8")},
    {.at = 62, .then = track("SCENA_8_Bigazionecane")},
    {.at = 82, .when = catBelow(Cat::little, kUp), .then = childPlayFrom("S_GATTINO", "gattino_guarda_cane")},
    {.at = 128, .then = sound("MIAGOLIOOSTACOLO")},
    {.at = 202, .when = catBelow(Cat::little, kUp), .then = holdAt("s8_start_gattone")},
    // A kitten reading exactly 350 at 202 and no more at 211 plays on into its step.
    {.at = 211, .when = catAbove(Cat::little, kUp), .then = holdAt("s8_start_gattino")},
    {.at = 214, .then = kDogOn},
    {.at = 214, .then = kDogHeadOn},
    {.at = 219, .then = setUp("1s8")},
    // the kitten tiptoes past
    {.at = 277, .then = track("SCENA_8_Smallazionecane")},
    // exit
    {.at = 387, .then = homeIcon()},
    {.at = 404, .then = stopAllSounds()},
    {.at = 414, .then = stopAllSounds()},
    {.at = 415, .then = music()},
    {.at = 447, .then = gestures()},
    {.at = 447, .then = soundPress(Cat::big, "saltone711_audio", "GATTONESUSSURRO2")},
    {.at = 447, .then = soundPress(Cat::little, "saltone722D_audio", "GATTINOSUSSURRA1")},
    {.at = 615, .then = removePress("B_GATTONE", "saltone711_audio")},
    {.at = 615, .then = removePress("S_GATTINO", "saltone722D_audio")},
    {.at = 615, .then = saveCats()},
    {.at = 615, .then = leave()},
    // Reached only if the story timeline did not move on.
    {.at = 734, .then = stopAllSounds()},
    {.at = 734, .then = stop()},
};

// --- steps
//
// Both are selection steps whose set also holds a press on the dog, which
// wakes it for a moment while it is early enough in its sleep; the bound
// differs between the two.
constexpr StepDef kSteps[] = {
    {.name = "2s8", .frame = 44, .startLabel = "s8_start_gattone", .active = Cat::big,
     .swipe = "azioneGattone2s8", .release = "clickGattone2s8", .guard = "flag8_1",
     .other = savingDog(press(Cat::little, "clickGattino2s8", "s8_seleziona_gattino")),
     .start = press("btn_attivo", "azioneBottoneGattino2s8", "s8_azione1_gattone"),
     .tap = {.on = "cane", .handler = "azioneBottoneGattino2s8cane", .below = 170, .label = "sveglia_cane"},
     .remover = "removeListener_2S8"},
    {.name = "1s8", .frame = 219, .startLabel = "s8_start_gattino", .active = Cat::little,
     .swipe = "azioneGattino1s8", .release = "clickGattino1s8", .guard = "flag8_2",
     .other = savingDog(press(Cat::big, "clickGattone1s8", "s8_seleziona_gattone")),
     .start = press("btn_attivo", "azioneBottoneGattino1s8", "s8_azione1_gattino"),
     .tap = {.on = "cane", .handler = "azioneBottoneGattino3s8cane", .below = 56, .label = "sveglia_cane"},
     .remover = "removeListener_1S8"},
};

// --- the kitten's raise during the big cat's try; it stays armed

constexpr ReactionTap kTaps[] = {
    {.name = "alzaGattino1S8", .cat = Cat::little, .label = "gattino_si_alza"},
};

// --- the tries' tracks (the interlude's music comes from the chapter registry)

constexpr TrackDef kTracks[] = {
    {"SCENA_8_Bigazionecane", "SCENA_8_Bigazionecane"},
    {"SCENA_8_Smallazionecane", "SCENA_8_Smallazionecane"},
};

constexpr LevelTable kTable{.frames = kFrames, .steps = kSteps, .taps = kTaps, .tracks = kTracks};

// The still dog of the big cat's try: its head set at rest.
constexpr PropStep kBloccoCane[] = {step::stop(1), step::childHoldAt(1, "testa", 1)};
// The light switch has no stop of its own: it loops and sounds each time round.
constexpr PropStep kInterruttore[] = {step::sound(71, "SCENA_8_interruttoresalta")};
// The dog's rug: it ripples when the chapter points at it, then lies flat.
constexpr PropStep kTappeto[] = {step::stop(1), step::holdAtFrame(40, 1)};

}  // namespace

void registerChapter8(rt::ClipFactory& factory) {
    addLevel<kTable>(factory, "SC08_CANE_506");
    factory.add<CANE_dorme_508>("CANE_dorme_508");
    factory.add("blocco_cane_492", makeProp<kBloccoCane>);
    factory.add("OBJ_INTERRUTTORE_507", makeProp<kInterruttore>);
    factory.add("OSTACOLO_tappeto_515", makeProp<kTappeto>);
}

}  // namespace book
