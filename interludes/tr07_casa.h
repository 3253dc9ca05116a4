#pragma once
// Interlude 7, the living room: the cats trot through a room full of
// touchable furniture (the umbrella stand, a plant, the clock, the sofa's
// cushions, the low table's books and cup, three bookcases with their book
// rows, a flower and a goldfish bowl), past a dog who watches them, falls
// asleep and starts to snore just as they reach it.
#include <span>

#include "interludes/interlude_clip.h"

namespace book {

std::span<const InterludeStep> TR07_CASA_439_steps();

}  // namespace book
