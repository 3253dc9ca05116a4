#pragma once
// A guarded tap: a touch begin on a cat that acts only while the cat's clip is
// before a frame bound (exclusive), so a tap during a reaction is ignored. It may
// start a one-shot sound, before the cat moves, and plays the cat from a label.
#include <string_view>

#include "runtime/clip.h"

namespace book {

struct GuardedTap {
    std::string_view name;   // the handler's name, e.g. "saltone14"
    int bound;               // acts while the cat's current frame is below this
    std::string_view sound;  // one-shot asset, or empty
    std::string_view label;  // what the cat plays
};

// Arms `tap` on `cat`, owned by `owner` (it goes when the owner leaves).
void armGuardedTap(rt::Clip& owner, rt::Clip& cat, const GuardedTap& tap);
void removeGuardedTap(rt::Clip& owner, rt::Clip& cat, std::string_view name);

}  // namespace book
