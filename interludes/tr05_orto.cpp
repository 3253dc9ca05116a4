#include "interludes/tr05_orto.h"

namespace book {

namespace {

using namespace step;

// Every vegetable but the fourth tomato of each plant toggles both ways.
constexpr std::string_view kVegetables[] = {
    "orticello.carota_1", "orticello.carota_2", "orticello.carota_3", "orticello.carota_4",
    "orticello.carota_5", "orticello.carota_6", "orticello.carota_7",
    "orticello.pianta_1.pomo_1", "orticello.pianta_1.pomo_2", "orticello.pianta_1.pomo_3", "orticello.pianta_1.pomo_5",
    "orticello.pianta_2.pomo_1", "orticello.pianta_2.pomo_2", "orticello.pianta_2.pomo_3", "orticello.pianta_2.pomo_5",
    "orticello.pianta_3.pomo_1", "orticello.pianta_3.pomo_2", "orticello.pianta_3.pomo_3", "orticello.pianta_3.pomo_5",
    "orticello.cavolo_1", "orticello.cavolo_2", "orticello.cavolo_3"};
constexpr std::string_view kFallingTomatoes[] = {
    "orticello.pianta_1.pomo_4", "orticello.pianta_2.pomo_4", "orticello.pianta_3.pomo_4"};

constexpr Tap tapObject10 = tap::toggle("tapObject10", ToggleRule::twoWay);
// Once fallen, the tomato stays down: it never comes back to "standby".
constexpr Tap tapObject100 = tap::toggle("tapObject100", ToggleRule::onOnly);

constexpr InterludeStep TR05_ORTO_365[] = {
    touchPoints(1),
    arm(1, tapObject10, kVegetables),
    arm(1, tapObject100, kFallingTomatoes),
    playFrom(854, "B_GATTONE", "B_ostacolo"),
    playFrom(854, "S_GATTINO", "S_ostacolo"),
};

}  // namespace

std::span<const InterludeStep> TR05_ORTO_365_steps() { return TR05_ORTO_365; }

}  // namespace book
