#pragma once
// Interlude 2, the windows: the big cat walks with the kitten riding along past
// a house whose shutters go up and down; a parrot joins them; they jump onto
// chapter 3's tree. Every tap here is a touch begin, armed on the instances
// present at its frame.
#include <span>

#include "interludes/interlude_clip.h"

namespace book {

std::span<const InterludeStep> TR02_FINESTRE_165_steps();

}  // namespace book
