#include "chapters/sc06_irrigatore.h"

#include "chapters/level_clip.h"
#include "chapters/sc06_suono_irrigatore.h"
#include "props/scenic_prop.h"

namespace book {

namespace {

// --- frame actions

// The big cat counts as raised above this frame of its seated clip.
constexpr int kUp = 350;

constexpr FrameRow kFrames[] = {
    // The fountain sounds from the first frame: its clip's frame 3 starts it.
    {.at = 1, .then = childPlayFrom("suono_irrigatore", 2)},
    {.at = 13, .then = playFrom("s6_start_gattino")},
    // the selection stretches' returns
    {.at = 40, .then = holdAt("s6_start_gattino")},
    {.at = 56, .then = holdAt("s6_start_gattone")},
    {.at = 66, .then = holdAt("s6_start_gattino")},
    {.at = 82, .then = holdAt("s6_start_gattino")},
    {.at = 96, .then = setUp("1s6")},
    // the kitten bounces off the fountain
    {.at = 106, .then = track("SCENA_6_gattinorimbalzasufontana")},
    {.at = 118, .then = armTap("alzaGattone1S6b")},
    {.at = 191, .when = catAbove(Cat::big, kUp), .then = holdAt("s6_start_gattone")},
    {.at = 204, .then = holdAt("s6_start_gattino")},
    // the big cat's selection
    {.at = 218, .then = before(Cat::little, "clickGattinoBefore2s6", "s6_seleziona_gattino")},
    {.at = 224, .then = holdAt("s6_start_gattone")},
    {.at = 232, .then = setUp("2s6")},
    // the big cat turns the sprinkler off
    {.at = 245, .then = track("SCENA_6_Bigazioneirrigatore")},
    {.at = 314, .then = childHoldAt("suono_irrigatore", "stop_fontana")},
    {.at = 315, .then = childHoldAt("suono_irrigatore", 1)},
    {.at = 319, .then = childHoldAt("suono_irrigatore", "stop_notification_fontana")},
    // exit
    {.at = 339, .then = homeIcon()},
    {.at = 339, .then = stopAllSounds()},
    {.at = 339, .then = sound("SCENA_3_Bigsaltasulramo_miagolio")},
    {.at = 348, .then = music()},
    {.at = 467, .then = saveCats()},
    {.at = 467, .then = leave()},
    // Reached only if the story timeline did not move on.
    {.at = 655, .then = stopAllSounds()},
    {.at = 655, .then = stop()},
};

// --- steps
//
// The big cat's try takes off the kitten's Before handler if the child left
// it unused: a press on the kitten during the try would otherwise replay the
// kitten's selection and undo the big cat's success, fountain and all.
constexpr StepDef kSteps[] = {
    {.name = "1s6", .frame = 96, .startLabel = "s6_start_gattino", .active = Cat::little,
     .swipe = "azioneGattino1s6", .release = "clickGattino1s6", .guard = "flag6_1",
     .other = press(Cat::big, "clickGattone1s6", "s6_seleziona_gattone"),
     .start = press("btn_attivo", "azioneBottoneGattino1s6", "s6_azione1_gattino"),
     .remover = "removeListener_1S6"},
    {.name = "2s6", .frame = 232, .startLabel = "s6_start_gattone", .active = Cat::big,
     .swipe = "azioneGattone2s6", .release = "clickGattone2s6", .guard = "flag6_2",
     .other = press(Cat::little, "clickGattino2s6", "s6_seleziona_gattino"),
     .start = press("btn_attivo", "azioneBottoneGattino2s6", "s6_azione1_gattone"),
     .remover = "removeListener_2S6", .tryDropsBefore = "clickGattinoBefore2s6"},
};

// --- the reaction tap on the seated big cat during the kitten's try

constexpr ReactionTap kTaps[] = {
    {.name = "alzaGattone1S6b", .cat = Cat::big, .label = "gattone_si_alza"},
};

// --- the tries' tracks (the fountain's is its own clip's; the interlude's
// music comes from the chapter registry)

constexpr TrackDef kTracks[] = {
    {"SCENA_6_gattinorimbalzasufontana", "SCENA_6_gattinorimbalzasufontana"},
    {"SCENA_6_Bigazioneirrigatore", "SCENA_6_Bigazioneirrigatore"},
};

constexpr LevelTable kTable{.frames = kFrames, .steps = kSteps, .taps = kTaps, .tracks = kTracks};

// The sprinkler has no stop of its own: it goes round and round, ticking each
// time it passes its frame 40.
constexpr PropStep kIrrigatore[] = {step::sound(40, "SCENA_6_irrigatore")};

}  // namespace

void registerChapter6(rt::ClipFactory& factory) {
    addLevel<kTable>(factory, "SC06_IRRIGATORE_372");
    factory.add("OBJ_IRRIGATORE_374", makeProp<kIrrigatore>);
    factory.add("SCENA_6_suono_irrigatore_367",
                []() -> std::unique_ptr<rt::Clip> { return std::make_unique<SCENA_6_suono_irrigatore_367>(); });
}

}  // namespace book
