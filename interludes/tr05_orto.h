#pragma once
// Interlude 5, the vegetable garden: the cats trot past carrots that pop up,
// tomato plants whose fourth tomato falls for good, and lettuces (one with a
// snail), until they meet chapter 6's sprinkler.
#include <span>

#include "interludes/interlude_clip.h"

namespace book {

std::span<const InterludeStep> TR05_ORTO_365_steps();

}  // namespace book
