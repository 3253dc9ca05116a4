#include "interludes/tr08_casabuia.h"

namespace book {

namespace {

using namespace step;

constexpr Tap saltone711 = tap::sound("saltone711", "GATTONESUSSURRO2");
constexpr Tap saltone722 = tap::sound("saltone722", "GATTINOSUSSURRA1");

// A tap on a cat plays its twitch on the first figure only; the copies put
// the reflections back in step.
constexpr InterludeStep TR08_CASABUIA_550[] = {
    arm(180, saltone711, "B_GATTONE_btn"),
    arm(180, saltone722, "S_GATTINO_btn"),
    playFromFrameOf(202, "B_GATTONE2", "B_GATTONE", "num_frame"),
    playFromFrameOf(202, "S_GATTINO2", "S_GATTINO", "num_frame2"),
    touchPoints(235),
    playFromFrameOf(235, "B_GATTONE2", "B_GATTONE", "anum_frame"),
    playFromFrameOf(235, "S_GATTINO2", "S_GATTINO", "anum_frame2"),
};

}  // namespace

std::span<const InterludeStep> TR08_CASABUIA_550_steps() { return TR08_CASABUIA_550; }

}  // namespace book
