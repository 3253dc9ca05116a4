#pragma once
// The step model every chapter's level clip follows. A level clip stops at a
// step and waits: the active cat reacts to swipes and taps, a press on the
// other cat hands it the turn (selection), a press on `btn_attivo` makes the
// active cat try. Everything a step arms is its listener set, removed as one by
// its remover before any jump out of the step; a remover tolerates handlers
// that are not armed (a set half gone, or never armed).
//
// A chapter writes its steps as a table of StepDef rows and calls setUpStep
// from each step's frame action; the handlers behind a row are made here.
#include <span>
#include <string_view>

#include "input/swipe_reaction.h"
#include "runtime/clip.h"

namespace book {

enum class Cat { big, little };

// The instance name of a cat in a level clip.
constexpr std::string_view catInstance(Cat c) { return c == Cat::big ? "B_GATTONE" : "S_GATTINO"; }
constexpr Cat otherCat(Cat c) { return c == Cat::big ? Cat::little : Cat::big; }

struct StepDef {
    std::string_view name;        // "1S1"
    std::string_view startLabel;  // holding at it runs the set-up
    Cat active;
    // The active cat's swipe reaction and guarded release.
    std::string_view swipe;
    SwipeMapping mapping;
    std::string_view release;
    // The other cat's selecting press and its stretch; empty in an action step.
    std::string_view otherPress;
    std::string_view selectLabel;
    // The start control's press and the try it plays.
    std::string_view startPress;
    std::string_view tryLabel;
    // The remover's name; empty where the handlers do the same removals inline.
    std::string_view remover;
    // What the set-up plays on each cat; empty leaves that cat alone.
    std::string_view bigStandby = "return_standby";
    std::string_view littleStandby = "return_standby";
    int guardStart = 0;  // the guard's value after set-up
    // A Before handler that may still be armed on the other cat when the step
    // is reached; its try takes it off, since during the try a press on that
    // cat is meant to raise it and must not cut the try short.
    std::string_view tryDropsBefore = {};
};

// A chapter's steps and where its exit leads, for tools that walk a chapter.
struct ChapterTable {
    std::string_view scene;      // its timeline scene
    std::string_view levelType;  // its level clip's type
    std::string_view next;       // the interlude its exit enters
    std::span<const StepDef> steps;
};
// The table of the chapter played in `scene`, or null.
const ChapterTable* chapterTable(std::string_view scene);

rt::Clip& catOf(rt::Clip& level, Cat c);

// The step's set-up: stop, gestures, cats to standby, guard, listener set.
void setUpStep(rt::Clip& level, const StepDef& step, TapGuard& guard);
// The step's remover: takes away the four handlers of the set.
void removeStep(rt::Clip& level, const StepDef& step);

// A press armed on a cat that has just been given up, so the child can change
// their mind while the turn is handed over: it removes itself and plays `label`.
void armBefore(rt::Clip& level, Cat cat, std::string_view name, std::string_view label);

// A press on the idle cat during a try that makes it stand up, by label or by
// a frame number of its clip. `once` taps remove themselves when used; the
// others stay until the level clip is left, acting with whatever is armed later.
struct ReactionTap {
    std::string_view name;
    Cat cat;
    std::string_view label;  // or, when empty, `frame`
    int frame = 0;
    bool once = false;
};
void armReactionTap(rt::Clip& level, const ReactionTap& tap);

// The cat-state tests: bounds are strict on both sides.
bool frameBetween(rt::Clip& level, Cat cat, int above, int below);
bool frameBelow(rt::Clip& level, Cat cat, int below);
bool frameAbove(rt::Clip& level, Cat cat, int above);

}  // namespace book
