#pragma once
// The cats' system swipe reactions and the tap guard that keeps a swipe's own
// release from also counting as a tap.
//
// A swipe runs four tests in a fixed order, each on its own (none is an else of
// another) and each play replacing the one before: horizontal -1, vertical -1,
// vertical +1, horizontal +1. So a diagonal swipe ends on the last label that
// applies: horizontal +1 beats any vertical offset, which beats horizontal -1.
// The mirrored mapping swaps the two horizontal labels (the big cat on the wall
// faces the other way).
#include <functional>
#include <string>
#include <string_view>

#include "runtime/clip.h"

namespace book {

enum class SwipeMapping { normal, mirrored };

// One guard per step, a field of the clip that arms the step. 0: the next
// release on the cat is a tap; anything else: that release only clears it. A
// guard no step has set up yet is not 0.
struct TapGuard {
    int value = 1;
};

// "B_" for the big cat's instances, "S_" for the kitten's.
std::string_view catPrefix(const rt::Clip& cat);

// Plays the swipe's labels on `cat`, test by test; no offset plays nothing.
void playSwipeReaction(rt::Clip& cat, int dx, int dy, SwipeMapping mapping);
// The label the four tests end on, or empty.
std::string swipeLabel(std::string_view prefix, int dx, int dy, SwipeMapping mapping);

// Arms the swipe handler `name` on `cat`, owned by `owner`; every swipe sets
// `guard` (if any) to 1 before the cat reacts.
void armSwipeReaction(rt::Clip& owner, rt::Clip& cat, std::string_view name, SwipeMapping mapping,
                      TapGuard* guard);

// What a release with the guard at 0 does to the released cat.
using ReleaseEffect = std::function<void(rt::Clip& cat)>;
// Plays the cat from "touch".
void playTouch(rt::Clip& cat);

// Arms the release handler `name` on `cat`: with `guard` at 0 (or no guard) it
// runs `effect`; otherwise it sets the guard to 0 and does nothing else. Several
// cats may share one guard.
void armGuardedRelease(rt::Clip& owner, rt::Clip& cat, std::string_view name, TapGuard* guard,
                       ReleaseEffect effect = playTouch);

void removeSwipeReaction(rt::Clip& owner, rt::Clip& cat, std::string_view name);
void removeGuardedRelease(rt::Clip& owner, rt::Clip& cat, std::string_view name);

}  // namespace book
