#pragma once
// Interlude 8, the dark house: the cats creep along the hallway at night, their
// reflections in the polished floor a second figure of each, brought back into
// step with them twice. Touched, they whisper; from frame 180 tap areas over
// them give the whispers alone.
#include <span>

#include "interludes/interlude_clip.h"

namespace book {

std::span<const InterludeStep> TR08_CASABUIA_550_steps();

}  // namespace book
