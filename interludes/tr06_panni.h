#pragma once
// Interlude 6, the washing line: the cats trot past three clothes lines whose
// garments flap and whose socks drop, a sock on the grass and a basin with a
// hedgehog, jumping over the socks when tapped, until they meet chapter 7's door.
#include <span>

#include "interludes/interlude_clip.h"

namespace book {

std::span<const InterludeStep> TR06_PANNI_391_steps();

}  // namespace book
