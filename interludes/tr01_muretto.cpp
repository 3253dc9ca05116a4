/*
 * Holds the first interlude's step table: on frame 1 it arms toggles on windows and lamps, and on
 * frame 422 it sends both cats to their obstacle labels.
 */
#include "interludes/tr01_muretto.h"

namespace book {

namespace {

using namespace step;

// Dotted paths reach children of "palazzi"; all fourteen windows share one handler name and rule.
constexpr std::string_view kWindows[] = {
    "palazzi.f1",  "palazzi.f2",  "palazzi.f11", "palazzi.f22", "palazzi.f3", "palazzi.f4", "palazzi.f31",
    "palazzi.f41", "palazzi.f32", "palazzi.f42", "palazzi.f5",  "palazzi.f6", "palazzi.f7", "palazzi.f8"};
constexpr std::string_view kLamps[] = {"lampione_1", "lampione_2", "lampione_3"};

constexpr Tap tapObject = tap::toggle("tapObject", ToggleRule::twoWay);
// Lamps use the rule variant with sound, hence their own tap.
constexpr Tap tapObject_lampione = tap::toggle("tapObject_lampione", ToggleRule::twoWaySound);

constexpr InterludeStep TR01_MURETTO_131[] = {
    touchPoints(1),
    arm(1, tapObject, kWindows),
    arm(1, tapObject_lampione, kLamps),
    playFrom(422, "B_GATTONE", "B_ostacolo"),
    playFrom(422, "S_GATTINO", "S_ostacolo"),
};

}  // namespace

std::span<const InterludeStep> TR01_MURETTO_131_steps() { return TR01_MURETTO_131; }

}  // namespace book
