#pragma once
// The step model every chapter's level clip follows. A level clip stops at a
// step and waits: the active cat reacts to swipes and taps, a press on the
// other cat hands it the turn (selection), a press on `btn_attivo` makes the
// active cat try. Everything a step arms is its listener set, removed as one by
// its remover before any jump out of the step; a remover tolerates handlers
// that are not armed (a set half gone, or never armed).
//
// A chapter writes its steps as StepDef rows of its LevelTable
// (chapters/level_clip.h); the handlers behind a row are made here. Rows name
// everything as the chapter's own tables do, so a row reads like its line there:
//
//   {.name = "1S1", .frame = 123, .startLabel = "s1_start_gattino", .active = Cat::little,
//    .swipe = "azioneGattino1S1", .release = "clickGattino1S1", .guard = "flag1",
//    .other = press(Cat::big, "clickGattone1S1", "s1_seleziona_gattone"),
//    .start = press("btn_attivo", "azioneBottoneGattino1S1", "s1_azione1_gattino"),
//    .remover = "removeListener_1S1"}
#include <array>
#include <cstdint>
#include <string_view>

#include "input/swipe_reaction.h"
#include "runtime/clip.h"

namespace book {

enum class Cat : std::uint8_t { big, little };

// The instance name of a cat in a level clip.
constexpr std::string_view catInstance(Cat c) { return c == Cat::big ? "B_GATTONE" : "S_GATTINO"; }
constexpr Cat otherCat(Cat c) { return c == Cat::big ? Cat::little : Cat::big; }

class LevelClip;
// What no row can say, written as a function of the chapter's unit.
using LevelFn = void (*)(LevelClip&);

// One input a step arms: where, on which event, under which name, and what it
// does. By default it removes the step's set and plays the level from `label`.
struct StepInput {
    std::string_view on;  // an instance path under the level clip
    std::string_view handler;
    std::string_view label = {};
    rt::EventType event = rt::EventType::press;
    std::string_view sound = {};  // a one-shot heard first
    bool touchOnly = false;       // only plays "touch" on its clip; the step stays
    bool armedEarly = false;      // a frame action arms it ahead of the set-up
    LevelFn first = nullptr;      // runs before the set is removed
    // Runs once the set is gone, instead of playing the level from `label`: for
    // an input whose effect leaves the level behind (the kitchen's fridge).
    LevelFn then = nullptr;

    constexpr bool armed() const { return !handler.empty(); }
};

constexpr StepInput press(std::string_view on, std::string_view handler, std::string_view label) {
    return {.on = on, .handler = handler, .label = label};
}
constexpr StepInput press(Cat cat, std::string_view handler, std::string_view label) {
    return press(catInstance(cat), handler, label);
}
constexpr StepInput release(std::string_view on, std::string_view handler, std::string_view label) {
    return {.on = on, .handler = handler, .label = label, .event = rt::EventType::release};
}

// A press on a prop of the step that acts only while the prop's clip is before
// a frame (the sleeping dog woken for a moment); it does not leave the step.
struct FramedPress {
    std::string_view on;
    std::string_view handler;
    int below = 0;
    std::string_view label;
};

// A per-frame tick on a clip of the step, counting from whenever the level
// shows it: past frame `above` it removes itself and plays the level from
// `label`, leaving the rest of the step armed.
struct StepTimer {
    std::string_view on;
    std::string_view handler;
    int above = 0;
    std::string_view label;
};

// A clip a remover also settles.
struct ClipHold {
    std::string_view path;
    int frame = 1;
};

struct StepDef {
    std::string_view name;  // "1S1"
    int frame;              // its set-up frame action: where the level waits
    std::string_view startLabel = {};
    Cat active = Cat::little;
    // The active cat's swipe reaction and guarded release; empty for none.
    std::string_view swipe = {};
    SwipeMapping mapping = SwipeMapping::normal;
    std::string_view release = {};
    // Where the guarded release leaves the step for, instead of playing "touch".
    std::string_view releaseLeavesFor = {};
    std::string_view guard = {};  // the tap guard's name; empty for none
    int guardStart = 0;           // its value after set-up
    // What the set-up plays on each cat: a label, or a frame held at; empty
    // (and no frame) leaves that cat alone.
    std::string_view bigStandby = "return_standby";
    std::string_view littleStandby = "return_standby";
    int bigHold = 0;
    int littleHold = 0;
    bool gestures = true;
    StepInput other = {};   // the other cat's press, or what stands in for it
    StepInput start = {};   // the start control
    StepInput start2 = {};  // a second start control
    FramedPress tap = {};
    StepTimer timer = {};
    // The remover's name; empty where the handlers do the same removals inline.
    std::string_view remover = {};
    std::array<ClipHold, 2> removerHolds = {};
    // A Before handler that may still be armed on the other cat when the step
    // is reached; its try takes it off, since during that try a press on the
    // other cat is meant to raise it and must not undo the try.
    std::string_view tryDropsBefore = {};
    // A step where both cats react (the kitchen's): the other cat's swipe reaction
    // and guarded release, on the step's one guard.
    std::string_view otherSwipe = {};
    std::string_view otherRelease = {};

    // A selection step hands the turn to the other cat with a press on it.
    constexpr bool selects() const {
        return other.armed() && !other.touchOnly && other.on == catInstance(otherCat(active));
    }
};

// The step's set-up: stop, gestures, cats to standby, guard, listener set.
void setUpStep(LevelClip& level, const StepDef& step);
// The step's remover: takes away the whole set, then settles its clips.
void removeStep(LevelClip& level, const StepDef& step);
// Arms one input of the step on its own (one a frame action arms early).
void armStepInput(LevelClip& level, const StepDef& step, const StepInput& input);

// A press armed on a cat that has just been given up, so the child can change
// their mind while the turn is handed over: it removes itself and plays `label`.
void armBefore(LevelClip& level, Cat cat, std::string_view name, std::string_view label);

// A press on the idle cat during a try that makes it stand up, by label or by
// a frame number of its clip. `once` taps remove themselves when used; the
// others stay until the level clip is left, acting with whatever is armed later.
struct ReactionTap {
    std::string_view name;
    Cat cat;
    std::string_view label = {};  // or, when empty, `frame`
    int frame = 0;
    bool once = false;
};
void armReactionTap(LevelClip& level, const ReactionTap& tap);

}  // namespace book
