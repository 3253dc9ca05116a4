#pragma once
// The poses a try can hold on a standing cat: the drawings of the standing
// cats' bodies (B_corpo_alzato under `B_GATTONE.corpo`, S_corpo_alzato under
// `S_GATTINO.corpo_s`) by what they show, and the pose rows of a level table
// (LevelTable::poses) that hold them. No frame here ends its stretch, so a
// hold stays until the next pose or until a reaction plays the body again.
#include "chapters/level_clip.h"

namespace book::pose {

struct Body {
    int big;
    int little;
};

constexpr Body stand{1, 1};
constexpr Body happy{11, 16};    // purring, eyes shut
constexpr Body squash{23, 31};   // landing, a bump
constexpr Body stretch{26, 34};  // springing up
constexpr Body duck{45, 51};     // crouched, ready to jump
constexpr Body lookUp{183, 141}; // looking up at the obstacle
constexpr Body climb{215, 171};  // front paws up against something
constexpr Body fall{229, 186};   // falling back, surprised

constexpr FrameRow hold(int at, Cat c, Body b) {
    return {.at = at, .then = c == Cat::big ? childHoldAt("B_GATTONE.corpo", b.big) : childHoldAt("S_GATTINO.corpo_s", b.little)};
}

// A cat that tries is not to idle halfway: its idle timer goes for the try,
// and the next step's "return_standby" arms it again.
constexpr FrameRow noIdle(int at, Cat c) { return {.at = at, .then = childPlayFrom(catInstance(c), "stop_timer")}; }

}  // namespace book::pose
