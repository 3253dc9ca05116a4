#pragma once
// The tap rule of scenery props: a touch plays the prop from "ON" while it
// rests at "standby", and from "OFF" once it is under way, where "under way"
// is read from its label or from its frame.
#include <string_view>

#include "runtime/clip.h"

namespace book {

enum class ToggleRule {
    byLabel,  // "OFF" when the current label is "stop_foglie"
    byFrame,  // "OFF" when the current frame is above 25
};

// Applies the rule to `prop` once.
void toggleProp(rt::Clip& prop, ToggleRule rule);
// Arms the rule as a touch-begin handler named `name` on `prop`, owned by `owner`.
void armPropToggle(rt::Clip& owner, rt::Clip& prop, std::string_view name, ToggleRule rule);

}  // namespace book
