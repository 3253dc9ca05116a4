#include "endings/tr09_cucina.h"

#include "chapters/level_clip.h"
#include "endings/ending_rotation.h"
#include "props/scenic_prop.h"
#include "shell/story_timeline.h"

namespace book {

namespace {

// --- the fridge press (`tapObjectFrigorifero`): the step's set is gone and the
// fridge is shut by then

void tapObjectFrigorifero(LevelClip& kitchen) {
    kitchen.run(childPlayFrom("B_GATTONE", "stop_timer"));
    kitchen.run(childPlayFrom("S_GATTINO", "stop_timer"));
    kitchen.run(stopAllSounds());
    // The rotation is on disk before the story leaves the kitchen.
    const std::string_view ending = advanceEndingRotation(kitchen.stage());
    if (STORIA* story = storyOf(kitchen)) story->playFrom(1, ending);
}

// --- frame actions

constexpr FrameRow kFrames[] = {
    {.at = 1, .then = propTap("pentola", "tapObject1277", ToggleRule::twoWay)},
    {.at = 1, .then = propTap("padella", "tapObject1277", ToggleRule::twoWay)},
    {.at = 1, .then = propTap("presina", "tapObject1277", ToggleRule::twoWay)},
    {.at = 1, .then = propTap("forno", "tapObject1277", ToggleRule::twoWay)},
    {.at = 1, .then = propTap("piatto1", "tapObject1277_piatto", ToggleRule::byFrame27)},
    {.at = 1, .then = propTap("piatto2", "tapObject1277_piatto", ToggleRule::byFrame27)},
    {.at = 1, .then = propTap("cassetto", "tapObject1277_1", ToggleRule::onOnly)},
    {.at = 1, .then = propTap("sedia", "tapObject1277_1", ToggleRule::onOnly)},
    {.at = 1, .then = childStop("frigorifero")},
    // The cats have reached the fridge.
    {.at = 754, .then = childStop("frigorifero")},
    {.at = 754, .then = childPlayFrom("B_GATTONE", "B_ostacolo")},
    {.at = 754, .then = childPlayFrom("S_GATTINO", "S_ostacolo")},
    // The fridge step: the fridge's door beckons, the home button comes back.
    {.at = 810, .then = stop()},
    {.at = 810, .then = childPlayOn("frigorifero")},
    {.at = 810, .then = openStore(kEndingsStore)},
    {.at = 810, .then = homeFrom(1)},
    {.at = 810, .then = setUp("S17")},
    // "end_livello", where the home button's exit holds the kitchen.
    {.at = 832, .then = stopAllSounds()},
    {.at = 832, .then = childStop("frigorifero")},
    {.at = 832, .then = stop()},
};

// --- the fridge step: both cats react to swipes and taps on one shared guard;
// the fridge's press takes the whole set away (itself too, so that a second
// press in the same moment cannot move the rotation on twice) and shuts the fridge.

constexpr StepDef kSteps[] = {
    {.name = "S17", .frame = 810, .active = Cat::little,
     .swipe = "azioneGattino1S17", .release = "azionetapGatti1S1", .guard = "flag18_2",
     .start = {.on = "frigorifero", .handler = "tapObjectFrigorifero", .then = tapObjectFrigorifero},
     .removerHolds = {{{"frigorifero", 1}}},
     .otherSwipe = "azioneGattone2S17", .otherRelease = "azionetapGatti1S1"},
};

constexpr LevelTable kTable{.frames = kFrames, .steps = kSteps};

// The fridge's door: it opens with a sound whenever the fridge shows it.
constexpr PropStep kPortaFrigo[] = {step::sound(3, "SCENA_9_frigo")};

}  // namespace

void registerKitchen(rt::ClipFactory& factory) {
    addLevel<kTable>(factory, "TR09_CUCINA_556");
    factory.add("OBJ_porta_frigo_580", makeProp<kPortaFrigo>);
}

}  // namespace book
