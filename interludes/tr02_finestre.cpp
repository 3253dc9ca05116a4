#include "interludes/tr02_finestre.h"

namespace book {

namespace {

using namespace step;

constexpr std::string_view kShutters[] = {"casa_con_finestre.fin2", "casa_con_finestre.fin3", "casa_con_finestre.fin4",
                                          "casa_con_finestre.fin5", "casa_con_finestre.fin6"};

constexpr Tap tapObject4 = tap::toggle("tapObject4", ToggleRule::twoWay);
constexpr Tap tapObject49 = tap::play("tapObject49", "B_GATTONE.gattino_small", "touch");
constexpr Tap tapObject1149 = tap::play("tapObject1149", "B_GATTONE.gattino_small", "touch");
constexpr Tap tapObject4P = tap::toggle("tapObject4P", ToggleRule::onOnly);
// The big cat squashes down, whichever of its parts the stage armed.
constexpr Tap squash(std::string_view name) {
    return tap::play(name, "B_GATTONE.gattone_finestre", "B_swipe_giu_corpo", "GATTONESQUASHALTO");
}
constexpr Tap tapObject4999 = squash("tapObject4999");
constexpr Tap tapObject499912 = squash("tapObject499912");
constexpr Tap tapObject49991211 = squash("tapObject49991211");
constexpr Tap tapObject4999121112 = squash("tapObject4999121112");
constexpr Tap tapObject114999 = squash("tapObject114999");

// The walking pair is placed anew at 213 and at 327 (where the parrot joins it),
// so each stage's taps on the big cat stand alone: between 142 and 212 a touch on
// the kitten also squashes the big cat, later ones do not stack up.
constexpr InterludeStep TR02_FINESTRE_165[] = {
    holdAt(1, "casa_con_finestre.fin1", "OFF"),
    touchPoints(1),
    arm(1, tapObject4, kShutters),
    arm(1, tapObject49, "B_GATTONE.gattino_small"),
    arm(1, tapObject4999, "B_GATTONE.gattone_finestre_btn"),
    arm(142, tapObject499912, "B_GATTONE"),
    arm(213, tapObject49991211, "B_GATTONE"),
    arm(327, tapObject4P, "B_GATTONE.pappagallo"),
    arm(327, tapObject4999121112, "B_GATTONE.gattone_finestre"),
    arm(443, tapObject1149, "B_GATTONE.gattino_small"),
    arm(443, tapObject114999, "B_GATTONE.gattone_finestre_btn"),
    disarm(491, "tapObject4999", "B_GATTONE.gattone_finestre_btn"),
    playFrom(494, "casa_con_finestre.fin6", "ON").ifAt("casa_con_finestre.fin6", "standby"),
    sound(515, "TRANS_2_saltanosull_albero"),
    // The second view of the house shows window 6 shut, and window 5 as the child left it.
    holdAt(518, "casa_con_finestre2.fin6", "OFF"),
    holdAt(518, "casa_con_finestre2.fin5", "OFF").unlessAt("casa_con_finestre.fin5", "standby"),
};

}  // namespace

std::span<const InterludeStep> TR02_FINESTRE_165_steps() { return TR02_FINESTRE_165; }

}  // namespace book
