#pragma once
// Interlude 1, the street by the wall: the cats trot past a row of houses whose
// windows light up and street lamps that switch on, until they meet chapter 2's
// obstacle.
#include <span>

#include "interludes/interlude_clip.h"

namespace book {

std::span<const InterludeStep> TR01_MURETTO_131_steps();

}  // namespace book
