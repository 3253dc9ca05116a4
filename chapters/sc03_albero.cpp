#include "chapters/sc03_albero.h"

#include "chapters/level_clip.h"
#include "props/scenic_prop.h"

namespace book {

namespace {

// --- frame actions

// Any frame above this counts as a raised cat; there is no upper bound here.
constexpr int kUp = 350;

constexpr std::string_view kKittenBody = "S_GATTINO.corpo_s";

constexpr FrameRow kFrames[] = {
    // stage 1: on the ground
    {.at = 1, .then = playOn()},
    {.at = 1, .then = setFlag("gattino_flag", 0)},
    {.at = 93, .then = childPlayFrom("ostacolo", "ostacolo")},
    {.at = 93, .then = holdAt("s3_start_gattino")},
    // The big cat's selection leads to its step before or after the kitten's first try.
    {.at = 105, .when = flagIs("gattino_flag", 1), .then = holdAt("s3_start_gattone")},
    {.at = 105, .when = flagIs("gattino_flag", 0), .then = holdAt("s3_fermo_gattone")},
    {.at = 122, .then = setUp("2s3_b")},
    {.at = 161, .then = holdAt("s3_start_gattino")},
    {.at = 171, .then = setUp("1s3")},
    // the kitten's first try: out along the branch and back
    {.at = 179, .then = track("SCENA_3_Smalldaquandoparteaquandotornaindietro")},
    {.at = 179, .then = setFlag("gattino_flag", 1)},
    {.at = 179, .then = armTap("alzaGattone1S3")},
    {.at = 224, .then = removeTap("alzaGattone1S3")},
    {.at = 224, .then = armTap("alzaGattone1S33A")},
    {.at = 281, .then = childHoldAt(kKittenBody, "S_ostacolo_corpo")},
    {.at = 286, .then = childHoldAt(kKittenBody, "S_ostacolo_corpo")},
    {.at = 291, .then = childHoldAt(kKittenBody, "S_ostacolo_corpo")},
    {.at = 313, .then = childHoldAt(kKittenBody, 1)},
    // stage 2: the branch timer's steps, or straight to the big cat's
    {.at = 377, .when = catAbove(Cat::big, kUp), .then = holdAt("s3_start_gattone")},
    {.at = 378, .then = setUp("2s3_g_end")},
    {.at = 393, .then = armEarly("2s3_g")},
    {.at = 405, .then = setUp("2s3_g")},
    {.at = 460, .then = holdAt("selezione_gattino")},
    {.at = 475, .then = setUp("2S3")},
    // stage 3, the main ending: the big cat jumps onto the branch
    {.at = 498, .then = track("SCENA_3_Bigsaltasulramo")},
    {.at = 554, .then = childHoldAt("S_GATTINO", 20)},
    {.at = 554, .then = childHoldAt("S_GATTINO.gattino", 20)},
    {.at = 554, .then = childHoldAt("S_GATTINO.gattino.corpo", 20)},
    {.at = 580, .then = childPlayFrom("S_GATTINO", 49)},
    {.at = 580, .then = childPlayFrom("S_GATTINO.gattino", 49)},
    {.at = 580, .then = childPlayFrom("S_GATTINO.gattino.corpo", 49)},
    {.at = 590, .then = childHoldAt("S_GATTINO", 1)},
    {.at = 590, .then = childHoldAt("S_GATTINO.gattino", 1)},
    {.at = 590, .then = childHoldAt("S_GATTINO.gattino.corpo", 1)},
    {.at = 598, .then = homeIcon()},
    {.at = 598, .then = stopAllSounds()},
    {.at = 598, .then = sound("SCENA_3_Bigsaltasulramo_miagolio")},
    {.at = 608, .then = music()},
    // The first wood path places its cats afresh: no frames are saved.
    {.at = 683, .then = leave()},
    // the other ending, entered only by the branch timer's jump to "muovi_ramo"
    {.at = 787, .then = track("SCENA_3_ALTERNATIVO")},
    {.at = 820, .then = armTap("alzaGattino1S3")},
    {.at = 880, .when = catAbove(Cat::little, kUp), .then = holdAt("s3_gattino_selezionato_3"),
     .otherwise = playFrom("s3_gattino_seleziona_3")},
    {.at = 887, .then = playOn()},
    {.at = 898, .then = setUp("5s5")},
    {.at = 937, .then = track("SCENA_3_ALTERNATIVO_gattino")},
    // Unlike the main exit, the home icon's frame leaves the sounds playing.
    {.at = 1057, .then = homeIcon()},
    {.at = 1059, .then = track("Musica_TRANS_3bis")},
    {.at = 1123, .then = saveCats()},
    {.at = 1123, .then = leaveAlt()},
    // Reached only if the story timeline did not move on.
    {.at = 1143, .then = stopAllSounds()},
    {.at = 1143, .then = stop()},
};

// --- steps
//
// Stage 2's two kitten steps run the branch timer: left alone past its frame
// 100 the timer plays "muovi_ramo", the other ending, and the rest of the
// step's set stays armed through it, so the child can still send the kitten
// again or hand the turn over. In 2s3_g the big cat's press is armed at frame
// 393, before the step, and stands in for its selection. In 2S3 the kitten sits
// on the branch inside `ramo_con_gatto` and is reached only through it.
constexpr std::string_view kSecondGo = "SCENA_3_Smalldaquandoparteaquandotornaindietro_2avolta";

constexpr StepDef kSteps[] = {
    {.name = "2s3_b", .frame = 122, .startLabel = "s3_fermo_gattone", .active = Cat::big,
     .swipe = "azioneGattone2s3_b", .release = "clickGattone2s3_b", .guard = "flag3_1",
     .other = press(Cat::little, "clickGattino2s3_b", "s3_seleziona_gattino"),
     .start = press("btn_attivo", "azioneBottoneGattino2s3_b", "s3_b_azione1_gattone"),
     .remover = "removeListener_2s3_b", .removerHolds = {{{.path = "S_GATTINO"}}}},
    {.name = "1s3", .frame = 171, .startLabel = "s3_start_gattino", .active = Cat::little,
     .swipe = "azioneGattino1s3", .release = "clickGattino1s3", .guard = "flag3_2",
     .other = press(Cat::big, "clickGattone1s3", "s3_gattone"),
     .start = press("btn_attivo", "azioneBottoneGattino1s3", "s3_azione1_gattino"),
     .remover = "removeListener_1S3"},
    {.name = "2s3_g_end", .frame = 378, .active = Cat::little,
     .swipe = "azioneGattino2s3_g_end", .release = "clickGattino2s3_g_end", .guard = "flag3_3",
     .other = press(Cat::big, "clickGattone2s3_g_end", "s3_seleziona_gattone"),
     .start = {.on = "btn_attivo", .handler = "azioneBottoneGattino2s3_g_end", .label = "s3_loop_gattino",
               .sound = kSecondGo},
     .timer = {.on = "S_gattino_timer", .handler = "S_Timer_gattino2", .above = 100, .label = "muovi_ramo"},
     .remover = "removeListener_2s3_g_end", .removerHolds = {{{.path = "S_GATTINO"}, {.path = "B_GATTONE"}}}},
    {.name = "2s3_g", .frame = 405, .active = Cat::little,
     .swipe = "azioneGattino2s3_g", .release = "clickGattino2s3_g", .guard = "flag3_4",
     .other = {.on = "B_GATTONE", .handler = "clickGattone2s3_g", .label = "s3_seleziona_gattone", .armedEarly = true},
     .start = {.on = "btn_attivo", .handler = "azioneBottoneGattino2s3_g", .label = "s3_loop_gattino",
               .sound = kSecondGo},
     .timer = {.on = "S_gattino_timer", .handler = "S_Timer_gattino", .above = 100, .label = "muovi_ramo"},
     .remover = "removeListener_2s3_g", .removerHolds = {{{.path = "S_GATTINO"}, {.path = "B_GATTONE"}}}},
    {.name = "2S3", .frame = 475, .startLabel = "s3_start_gattone", .active = Cat::big,
     .swipe = "azioneGattone2s3", .release = "clickGattone2s3", .guard = "flag3_5", .littleStandby = {},
     .other = press("ramo_con_gatto", "clickGattino2s3", "s3_azione1_gattino_end"),
     .start = press("btn_attivo", "azioneBottoneGattino2s3", "s3_azione1_gattone"),
     .remover = "removeListener_2S3", .removerHolds = {{{.path = "ramo_con_gatto.S_GATTINO"}}}},
    {.name = "5s5", .frame = 898, .active = Cat::little,
     .swipe = "azioneGattino5s5", .release = "clickGattino5s51", .guard = "flag3_22", .bigStandby = {},
     .start = press("btn_attivo", "azioneBottoneGattino5s5", "s3_azione3"),
     .remover = "removeListener_5s5"},
};

// --- reaction taps on the idle cat

constexpr ReactionTap kTaps[] = {
    {.name = "alzaGattone1S3", .cat = Cat::big, .label = "gattone_si_alza"},
    {.name = "alzaGattone1S33A", .cat = Cat::big, .label = "gattone_si_alza"},
    {.name = "alzaGattino1S3", .cat = Cat::little, .label = "gattino_si_alza"},
};

// --- tracks (the main exit's interlude music comes from the chapter registry)

constexpr TrackDef kTracks[] = {
    {"SCENA_3_Smalldaquandoparteaquandotornaindietro", "SCENA_3_Smalldaquandoparteaquandotornaindietro"},
    {"SCENA_3_Bigsaltasulramo", "SCENA_3_Bigsaltasulramo"},
    {"SCENA_3_ALTERNATIVO", "SCENA_3_ALTERNATIVO"},
    {"SCENA_3_ALTERNATIVO_gattino", "SCENA_3_ALTERNATIVO_gattino"},
    // The other exit starts the same music under a field set of its own.
    {"Musica_TRANS_3bis", "Musica_TRANS_3"},
};

constexpr LevelTable kTable{.frames = kFrames, .steps = kSteps, .taps = kTaps, .tracks = kTracks};

// The branch and the tree bend with a creak: the branches at their frame 202,
// the tree with the kitten as soon as it is shown.
constexpr PropStep kRamo[] = {step::sound(202, "SCENA_3_ramosipiega")};
constexpr PropStep kAlberoConGattino[] = {step::sound(3, "SCENA_3_ramosipiega")};

}  // namespace

void registerChapter3(rt::ClipFactory& factory) {
    addLevel<kTable>(factory, "SC03_ALBERO_194");
    factory.add("OBJ_RAMO_195", makeProp<kRamo>);
    factory.add("OBJ_RAMO_gattino_seduto__208", makeProp<kRamo>);
    factory.add("Scena3_albero_con_gattino_207", makeProp<kAlberoConGattino>);
}

}  // namespace book
