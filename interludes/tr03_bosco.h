#pragma once
// Interlude 3, the wood, on its two paths: the cats trot among trees and
// mushrooms until they meet chapter 4's river. The story timeline arms the taps
// on the cats, the trees and the mushrooms; these clips only bring the cats to
// the obstacle.
#include <span>

#include "interludes/interlude_clip.h"

namespace book {

std::span<const InterludeStep> TR03_BOSCO_226_steps();
std::span<const InterludeStep> TR03_BOSCO_BIS_264_steps();

}  // namespace book
