/*
 * Holds the step tables of the wood's two paths, each with a single active frame that moves both
 * cats.
 */
#include "interludes/tr03_bosco.h"

namespace book {

namespace {

using namespace step;

constexpr InterludeStep TR03_BOSCO_226[] = {
    playFrom(624, "B_GATTONE", "B_ostacolo"),
    playFrom(624, "S_GATTINO", "S_ostacolo"),
};
// Same moves as the first path, but three frames earlier, at 621 instead of 624.
constexpr InterludeStep TR03_BOSCO_BIS_264[] = {
    playFrom(621, "B_GATTONE", "B_ostacolo"),
    playFrom(621, "S_GATTINO", "S_ostacolo"),
};

}  // namespace

std::span<const InterludeStep> TR03_BOSCO_226_steps() { return TR03_BOSCO_226; }
std::span<const InterludeStep> TR03_BOSCO_BIS_264_steps() { return TR03_BOSCO_BIS_264; }

}  // namespace book
