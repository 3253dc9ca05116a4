#include "chapters/sc02_grondaia.h"

#include "chapters/level_clip.h"
#include "props/scenic_prop.h"

namespace book {

namespace {

// --- frame actions

// The kitten counts as raised above this frame; it starts watching only below
// the lower bound, so a kitten on its way up is left to it.
constexpr int kUp = 350;
constexpr int kWatchBelow = 330;

constexpr std::string_view kShutterFront = "casa_con_finestre.fin1";
constexpr std::string_view kShutterBack = "casa_dietro.fin1";

constexpr FrameRow kFrames[] = {
    {.at = 1, .then = playOn()},
    {.at = 1, .then = childPlayFrom("ostacolo", "ostacolo")},
    {.at = 8, .then = holdAt("s2_start_gattone")},
    {.at = 27, .then = playFrom("s2_start_gattino")},
    {.at = 44, .then = holdAt("s2_start_gattone")},
    {.at = 66, .then = holdAt("s2_start_gattone")},
    {.at = 69, .then = setUp("2s2")},
    // the big cat goes to the gutter, pushes and comes back
    {.at = 77, .then = armTap("alzaGattino1S222")},
    {.at = 77, .then = track("SCENA_2_Bigchevaversolagrondaia_spingeetornaindietro")},
    {.at = 107, .when = catBelow(Cat::little, kWatchBelow),
     .then = childPlayFrom("S_GATTINO", "gattino_guarda_gattone_salta")},
    // Both tests are strict: a kitten exactly on 350 plays on into 1s2g.
    {.at = 275, .when = catBelow(Cat::little, kUp), .then = holdAt("s2_start_gattone")},
    {.at = 282, .when = catAbove(Cat::little, kUp), .then = holdAt("s2_start_gattino")},
    {.at = 309, .then = before(Cat::big, "clickGattoneBefore1s2g", "s2_seleziona_gattone")},
    {.at = 315, .then = holdAt("s2_start_gattino")},
    {.at = 320, .then = setUp("1s2g")},
    // the kitten, from setting off to falling
    {.at = 353, .then = childPlayFrom("S_GATTINO", "S_swipe_su")},
    {.at = 353, .then = track("SCENA_2_gattino_transiz")},
    // the window opens and the big cat sits
    {.at = 593, .then = childPlayFrom(kShutterFront, "ON")},
    {.at = 593, .then = childPlayFrom(kShutterBack, "ON")},
    {.at = 593, .then = playFrom("s2_gattoneseduto")},
    {.at = 604, .then = setUp("2S_grondaia")},
    // exit
    {.at = 620, .then = homeIcon()},
    {.at = 620, .then = stopAllSounds()},
    {.at = 620, .then = childHoldAt(kShutterFront, "loop_tapparella")},
    {.at = 620, .then = childHoldAt(kShutterBack, "loop_tapparella")},
    {.at = 620, .then = childPlayFrom("B_GATTONE", "stop_timer")},
    {.at = 620, .then = childPlayFrom("S_GATTINO", "stop_timer")},
    {.at = 621, .then = music()},
    {.at = 676, .then = sound("GATTONEMIAGOLIO2")},
    // The interlude places its cats afresh: no frames are saved.
    {.at = 719, .then = leave()},
    // Reached only if the story timeline did not move on.
    {.at = 735, .then = stopAllSounds()},
    {.at = 735, .then = stop()},
};

// --- steps
//
// The last step is an action step: the big cat alone acts, and a press on the
// kitten riding on its back only plays its tap reaction. Its guard starts at 1,
// so the first release on the big cat only clears it and the second one acts;
// the start control there acts on a release, not on a press.
//
// The kitten's try takes off the Before handler of frame 309 if the child left
// it unused: a press on the big cat would otherwise replay the big cat's
// selection in the middle of the right try, or rewind the chapter from its
// last step, since that handler follows the big cat across its clips.
constexpr StepDef kSteps[] = {
    {.name = "2s2", .frame = 69, .startLabel = "s2_start_gattone", .active = Cat::big,
     .swipe = "azioneGattone2s2", .release = "clickGattone2s2", .guard = "flag2_1",
     .other = press(Cat::little, "clickGattino2s2", "s2_seleziona_gattino"),
     .start = press("btn_attivo", "azioneBottoneGattino2s2", "s2_azione1_gattone"),
     .remover = "removeListener_2S2"},
    {.name = "1s2g", .frame = 320, .startLabel = "s2_start_gattino", .active = Cat::little,
     .swipe = "azioneGattino1s2g", .release = "clickGattino1s2g", .guard = "flag2_2",
     .other = press(Cat::big, "clickGattone1s2g", "s2_seleziona_gattone"),
     .start = press("btn_attivo", "azioneBottoneGattino1s2g", "s2_azione1_gattino"),
     .remover = "removeListener_1S2", .tryDropsBefore = "clickGattoneBefore1s2g"},
    {.name = "2S_grondaia", .frame = 604, .active = Cat::big,
     .swipe = "azioneGattone2S_grondaia", .release = "clickGattone2S_grondaia", .releaseLeavesFor = "s2_azione2",
     .guard = "flag2_3", .guardStart = 1,
     .other = {.on = "S_GATTINO", .handler = "clickGattone3S_grondaia", .touchOnly = true},
     .start = release("btn_attivo", "clickBtnArea", "s2_azione2"),
     .remover = "removeListener_2S_grondaia"},
};

// --- reaction taps on the idle cat during the tries

constexpr ReactionTap kTaps[] = {
    {.name = "alzaGattino1S222", .cat = Cat::little, .frame = 476, .once = true},
};

// --- the tries' tracks (the interlude's music comes from the chapter registry)

constexpr TrackDef kTracks[] = {
    {"SCENA_2_Bigchevaversolagrondaia_spingeetornaindietro", "SCENA_2_Bigchevaversolagrondaia_spingeetornaindietro"},
    {"SCENA_2_gattino_transiz", "SCENA_2_Smalldaquandoparteaquandocade"},
};

constexpr LevelTable kTable{.frames = kFrames, .steps = kSteps, .taps = kTaps, .tracks = kTracks};

// The gutter along the wall's top, placed afresh as the kitten reaches it: its
// frame 98 is the moment it swings loose.
constexpr PropStep kGrondaia[] = {
    step::soundKept(98, "SCENA_2_grondaiasimuove", &StoryGlobals::SCENA_2_grondaiasimuove_sound),
};

}  // namespace

void registerChapter2(rt::ClipFactory& factory) {
    addLevel<kTable>(factory, "SC02_GRONDAIA_148");
    factory.add("OBJ_GRONDAIA_149", makeProp<kGrondaia>);
}

}  // namespace book
