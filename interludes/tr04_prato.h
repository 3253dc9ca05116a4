#pragma once
// Interlude 4, the meadow: the cats trot past a bush with a rabbit and two big
// bushes whose flowers open and close, and through a carpet of fallen leaves in
// the middle, until they meet chapter 5's gate.
#include <span>

#include "interludes/interlude_clip.h"

namespace book {

std::span<const InterludeStep> TR04_PRATO_302_steps();

}  // namespace book
